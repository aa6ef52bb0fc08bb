#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where sounds go: the SDL mixer on a desktop, a recorder in tests and headless runs.
// Handles are the backend's own; the audio engine maps them to the ids the game sees.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Decodes and keeps a sound under its file name; false when the bytes are not a sound.
  virtual bool load(const std::string& file, std::vector<uint8_t> bytes) = 0;
  virtual void unload(const std::string& file) = 0;
  // Starts a loaded sound; a handle >= 0, or -1 when nothing plays.
  virtual int play(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stop(int handle) = 0;
  virtual void stopAll() = 0;
  virtual bool isPlaying(int handle) const = 0;

  // Background music: one stream at a time.
  virtual bool playMusic(const std::string& file, std::vector<uint8_t> bytes, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
};

}  // namespace engine
