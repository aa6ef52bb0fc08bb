/*
 * Allocates a background without throwing and passes it to createRef with its init step.
 */
#include "theme/ThemeBgModel.h"

#include "engine/base/Create.h"

#include <new>

ThemeBgModel* ThemeBgModel::create()
{
    return engine::createRef(new (std::nothrow) ThemeBgModel(), [&](ThemeBgModel* model) {
        return model->init();
    });
}
