/*
 * Drives the LoadingManager singleton frame by frame and checks its load list, the order and
 * timing of its step reports, and what happens when it is dropped or started again. Most of the
 * checking rests on runChain(), which starts the manager and records, inside the step callback,
 * whether the entry just reported shows its result and whether the following one has run too
 * early. The tests bring up a scene with runScene() before they start the chain. The manager's
 * index counts entries begun, so during a report it stands one past the entry that has finished.
 */
#include "resources/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/SongKeyboardManager.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/support/StartUpHarness.h"

using namespace engine;

namespace {

class LoadingManagerTest : public StartUpTest {
protected:
    // What was true of the entry just reported, seen from inside the step callback.
    struct Report {
        // Value of getLoadResIndex() at the report. The entry reported is the one at index - 1.
        int index = 0;
        uint64_t frame = 0;
        bool entryDone = false;
        // Stays false for a manager entry and for a repeated path, where an early run could not be
        // told from the state of the caches.
        bool nextStarted = false;
    };

    // Whether entry i's work is visible in the caches, the audio player or the catalogue.
    bool isDone(const ResourceEntry& entry) const {
        switch (entry.type) {
            case RESOURCE_TYPE_IMAGE:
                return TextureCache::getInstance()->getTextureForKey(entry.path) != nullptr;
            case RESOURCE_TYPE_PLIST:
                return SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(entry.path);
            case RESOURCE_TYPE_EFFECT:
                return audio()->isLoaded(entry.path);
            // The path of a song entry is its place in the catalogue written as a number, so "12"
            // stands for getSongAt(12).
            case RESOURCE_TYPE_SONG: {
                SongData* song = SongDataManager::getInstance()->getSongAt(std::stoi(entry.path));
                return song && song->getIsLoaded();
            }
            // Manager entries leave no trace that can be looked up here, so they count as done.
            default:
                return true;
        }
    }

    // Tells whether an earlier entry has the same path. In the fixed list
    // "audio/diamond_reward.mp3" stands at places 10 and 12, so by the time entry 12 is next, its
    // sound is loaded already through entry 10.
    static bool isRepeat(const std::vector<ResourceEntry>& list, int index) {
        for (int i = 0; i < index; ++i) {
            if (list[static_cast<size_t>(i)].path == list[static_cast<size_t>(index)].path) return true;
        }
        return false;
    }

