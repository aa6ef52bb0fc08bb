#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Kinds of preload entries; the number is what the load list stores.
enum RESOURCE_TYPE : int {
    RESOURCE_TYPE_IMAGE = 0,    // texture, loaded in the background
    RESOURCE_TYPE_PLIST = 1,    // sprite sheet: its texture in the background, then its frames
    RESOURCE_TYPE_EFFECT = 2,   // sound effect
    RESOURCE_TYPE_UNUSED = 3,
    RESOURCE_TYPE_SONG = 4,     // path = catalogue position in decimal
    RESOURCE_TYPE_MANAGER = 5,  // path = name of a manager to create
};

struct ResourceEntry {
    int type = RESOURCE_TYPE_IMAGE;
    std::string path;
};

// Preloads what the game needs, one entry per step, so that the loading scene can show how far it
// got. After each finished entry the step callback runs with LoadResIndex already counting that
// entry, and once more when the list is exhausted, so the last entry reports twice.
class LoadingManager : public engine::Ref {
public:
    using StepCallback = std::function<void(engine::Ref* sender)>;

    // Waits after the timed kinds, in seconds.
    static constexpr float kEffectWait = 0.2f;
    static constexpr float kSongWait = 0.01f;
    static constexpr float kManagerWait = 0.2f;

    // Created and initialised on first use (which reads the song catalogue).
    static LoadingManager* getInstance();
    // Drops the instance so that the next getInstance() builds the list afresh; the game never
    // calls it, tests do. Pending steps of the dropped instance never call back.
    static void destroyInstance();

    // Builds the load list and rewinds to its first entry.
    bool init();
    void start(const StepCallback& callback);
    // Drops the step callback; the chain goes on without reporting (its owner has gone).
    void clearCallback() { _callback = nullptr; }
    // Runs the next entry, or reports the end when none is left.
    void loading();
    void onAsync();
    void onDelay(float dt);

    virtual int getLoadResIndex() const { return _loadResIndex; }
    virtual void setLoadResIndex(int index) { _loadResIndex = index; }
    virtual int getMaxResCount() const { return _maxResCount; }
    virtual void setMaxResCount(int count) { _maxResCount = count; }
    const std::vector<ResourceEntry>& getLoadList() const { return _loadList; }

private:
    LoadingManager() = default;
    ~LoadingManager() override;

    void waitThenContinue(float seconds);
    static void createManager(const std::string& name);

    static LoadingManager* _instance;

    std::vector<ResourceEntry> _loadList;
    int _loadResIndex = 0;
    int _maxResCount = 0;
    StepCallback _callback;
    // Background loads finish on a later frame; they hold this weakly so that a dropped manager is
    // never called.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
