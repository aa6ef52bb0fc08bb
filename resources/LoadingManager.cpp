/*
 * Works through a list of things to preload as a chain of small steps. init() builds the list,
 * start() stores the callback and calls loading(), and loading() takes one entry and begins its
 * work. A background load then returns through onAsync(), a timed kind through onDelay(); both
 * report to the callback and call loading() for the next entry. The position in the list is the
 * only progress kept, so the chain runs one entry at a time.
 */
#include "resources/LoadingManager.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "gameplay/SongKeyboardManager.h"
#include "resources/ResourceHandler.h"
#include "song/SongDataManager.h"
#include "theme/ThemeManager.h"

LoadingManager* LoadingManager::_instance = nullptr;

namespace {

const char kDelayKey[] = "LoadingManager::onDelay";

// Loaded in this order, ahead of the songs that init() appends.
const ResourceEntry kFixedEntries[] = {
    {RESOURCE_TYPE_IMAGE, "ui/home_bg.jpg"},
    {RESOURCE_TYPE_PLIST, "ui/home.plist"},
    {RESOURCE_TYPE_PLIST, "ui/home_common.plist"},
    {RESOURCE_TYPE_PLIST, "ui/game.plist"},
    {RESOURCE_TYPE_PLIST, "ui/block.plist"},
    {RESOURCE_TYPE_EFFECT, "audio/amazing.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/sign_in.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/unlock_song.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/game_over.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/error_piano.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/diamond_reward.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/scoreUpdate.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/diamond_reward.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/leveup.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/overNewRecord.mp3"},
    {RESOURCE_TYPE_EFFECT, "audio/songPlay.mp3"},
    {RESOURCE_TYPE_MANAGER, "ThemeManager"},
    {RESOURCE_TYPE_MANAGER, "DailyChallengeManager"},
};

}  // namespace

LoadingManager* LoadingManager::getInstance() {
    if (!_instance) {
        _instance = new LoadingManager();
        _instance->init();
    }
    return _instance;
}

void LoadingManager::destroyInstance() {
    if (_instance) _instance->release();
    _instance = nullptr;
}

LoadingManager::~LoadingManager() {
    *_alive = false;
    // The pending wait holds a raw `this`, so it has to go with the object. The test avoids
    // creating a Director merely to clean up.
    if (engine::Director::hasInstance()) engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// The songs are counted here once, so a catalogue that grows later is not picked up until the list
// is rebuilt. With 20 songs the list holds 18 + 20 = 38 entries, or 39 where keyboard mode is
// supported.
bool LoadingManager::init() {
    _loadList.assign(std::begin(kFixedEntries), std::end(kFixedEntries));
    const int songs = static_cast<int>(SongDataManager::getInstance()->getSongList().size());
    for (int i = 0; i < songs; ++i) _loadList.push_back({RESOURCE_TYPE_SONG, std::to_string(i)});
    if (SongKeyboardManager::isKeyboardModeSupport()) _loadList.push_back({RESOURCE_TYPE_PLIST, "ui/keyboard_support.plist"});
    _loadResIndex = 0;
    _maxResCount = static_cast<int>(_loadList.size());
    return true;
}

// Does not rewind: it continues at the current index, and on a finished list it reports the end at
// once, before returning.
void LoadingManager::start(const StepCallback& callback) {
    _callback = callback;
    loading();
}

void LoadingManager::loading() {
    const int i = _loadResIndex;
    if (i < 0 || i >= static_cast<int>(_loadList.size())) {
        if (_callback) _callback(this);
        return;
    }
    // Moved on before the work begins, so the report after this entry counts it, and a loader that
    // calls back immediately continues with the next entry instead of repeating this one.
    _loadResIndex = i + 1;
    const ResourceEntry& entry = _loadList[static_cast<size_t>(i)];
    std::weak_ptr<bool> alive = _alive;
    // A background load may finish after the manager is gone. The lambda keeps only a weak
    // pointer, which expires with the manager, and tests it before touching `this`.
    auto resume = [this, alive] {
        if (!alive.expired()) onAsync();
    };
    switch (entry.type) {
        case RESOURCE_TYPE_IMAGE:
            ResourceHandler::getInstance()->toloadImageAsync(entry.path, resume);
            break;
        case RESOURCE_TYPE_PLIST:
            ResourceHandler::getInstance()->toloadPlistAsync(entry.path, resume);
            break;
        case RESOURCE_TYPE_EFFECT:
            engine::AudioEngine::preload(entry.path);
            waitThenContinue(kEffectWait);
            break;
        case RESOURCE_TYPE_SONG:
            // Turns the decimal position that init() stored back into a number.
            SongDataManager::getInstance()->loadOneSong(std::atoi(entry.path.c_str()));
            waitThenContinue(kSongWait);
            break;
        case RESOURCE_TYPE_MANAGER:
            createManager(entry.path);
            waitThenContinue(kManagerWait);
            break;
        // No wait or load is started here, so nothing calls loading() again and the end is not
        // reported.
        default:
            engine::log("LoadingManager: entry %d '%s' has unknown type %d; loading stops", i, entry.path.c_str(),
                        entry.type);
            break;
    }
}

void LoadingManager::waitThenContinue(float seconds) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Called from the previous wait's own timer, which still counts as pending and would swallow
    // the new one.
    scheduler->unschedule(kDelayKey, this);
    // A zero interval with zero repeats fires once, after `seconds`. The key must be the one
    // unscheduled above.
    scheduler->schedule([this](float dt) { onDelay(dt); }, this, 0.0f, 0, seconds, false, kDelayKey);
}

// Asking for the instance is enough to create it. An unknown name costs a log line and the usual
// wait, but the chain goes on.
void LoadingManager::createManager(const std::string& name) {
    if (name == "ThemeManager") {
        ThemeManager::getInstance();
    } else {
        engine::log("LoadingManager: no manager named '%s' to create", name.c_str());
    }
}

// Reports before starting the next entry, so the callback sees the index of the work just
// finished. After the last entry that index equals the list size, and loading() then reports the
// end as well.
void LoadingManager::onAsync() {
    // The callback may start a scene change; the manager itself must outlive the call.
    retain();
    if (_callback) _callback(this);
    loading();
    release();
}

void LoadingManager::onDelay(float) {
    // Holds the manager for the same reason as in onAsync().
    retain();
    if (_callback) _callback(this);
    loading();
    release();
}
