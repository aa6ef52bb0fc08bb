#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Loads and unloads the pictures and sprite sheets that screens need ahead of time. Callbacks of the
// asynchronous loads run on the engine thread; a load that fails still calls back, so a chain of
// loads always goes on.
class ResourceHandler : public engine::Ref {
public:
    using LoadCallback = std::function<void()>;

    static ResourceHandler* getInstance();

    // The splash picture and the loading sheet, at once: the loading scene shows them on its first frame.
    void toloadSplash();
    // Undoes toloadSplash once the loading scene is gone.
    void unloadSplash();

    void toloadImageAsync(const std::string& path, const LoadCallback& callback);
    // Loads the sheet's ".png" texture in the background, then adds the sheet's frames.
    void toloadPlistAsync(const std::string& plist, const LoadCallback& callback);
    // Drops the sheet's frames, then its texture if nothing else uses it.
    void unloadPlist(const std::string& plist);
    // Drops the texture only when the cache holds the last reference to it.
    void unloadImage(const std::string& path);

    // "ui/home.plist" gives "ui/home.png"; "" for a name without a '.'.
    static std::string getPlistTextureName(const std::string& plist);

private:
    ResourceHandler() = default;
};
