/*
 * Follows a LoadingScene from its first frame to the change to GameScene, with the ad calls, the
 * activity record and the terms dialog as evidence of what it has started. The scene shows the
 * progress of the LoadingManager singleton, reaches 100% at the end of the list and goes on six
 * frames later, either directly or by way of the terms dialog. The country and the stored
 * acceptance decide between the two, so tests that depend on them set them before entering the
 * scene. Ad calls are taken out as they are read, which lets a test check one stretch of time
 * after another.
 */
#include "resources/LoadingScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/io/UserDefault.h"
#include "engine/label/Label.h"
#include "engine/render/ProgressTimer.h"
#include "gameplay/GameScene.h"
#include "gameplay/SongKeyboardManager.h"
#include "home/TermsAcceptDialog.h"
#include "resources/LoadingManager.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/support/StartUpHarness.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

const char kAds[] = "com/ombrelune/game/ads/AdsJniHelper";
// Compared as a whole vector, so the order of the four calls matters, and a second start would
// show up as additional elements.
const std::vector<std::string> kAdStart = {"initAds", "loadRewardAds", "loadInterstitialAds", "loadBannerAds"};

class LoadingSceneTest : public StartUpTest {
protected:
    // The returned pointer is not an owning one. A test that reads the scene after it has been
    // replaced has to hold it in a RefPtr.
    LoadingScene* enterLoading() {
        auto* scene = LoadingScene::create();
        runScene(scene);
        return scene;
    }
    static LoadingManager* manager() { return LoadingManager::getInstance(); }
    static bool isRunning(const char* type) {
        Scene* running = Director::getInstance()->getRunningScene();
        return running && running->getTypeName() == type;
    }
    // Ad calls among the Java calls since the last take, dropping the banner hiding of a game scene.
    std::vector<std::string> takeAdStart() {
        std::vector<std::string> calls;
        for (const std::string& call : takeCallsTo(kAds)) {
            if (call != "showBannerAds") calls.push_back(call);
        }
        return calls;
    }
    // A non-empty "active_days" setting is taken as the sign that activity was recorded; a missing
    // one reads as empty.
    static bool hasActivityRecord() {
        return !UserDefault::getInstance()->getStringForKey("active_days", "").empty();
    }
    // The index counts entries begun, so this can turn true while the last entry is still running.
    // Callers step further before they judge the outcome.
    static bool loadedToTheEnd() { return manager()->getLoadResIndex() == manager()->getMaxResCount(); }
};

TEST_F(LoadingSceneTest, TheRingShowsEachFinishedStepOfA119EntryList) {
    // The catalogue and keyboard support have to be in place before the scene is entered, because
    // entering it sets the loading going.
    useCatalogueOf(100);
    SongKeyboardManager::setKeyboardModeSupportForTest(true);
    LoadingScene* scene = enterLoading();
    ASSERT_EQ(manager()->getMaxResCount(), 119);
    ProgressTimer* ring = scene->getProgressTimer();
    Label* label = scene->getPercentLabel();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ring->getPercentage(), 0.0f);
    EXPECT_EQ(label->getString(), "0%");

    // While entry k runs, the ring shows the k entries before it.
    int seen = 1;
    // The first entry is already under way here, hence the start at 1. The index is read anew on
    // each round instead of being counted up, so a step that finishes several entries does no
    // harm.
    while (seen < 119) {
        ASSERT_TRUE(stepUntil([&] { return manager()->getLoadResIndex() > seen; })) << "stuck after entry " << seen;
        seen = manager()->getLoadResIndex();
        // At index 2 one entry is finished: 1 / 119 * 100 = 0.84, which the label cuts to "0%". At
        // index 119 it is 118 / 119 * 100 = 99.16, shown as "99%".
        const float expected = static_cast<float>(seen - 1) / 119.0f * 100.0f;
        ASSERT_NEAR(ring->getPercentage(), expected, 1e-4) << "entry " << seen;
        ASSERT_EQ(label->getString(), std::to_string(static_cast<int>(expected)) + "%") << "entry " << seen;
        if (seen == 2) {
            EXPECT_NEAR(ring->getPercentage(), 0.84f, 0.005f);
            EXPECT_EQ(label->getString(), "0%");
        }
    }
    // The loop ends with the last entry begun but not reported, so 100% still has to be waited
    // for.
    ASSERT_TRUE(stepUntil([&] { return label->getString() == "100%"; }));
    EXPECT_EQ(ring->getPercentage(), 100.0f);
}

