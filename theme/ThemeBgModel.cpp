#include "theme/ThemeBgModel.h"

#include <new>

ThemeBgModel* ThemeBgModel::create()
{
    auto* model = new (std::nothrow) ThemeBgModel();
    if (model != nullptr && model->init()) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}
