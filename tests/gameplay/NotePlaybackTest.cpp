/*
 * Checks when the song data manager sounds notes, clicks and effects. Notes with a wait go into a
 * queue that onBackgroundNotePlaying drains by a fixed step, while direct calls such as
 * playSongNote, playClickEffect and playEffect are judged by the sounds recorded at once. Two
 * switches gate the output: the voice setting in GameData and the preloaded flag in
 * SoundNotePlayer. Most tests call the queue by hand to control the number of runs; one lets scene
 * frames drive it.
 */
#include <gtest/gtest.h>

#include "engine/events/NotificationCenter.h"
#include "engine/base/RefPtr.h"
#include "platform/SoundNotePlayer.h"
#include "progression/GameData.h"
#include "song/SongDataManager.h"
#include "song/SongNoteData.h"
#include "song/SoundWaitingForPlay.h"
#include "tests/support/GameplayHarness.h"

namespace {

class NotePlaybackTest : public GameplayTest {
protected:
    // The fixture keeps its own reference to each note in _notes, so the raw pointer handed out
    // stays valid until the test ends, whatever the queue does with it.
    SongNoteData* note(int id) {
        SongNoteData* n = SongNoteData::create();
        n->setNoteID(id);
        _notes.emplace_back(n);
        return n;
    }
    // Reading also empties the record for this prefix: the first test calls it once per case and
    // expects a single file each time.
    std::vector<std::string> heard() {
        std::vector<std::string> files;
        for (const auto& s : takeSounds("notes/")) files.push_back(s.file);
        return files;
    }
    SongDataManager* songs() { return SongDataManager::getInstance(); }

private:
    std::vector<engine::RefPtr<SongNoteData>> _notes;
};

TEST_F(NotePlaybackTest, EachRunOfTheQueueCountsExactlySixteenMilliseconds) {
    struct Case {
        float wait;
        int runsUntilHeard;
    };
    // A note is due once the 16 ms steps add up to its wait. 0.016 is used up by one run, 0.017
    // leaves 0.001 for a second, and 0.1 / 0.016 = 6.25 needs a seventh.
    for (const Case& c : {Case{0.0f, 1}, Case{0.01f, 1}, Case{0.016f, 1}, Case{0.017f, 2}, Case{0.032f, 2},
                          Case{0.1f, 7}}) {
        songs()->addWaitingNote(note(30), c.wait);
        int runs = 0;
        // The cap of 100 turns a queue that fails to drain into a wrong count instead of a hang.
        while (!songs()->getWaitingList().empty() && runs < 100) {
            // Real time given to the queue does not matter; it counts its own step.
            songs()->onBackgroundNotePlaying(1.0f);
            ++runs;
        }
        EXPECT_EQ(runs, c.runsUntilHeard) << "wait " << c.wait;
        EXPECT_EQ(heard(), std::vector<std::string>{"notes/30.mp3"}) << "wait " << c.wait;
    }
}

TEST_F(NotePlaybackTest, NotesDueOnTheSameRunSoundNewestFirst) {
    songs()->addWaitingNote(note(10), 0.05f);
    songs()->addWaitingNote(note(11), 0.2f);
    songs()->addWaitingNote(note(12), 0.05f);
    // Three runs cover 0.048 s and four cover 0.064 s, so both 0.05 s notes fall due on the fourth
    // run, while the 0.2 s note still has 0.136 s to go.
    for (int i = 0; i < 4; ++i) songs()->onBackgroundNotePlaying(0.016f);
    EXPECT_EQ(heard(), (std::vector<std::string>{"notes/12.mp3", "notes/10.mp3"}));
    ASSERT_EQ(songs()->getWaitingList().size(), 1u);
    EXPECT_EQ(songs()->getWaitingList()[0]->getPlayingNote()->getNoteID(), 11);
}

TEST_F(NotePlaybackTest, TheQueueRunsOnTheEngineClockFromTheStart) {
    songs()->addWaitingNote(note(50), 0.5f);
    runScene();
    takeSounds("");
    int frames = 0;
    while (!songs()->getWaitingList().empty() && frames < 120) {
        step();
        ++frames;
    }
    // 0.5 s at 0.016 s a run is 32 runs; at one run a frame that is 32 frames, within a frame of 30.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(heard(), std::vector<std::string>{"notes/50.mp3"});
}

TEST_F(NotePlaybackTest, WithTheSoundSwitchOffNothingSoundsButTheQueueStillDrains) {
    GameData::getInstance()->setIsVoiceEnable(false);
    songs()->addWaitingNote(note(20), 0.0f);
    songs()->onBackgroundNotePlaying(0.016f);
    songs()->playSongNote(note(21));
    songs()->playClickEffect();
    EXPECT_EQ(songs()->playEffect("audio/error_piano.mp3"), 0);
    EXPECT_TRUE(songs()->getWaitingList().empty());
    EXPECT_TRUE(audio()->takeStarted().empty());
    // The silenced click did not move the melody on, so the first audible click will start it from
    // the beginning.
    EXPECT_EQ(songs()->getShortSongIndex(), 0);
}

TEST_F(NotePlaybackTest, NotesWaitForTheSamplesButEffectsDoNot) {
    // With samples not loaded, a note and a click are dropped, yet an effect still plays, once and
    // with neutral pitch and pan.
    SoundNotePlayer::getInstance()->setIsNotesPreloaded(false);
    songs()->playSongNote(note(20));
    songs()->playClickEffect();
    EXPECT_TRUE(heard().empty());
    songs()->playEffect("audio/error_piano.mp3");
    const auto effects = takeSounds("audio/");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FALSE(effects[0].loop);
    EXPECT_FLOAT_EQ(effects[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(effects[0].pan, 0.0f);
}

TEST_F(NotePlaybackTest, ClicksPlayTheSixteenNoteMelodyAndStartOver) {
    const int melody[16] = {80, 82, 85, 78, 80, 82, 85, 78, 80, 82, 85, 87, 80, 82, 75, 78};
    // One click more than the melody is long: the 17th plays melody[0], note 80, again and leaves
    // the index at 1.
    for (int i = 0; i < 17; ++i) songs()->playClickEffect();
    const auto files = heard();
    ASSERT_EQ(files.size(), 17u);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(files[i], "notes/" + std::to_string(melody[i % 16]) + ".mp3") << i;
    EXPECT_EQ(songs()->getShortSongIndex(), 1);
}

TEST_F(NotePlaybackTest, StopPlayEndsListeningAndAnnouncesIt) {
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        songs(), [&posts](engine::Ref*) { ++posts; }, "listen");
    songs()->setIsListening(true);
    songs()->stopPlay();
    EXPECT_FALSE(songs()->getIsListening());
    EXPECT_EQ(posts, 1);
    // The observer holds a reference to the local posts, so it has to go before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(songs());
}

}  // namespace