TEST_F(LoadingSceneTest, AfterAcceptanceTheGameGoesOn0_1SecondsAfter100PercentOnce) {
    setCountry("de");
    UserDefault::getInstance()->setBoolForKey("gdpr_accept", true);
    LoadingScene* scene = enterLoading();
    ASSERT_TRUE(stepUntil([&] { return scene->getPercentLabel()->getString() == "100%"; }));
    EXPECT_TRUE(takeAdStart().empty()) << "no ads before the end of loading";
    EXPECT_FALSE(hasActivityRecord());

    // 0.1 s is six frames; the scene change itself takes effect on the frame after.
    step(5);
    EXPECT_TRUE(isRunning("LoadingScene"));
    EXPECT_TRUE(takeAdStart().empty());
    step(1);
    EXPECT_EQ(takeAdStart(), kAdStart);
    EXPECT_TRUE(hasActivityRecord());
    EXPECT_EQ(scene->getChildByName("terms"), nullptr);
    step(1);
    ASSERT_TRUE(isRunning("GameScene"));
    Scene* game = Director::getInstance()->getRunningScene();
    SongData* first = SongDataManager::getInstance()->getSongList().front();
    EXPECT_EQ(SongDataManager::getInstance()->getSong(), first) << "the catalogue's first song is played";

    // The last step reported twice; still one start of the ads and one scene change.
    step(120);
    EXPECT_TRUE(takeAdStart().empty());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), game);
}

TEST_F(LoadingSceneTest, OnAFirstStartInTheConsentRegionNothingStartsUntilTheTermsAreAccepted) {
    setCountry("fr");
    LoadingScene* scene = enterLoading();
    ASSERT_TRUE(stepUntil([&] { return scene->getPercentLabel()->getString() == "100%"; }));
    // The same six-frame delay applies here, but it ends in the dialog instead of the scene
    // change.
    step(6);
    auto* dialog = dynamic_cast<TermsAcceptDialog*>(scene->getChildByName("terms"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 101);

    // Five seconds at 60 frames each, far beyond the delay, to show that time alone does not get
    // past the dialog.
    step(300);
    EXPECT_TRUE(isRunning("LoadingScene"));
    EXPECT_TRUE(takeAdStart().empty()) << "no ads before acceptance";
    EXPECT_FALSE(hasActivityRecord()) << "no sign-in activity before acceptance";
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("gdpr_accept", false));
    EXPECT_EQ(scene->getChildByName("terms"), dialog) << "a single dialog";

    MySprite* accept = dialog->getAcceptButton();
    ASSERT_NE(accept, nullptr);
    // The middle of the button is given in the button's own coordinates and converted to world
    // coordinates for the tap.
    const Vec2 at = accept->convertToWorldSpace(Vec2(accept->getContentSize().width / 2, accept->getContentSize().height / 2));
    tap(at.x, at.y);
    step(2);  // the button's callback follows the release by 0.01 s
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("gdpr_accept", false));
    EXPECT_EQ(takeAdStart(), kAdStart);
    EXPECT_TRUE(hasActivityRecord());
    // The scene change asked for on acceptance needs one more frame to take effect.
    step(1);
    EXPECT_TRUE(isRunning("GameScene"));
    step(60);
    EXPECT_TRUE(takeAdStart().empty());
}

TEST_F(LoadingSceneTest, OutsideTheConsentRegionNoTermsAreAsked) {
    setCountry("us");
    RefPtr<LoadingScene> scene(enterLoading());  // still readable once replaced
    ASSERT_TRUE(stepUntil([] { return loadedToTheEnd(); }));
    // The limit of 20 leaves room for the last entry to report, the six-frame delay and the frame
    // of the scene change.
    ASSERT_TRUE(stepUntil([] { return isRunning("GameScene"); }, 20));
    EXPECT_EQ(scene->getChildByName("terms"), nullptr);
    EXPECT_EQ(takeAdStart(), kAdStart);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("gdpr_accept", false)) << "nothing was accepted";
}

TEST_F(LoadingSceneTest, ALaterLoadingSceneFindsEverythingLoadedAndGoesOnAfter0_1Seconds) {
    enterLoading();
    ASSERT_TRUE(stepUntil([] { return isRunning("GameScene"); }));
    // Empties the recorded calls of the first pass, so the comparison at the end sees those of the
    // second loading scene alone.
    takeAdStart();

    LoadingScene* again = enterLoading();
    // The manager is at the end of its list already, and so the label reads 100% before a single
    // frame has been stepped.
    EXPECT_EQ(again->getPercentLabel()->getString(), "100%") << "the list is not run a second time";
    step(5);
    EXPECT_TRUE(isRunning("LoadingScene"));
    // Five frames and these two make seven: six for the delay and one for the scene change.
    step(2);
    EXPECT_TRUE(isRunning("GameScene"));
    EXPECT_EQ(takeAdStart(), kAdStart);
}

TEST_F(LoadingSceneTest, ASceneReplacedWhileLoadingIsNotCalledByTheRemainingSteps) {
    enterLoading();
    // An index above 6 means that at least six entries have reported and the chain is in
    // mid-course.
    ASSERT_TRUE(stepUntil([] { return manager()->getLoadResIndex() > 6; }));
    Scene* other = runScene();
    // The manager outlives the scene and carries on through the list, so steps do finish after the
    // replacement.
    ASSERT_TRUE(stepUntil([] { return loadedToTheEnd(); }));
    step(30);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), other);
    EXPECT_TRUE(takeAdStart().empty()) << "the replaced scene started nothing";
}

TEST_F(LoadingSceneTest, TheBackKeyDoesNothingWhileLoading) {
    LoadingScene* scene = enterLoading();
    step(3);
    keyDown(6);
    keyUp(6);
    step(3);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

}  // namespace
