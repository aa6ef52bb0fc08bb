/*
 * Builds a theme model and runs its init() through the shared creation helper.
 */
#include "theme/ThemeModel.h"

#include "engine/base/Create.h"

#include <new>

ThemeModel* ThemeModel::create()
{
    return engine::createRef(new (std::nothrow) ThemeModel(), [&](ThemeModel* model) {
        return model->init();
    });
}
