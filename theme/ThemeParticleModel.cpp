#include "theme/ThemeParticleModel.h"

#include <new>

ThemeParticleModel* ThemeParticleModel::create()
{
    auto* model = new (std::nothrow) ThemeParticleModel();
    if (model != nullptr && model->init()) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}
