#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// Sound effects and background music. Files are read through FileUtils, so search paths and
// the resource root apply. Every call is safe without a sound device: a missing or broken
// file is reported once in the log and plays nothing.
class AudioEngine {
 public:
  static constexpr int INVALID_AUDIO_ID = -1;

  // Replaces the backend (stopping everything on the old one). Without a call, a recording
  // backend is used, so headless runs and tests never need a device.
  static void setBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend* getBackend();

  // Loads the file ahead of the first play; false when it cannot be read or decoded.
  static bool preload(const std::string& file);
  // Returns an id >= 0, or INVALID_AUDIO_ID when nothing plays.
  static int play2d(const std::string& file, bool loop = false, float volume = 1.0f, float pitch = 1.0f,
                    float pan = 0.0f);
  static void stop(int audioId);
  static void stopAll();
  static bool isPlaying(int audioId);
  static void uncache(const std::string& file);
  static void uncacheAll();

  static void playBackgroundMusic(const std::string& file, bool loop = true);
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  static void stopBackgroundMusic();
  static bool isBackgroundMusicPlaying();

  // Drops the backend and every cached sound (program exit, tests).
  static void end();
};

}  // namespace engine
