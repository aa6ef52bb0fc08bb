/*
 * Tests sound at two levels: AudioEngine on top of a backend that records what it is asked to
 * play, and the SDL mixer backend on its own with a dummy driver. The fixture writes a silent WAVE
 * file and a text file posing as an mp3, then installs a new recorder for each test. Playing
 * returns a handle that is zero or more, and later calls use it to ask about that one sound or
 * stop it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "tests/media/MediaTest.h"

using namespace engine;

namespace {
// A short mono 16-bit WAVE file of silence.
std::string wave(int samples = 441) {
  // WAVE numbers are little-endian, so the low byte is written first whatever the host's byte
  // order. 44100 is 0xAC44 and becomes 44 AC 00 00.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Each mono 16-bit sample takes two bytes: the default 441 samples make 882 bytes, or 10 ms of
  // sound.
  const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
  // The RIFF size counts all that follows its own field: 36 header bytes plus the data, 918 by
  // default. The byte rate 88200 is 44100 samples of two bytes, and the sizes must agree with the
  // data for decoders to accept the file.
  std::string w = "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(44100) +
                  u32(88200) + u16(2) + u16(16) + "data" + u32(dataBytes);
  w.append(dataBytes, '\0');
  return w;
}
}  // namespace

// Gives each test a recording backend and two sound files, one good and one that cannot be
// decoded.
class AudioTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // The lambda reads frameNumber at the time of the call, so a test can change the number
    // between two plays and find each value in the records.
    auto backend = std::make_unique<RecordingAudioBackend>([this] { return frameNumber; });
    // Taken before the move, which leaves backend empty. The engine owns the recorder from then
    // on.
    recorder = backend.get();
    AudioEngine::setBackend(std::move(backend));
    writeFile("audio/tap.wav", wave());
    writeFile("audio/broken.mp3", "this is text, not sound");
  }
  // Not owned: valid only while this backend stays installed in AudioEngine.
  RecordingAudioBackend* recorder = nullptr;
  uint64_t frameNumber = 0;
};

TEST_F(AudioTest, RecordsEveryEffectWithItsFileAndFrame) {
  frameNumber = 7;
  const int a = AudioEngine::play2d("audio/tap.wav");
  frameNumber = 9;
  const int b = AudioEngine::play2d("audio/tap.wav", true, 0.5f, 1.0f, -0.25f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  // Takes both records at once, which is why the second take below finds nothing.
  const auto started = recorder->takeStarted();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].file, "audio/tap.wav");
  EXPECT_EQ(started[0].frame, 7u);
  EXPECT_EQ(started[1].frame, 9u);
  EXPECT_TRUE(started[1].loop);
  EXPECT_FLOAT_EQ(started[1].gain, 0.5f);
  EXPECT_FLOAT_EQ(started[1].pan, -0.25f);
  EXPECT_TRUE(recorder->takeStarted().empty()) << "taking drains the list";

  EXPECT_TRUE(AudioEngine::isPlaying(b));
  AudioEngine::stop(b);
  EXPECT_FALSE(AudioEngine::isPlaying(b));
  AudioEngine::stopAll();
  EXPECT_FALSE(AudioEngine::isPlaying(a));
}

TEST_F(AudioTest, MissingOrBrokenFileIsReportedOnceAndPlaysNothing) {
  enginetest::LogCapture logs;
  // With the preload below, the missing file fails four times and the broken one three times, yet
  // each may appear in only one log line.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AudioEngine::play2d("audio/none.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("audio/broken.mp3"), AudioEngine::INVALID_AUDIO_ID);
  }
  EXPECT_FALSE(AudioEngine::preload("audio/none.mp3"));
  int missing = 0, broken = 0;
  for (const std::string& line : logs.lines()) {
    missing += line.find("audio/none.mp3") != std::string::npos ? 1 : 0;
    broken += line.find("audio/broken.mp3") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(broken, 1);
  EXPECT_TRUE(recorder->getStarted().empty());
}

TEST_F(AudioTest, PreloadUncacheAndBackgroundMusic) {
  EXPECT_TRUE(AudioEngine::preload("audio/tap.wav"));
  EXPECT_TRUE(recorder->isLoaded("audio/tap.wav"));
  AudioEngine::uncache("audio/tap.wav");
  EXPECT_FALSE(recorder->isLoaded("audio/tap.wav"));
  EXPECT_GE(AudioEngine::play2d("audio/tap.wav"), 0) << "a later play loads it again";

  // Music has no handle: there is one current track, and these calls act on it.
  AudioEngine::playBackgroundMusic("audio/tap.wav", true);
  EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
  AudioEngine::pauseBackgroundMusic();
  EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
  AudioEngine::resumeBackgroundMusic();
  EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
  AudioEngine::stopBackgroundMusic();
  EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
  EXPECT_EQ(recorder->getMusicFile(), "");
}

TEST_F(AudioTest, MixerHasChannelsForBigChordsAndAShortBuffer) {
  // The dummy driver needs no sound card, so this runs on any machine.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL picks its driver when audio starts, so the variable above must be set before this call.
  std::unique_ptr<SdlAudioBackend> mixer = SdlAudioBackend::open();
  ASSERT_NE(mixer, nullptr);
  EXPECT_GE(mixer->getAllocatedChannels(), 32);
  // At 44100 Hz, 512 frames would last about 11.6 ms, which limits the delay between a tap and its
  // sound.
  EXPECT_LE(mixer->getBufferFrames(), 512);
  // One second long, so the notes are still sounding when they are checked. The default 10 ms
  // could end too early.
  const std::string second = wave(44100);
  ASSERT_TRUE(mixer->load("tap", std::vector<uint8_t>(second.begin(), second.end())));
  EXPECT_FALSE(mixer->load("junk", std::vector<uint8_t>{'n', 'o', 'p', 'e'}));
  std::vector<int> chord;
  for (int i = 0; i < 12; ++i) chord.push_back(mixer->play("tap", false, 1, 0, 1));
  for (int h : chord) EXPECT_GE(h, 0);
  for (int h : chord) EXPECT_TRUE(mixer->isPlaying(h));
  // More notes than channels: the oldest gives way and its handle no longer counts as playing.
  std::vector<int> more;
  // Twelve chord notes and 32 more make 44. With 32 channels, the twelve oldest, which are the
  // whole chord, lose theirs.
  for (int i = 0; i < 32; ++i) more.push_back(mixer->play("tap", false, 1, 0, 1));
  EXPECT_FALSE(mixer->isPlaying(chord.front()));
  EXPECT_TRUE(mixer->isPlaying(more.back()));
  mixer->stop(more.back());
  EXPECT_FALSE(mixer->isPlaying(more.back()));
  mixer->stop(chord.front());  // stale: must not stop whatever took that channel
  // The newest note was stopped on purpose, so the one before it is checked.
  EXPECT_TRUE(mixer->isPlaying(more[more.size() - 2]));
  // Pitch: an octave up plays in half the samples, an octave down in twice as many.
  const size_t normal = mixer->getChunkBytes("tap", 1.0f);
  // The sizes are in bytes, and the margin of 8 allows for rounding to whole samples.
  EXPECT_NEAR(static_cast<double>(mixer->getChunkBytes("tap", 2.0f)), normal / 2.0, 8);
  EXPECT_NEAR(static_cast<double>(mixer->getChunkBytes("tap", 0.5f)), normal * 2.0, 8);
  // Asked again after the other pitches were made: they must not replace the sound at normal
  // pitch.
  EXPECT_EQ(mixer->getChunkBytes("tap", 1.0f), normal);
  EXPECT_GE(mixer->play("tap", false, 2.0f, 0.5f, 0.8f), 0);
  mixer->unload("tap");
  // Unloading must drop the pitched versions too, not just the original.
  EXPECT_EQ(mixer->getChunkBytes("tap", 2.0f), 0u);
  mixer.reset();
  unsetenv("SDL_AUDIODRIVER");
}
