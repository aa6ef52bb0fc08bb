#include "theme/ThemeModel.h"

#include <new>

ThemeModel* ThemeModel::create()
{
    auto* model = new (std::nothrow) ThemeModel();
    if (model != nullptr && model->init()) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}