    // Runs the chain to its end and returns the reports in order. The callback holds references to
    // local variables, so the chain has to be over before this returns.
    std::vector<Report> runChain(LoadingManager* manager) {
        std::vector<Report> reports;
        const std::vector<ResourceEntry>& list = manager->getLoadList();
        manager->start([&](Ref* sender) {
            EXPECT_EQ(sender, manager);
            Report r;
            r.index = manager->getLoadResIndex();
            r.frame = Director::getInstance()->getTotalFrames();
            // An index of 0 has no entry before it, and the check keeps the list from being read
            // at -1.
            r.entryDone = r.index >= 1 && isDone(list[static_cast<size_t>(r.index - 1)]);
            // A later entry whose work shows already would mean two entries ran at once (unless an
            // earlier entry named the same file).
            r.nextStarted = r.index < static_cast<int>(list.size()) &&
                            list[static_cast<size_t>(r.index)].type != RESOURCE_TYPE_MANAGER &&
                            !isRepeat(list, r.index) && isDone(list[static_cast<size_t>(r.index)]);
            reports.push_back(r);
        });
        // One report for each entry and one more for the end of the list.
        const size_t expected = list.size() + 1;
        EXPECT_TRUE(stepUntil([&] { return reports.size() >= expected; }, 5000));
        step(30);  // nothing reports after the end
        return reports;
    }
};

TEST_F(LoadingManagerTest, TheListIsTheFixedEntriesThenEverySongOfTheCatalogue) {
    // Compared place by place, so the order counts and the repeated "audio/diamond_reward.mp3"
    // belongs in it.
    const std::vector<ResourceEntry> fixed = {
        {0, "ui/home_bg.jpg"},        {1, "ui/home.plist"},
        {1, "ui/home_common.plist"},  {1, "ui/game.plist"},
        {1, "ui/block.plist"},        {2, "audio/amazing.mp3"},
        {2, "audio/sign_in.mp3"},     {2, "audio/unlock_song.mp3"},
        {2, "audio/game_over.mp3"},   {2, "audio/error_piano.mp3"},
        {2, "audio/diamond_reward.mp3"}, {2, "audio/scoreUpdate.mp3"},
        {2, "audio/diamond_reward.mp3"}, {2, "audio/leveup.mp3"},
        {2, "audio/overNewRecord.mp3"}, {2, "audio/songPlay.mp3"},
        {5, "ThemeManager"},          {5, "DailyChallengeManager"},
    };
    LoadingManager* manager = LoadingManager::getInstance();
    const int songs = static_cast<int>(SongDataManager::getInstance()->getSongList().size());
    ASSERT_GT(songs, 0);
    const std::vector<ResourceEntry>& list = manager->getLoadList();
    // Checked with ASSERT because the loops below index the list up to this size.
    ASSERT_EQ(list.size(), fixed.size() + static_cast<size_t>(songs));
    EXPECT_EQ(manager->getMaxResCount(), static_cast<int>(list.size()));
    EXPECT_EQ(manager->getLoadResIndex(), 0);
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_EQ(list[i].type, fixed[i].type) << i;
        EXPECT_EQ(list[i].path, fixed[i].path) << i;
    }
    for (int i = 0; i < songs; ++i) {
        const ResourceEntry& entry = list[fixed.size() + static_cast<size_t>(i)];
        EXPECT_EQ(entry.type, RESOURCE_TYPE_SONG);
        EXPECT_EQ(entry.path, std::to_string(i));
    }
}

TEST_F(LoadingManagerTest, AHundredSongsWithKeyboardSupportMake119EntriesEndingInTheKeyGuideSheet) {
    // The catalogue size and keyboard support are settled before the manager is first asked for.
    // The 18 fixed entries, 100 songs and one sheet make 119; the last song stands at 18 + 99 =
    // 117 and the sheet at 118.
    useCatalogueOf(100);
    SongKeyboardManager::setKeyboardModeSupportForTest(true);
    LoadingManager* manager = LoadingManager::getInstance();
    EXPECT_EQ(manager->getMaxResCount(), 119);
    ASSERT_EQ(manager->getLoadList().size(), 119u);
    EXPECT_EQ(manager->getLoadList()[117].path, "99");
    EXPECT_EQ(manager->getLoadList().back().type, RESOURCE_TYPE_PLIST);
    EXPECT_EQ(manager->getLoadList().back().path, "ui/keyboard_support.plist");
}

