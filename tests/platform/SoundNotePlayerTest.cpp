/*
 * Tests how SoundNotePlayer learns that its samples are loaded and what depends on it. The
 * completion report sets the preloaded flag at once, while the "preload" notification follows half
 * a second later. Until that flag is set, stopAll sends nothing to Java.
 */
#include "platform/SoundNotePlayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/java/JavaNativeRegistry.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"
#include "tests/platform/PlatformTest.h"

namespace {

class SoundNotePlayerTest : public PlatformTest {
protected:
    // Serves only as an identity under which the callback is added and later removed.
    class Observer : public engine::Ref {};
};

}  // namespace

TEST_F(SoundNotePlayerTest, TheJavaReportMarksTheSamplesLoadedAndPostsPreloadHalfASecondLater)
{
    Observer observer;
    int preloads = 0;
    engine::NotificationCenter::getInstance()->addObserver(&observer, [&](engine::Ref*) { ++preloads; }, "preload");
    // The report below is looked up by class and method name, so the natives have to be registered
    // first.
    JavaNatives::registerAll();

    EXPECT_FALSE(SoundNotePlayer::getInstance()->getIsNotesPreloaded());
    ASSERT_TRUE(engine::JavaNativeRegistry::getInstance().invoke("SoundNotePlayer", "onPreloadCompleted", {}));
    EXPECT_TRUE(SoundNotePlayer::getInstance()->getIsNotesPreloaded());
    // frames(0.5) is 30: after 29 frames nothing has been posted, and the 30th posts it.
    step(frames(0.5) - 1);
    EXPECT_EQ(preloads, 0);
    step(1);
    EXPECT_EQ(preloads, 1);
    step(frames(2.0));
    EXPECT_EQ(preloads, 1);
    // The callback refers to locals of this test, so it has to go before they do.
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(SoundNotePlayerTest, StopAllIsSentOnlyOnceTheSamplesAreLoaded)
{
    SoundNotePlayer* player = SoundNotePlayer::getInstance();
    EXPECT_EQ(player->getSoundNotePlayerJavaClassName(), java_classes::kSoundNotePlayer);
    player->startPreload();
    player->stopAll();
    // Only startPreload is recorded: the stopAll before the report was dropped, not queued, as the
    // second list also shows.
    EXPECT_EQ(takeCalls(java_classes::kSoundNotePlayer), std::vector<std::string>{"startPreload()"});
    SoundNotePlayer::onPreloadCompleted();
    player->stopAll();
    EXPECT_EQ(takeCalls(java_classes::kSoundNotePlayer), std::vector<std::string>{"stopAll()"});
}
