#include "progression/GameInitData.h"

#include <new>

GameInitData* GameInitData::create()
{
    auto* data = new (std::nothrow) GameInitData();
    if (data != nullptr && data->init()) {
        data->autorelease();
        return data;
    }
    delete data;
    return nullptr;
}
