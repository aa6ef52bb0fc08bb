// Feeds arbitrary bytes to the theme-list loader and walks what it built.
#include "theme/ThemeManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One manager serves all inputs, so a load also runs on top of whatever list the previous
    // input left behind.
    static ThemeManager* themes = [] {
        engine::setLogToStderr(false);
        return new ThemeManager();
    }();

    const int count = themes->loadThemeListFromText(reinterpret_cast<const char*>(data), size);
    if (count != themes->getThemeCount() || static_cast<size_t>(count) != themes->getThemeList().size()) {
        std::abort();
    }
    // Summing the sizes makes the loop read each background's path and particle list, so a
    // dangling entry would show up under a sanitizer.
    size_t walked = 0;
    for (ThemeModel* theme : themes->getThemeList()) {
        if (themes->findTheme(theme->getID()) == nullptr) {
            std::abort();
        }
        for (ThemeBgModel* bg : theme->getBgList()) {
            walked += bg->getBgImagePath().size() + bg->getParticleList().size();
        }
        if (theme->getScoreOpacity() < 0 || theme->getScoreOpacity() > 255) {
            std::abort();
        }
    }
    themes->setCurrentTheme(count > 0 ? themes->getThemeList().at(0)->getID() : 0, false);
    (void)themes->getTileShort();
    (void)walked;
    // Nothing else in this function drains the pool, so autoreleased objects from each input would
    // otherwise pile up.
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
