/*
 * Holds four maker functions in one shared set of slots and opens a screen by calling the matching
 * one. The setters fill the slots, and the open functions pass the maker or its result to one of
 * two helpers, which replaces the running scene or adds a dialog to it. Each helper logs and
 * returns false when there is nothing to open.
 */
#include "progression/ScreenLinks.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr int kDialogZ = 101;

struct Slots {
    ScreenLinks::SceneMaker mainScene;
    ScreenLinks::DialogMaker purchase;
    ScreenLinks::LotteryMaker lottery;
    ScreenLinks::ListenMaker listen;
};

// The set is built on the first call, so a setter may run even during another file's static
// initialisation.
Slots& slots() {
    static Slots s;
    return s;
}

bool replaceWith(const ScreenLinks::SceneMaker& maker, const char* what) {
    // Calling an empty std::function throws, so the slot is tested first; the dialog openers do
    // the same.
    Scene* scene = maker ? maker() : nullptr;
    if (!scene) {
        log("ScreenLinks: no %s to open", what);
        return false;
    }
    Director::getInstance()->replaceScene(scene);
    return true;
}

bool addToRunningScene(Node* dialog, const char* name) {
    Scene* running = Director::getInstance()->getRunningScene();
    // The maker has already run by now, so its side effects happen even if no scene is running to
    // receive the dialog.
    if (!dialog || !running) {
        log("ScreenLinks: no %s dialog to open", name);
        return false;
    }
    running->addChild(dialog, kDialogZ, name);
    return true;
}
}  // namespace

void ScreenLinks::setMainSceneMaker(SceneMaker maker) { slots().mainScene = std::move(maker); }
void ScreenLinks::setPurchaseDialogMaker(DialogMaker maker) { slots().purchase = std::move(maker); }
void ScreenLinks::setLotteryDialogMaker(LotteryMaker maker) { slots().lottery = std::move(maker); }
void ScreenLinks::setSongListenDialogMaker(ListenMaker maker) { slots().listen = std::move(maker); }

// Assigning a fresh set also destroys whatever the old makers had captured.
void ScreenLinks::reset() { slots() = Slots(); }

bool ScreenLinks::replaceWithMainScene() { return replaceWith(slots().mainScene, "home scene"); }

bool ScreenLinks::openPurchaseDialog() {
    return addToRunningScene(slots().purchase ? slots().purchase() : nullptr, "purchase");
}

bool ScreenLinks::openLotteryDialog(const std::function<void()>& onReward) {
    return addToRunningScene(slots().lottery ? slots().lottery(onReward) : nullptr, "lottery");
}

bool ScreenLinks::openSongListenDialog(SongData* song) {
    return addToRunningScene(slots().listen ? slots().listen(song) : nullptr, "listen");
}