TEST_F(LoadingManagerTest, EachEntryReportsOnceItIsDoneAndAfterItsWaitTheLastOneTwice) {
    LoadingManager* manager = LoadingManager::getInstance();
    const std::vector<ResourceEntry>& list = manager->getLoadList();
    const int n = manager->getMaxResCount();
    runScene();
    // The frame count moves on at the end of a frame: requested between frames, the first entry is
    // requested "in" the frame before the count that the next frame's callbacks read.
    const uint64_t started = Director::getInstance()->getTotalFrames() - 1;
    const std::vector<Report> reports = runChain(manager);
    ASSERT_EQ(reports.size(), static_cast<size_t>(n) + 1);
    for (int k = 0; k < n; ++k) {
        const Report& r = reports[static_cast<size_t>(k)];
        // Entry 0 reports with index 1, because the index moves on when an entry begins and not
        // when it ends.
        EXPECT_EQ(r.index, k + 1);
        EXPECT_TRUE(r.entryDone) << "entry " << k << " " << list[static_cast<size_t>(k)].path;
        EXPECT_FALSE(r.nextStarted) << "entry " << k + 1 << " ran before " << k << " reported";
        // Timed entries wait exactly their time on the 1/60 s clock: 0.2 s is 12 frames, 0.01 s one.
        const uint64_t before = k == 0 ? started : reports[static_cast<size_t>(k) - 1].frame;
        const int type = list[static_cast<size_t>(k)].type;
        const uint64_t gap = r.frame - before;
        if (type == RESOURCE_TYPE_EFFECT || type == RESOURCE_TYPE_MANAGER) {
            EXPECT_EQ(gap, 12u) << "entry " << k;
        } else if (type == RESOURCE_TYPE_SONG) {
            EXPECT_EQ(gap, 1u) << "entry " << k;
        } else {
            EXPECT_EQ(gap, 1u) << "a background load reports on the frame after its request, entry " << k;
        }
    }
    EXPECT_EQ(reports.back().index, n);
    // The additional report comes in the same frame as that of the last entry, with no wait of its
    // own.
    EXPECT_EQ(reports.back().frame, reports[static_cast<size_t>(n) - 1].frame) << "the end is reported at once";
    EXPECT_EQ(manager->getLoadResIndex(), n);
}

TEST_F(LoadingManagerTest, ABrokenSheetStillCompletesItsStepAndTheChainGoesOn) {
    // "ui/home.plist" is entry 1, so its outcome is found in reports[1], and reports[2] belongs to
    // "ui/home_common.plist", which has to load normally.
    overrideResource("ui/home.png", "");  // an empty file: no picture
    LoadingManager* manager = LoadingManager::getInstance();
    runScene();
    const std::vector<Report> reports = runChain(manager);
    ASSERT_EQ(reports.size(), static_cast<size_t>(manager->getMaxResCount()) + 1);
    EXPECT_FALSE(reports[1].entryDone) << "the broken sheet adds no frames";
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui/home.plist"));
    EXPECT_TRUE(reports[2].entryDone);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("ui/home_common.plist"));
}

TEST_F(LoadingManagerTest, ADroppedManagerIsNeverCalledByItsPendingSteps) {
    runScene();
    int reports = 0;
    LoadingManager::getInstance()->start([&](Ref*) { ++reports; });
    LoadingManager::destroyInstance();  // the picture load of the first entry is still on its way
    step(5);
    // Lets the outstanding picture load finish, for at most 100 rounds, so that its completion
    // really arrives after the manager is gone. The 30 frames that follow exceed the 12-frame wait
    // of a timed entry.
    for (int i = 0; i < 100 && TextureCache::getInstance()->getPendingAsyncCount() > 0; ++i) stepLoading();
    step(30);
    EXPECT_EQ(reports, 0);

    // A new instance starts from the top.
    LoadingManager* again = LoadingManager::getInstance();
    EXPECT_EQ(again->getLoadResIndex(), 0);
    again->start([&](Ref*) { ++reports; });
    EXPECT_TRUE(stepUntil([&] { return reports >= 2; }));
    EXPECT_EQ(reports, 2);
    // The second report was made at index 2, and the third entry began straight after it, which
    // moved the index to 3.
    EXPECT_EQ(again->getLoadResIndex(), 3) << "two entries reported, the third under way";
}

TEST_F(LoadingManagerTest, StartingAgainAfterTheEndOnlyReportsTheEnd) {
    LoadingManager* manager = LoadingManager::getInstance();
    runScene();
    runChain(manager);
    int reports = 0;
    manager->start([&](Ref*) { ++reports; });
    // The single report arrives inside start() itself, before a frame has been stepped. The 60
    // frames below show that nothing follows it.
    EXPECT_EQ(reports, 1);
    step(60);
    EXPECT_EQ(reports, 1);
}

}  // namespace
