/*
 * Allocates without throwing and hands the possibly null object, with its init step, to createRef.
 */
#include "progression/GameInitData.h"

#include "engine/base/Create.h"

#include <new>

GameInitData* GameInitData::create()
{
    return engine::createRef(new (std::nothrow) GameInitData(), [&](GameInitData* data) {
        return data->init();
    });
}
