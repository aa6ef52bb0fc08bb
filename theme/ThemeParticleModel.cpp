/*
 * Builds a particle model and runs its init() through the shared creation helper.
 */
#include "theme/ThemeParticleModel.h"

#include "engine/base/Create.h"

#include <new>

ThemeParticleModel* ThemeParticleModel::create()
{
    return engine::createRef(new (std::nothrow) ThemeParticleModel(), [&](ThemeParticleModel* model) {
        return model->init();
    });
}
