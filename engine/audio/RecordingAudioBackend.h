#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers everything: every effect started, with its file and the frame
// it started on. Tests and the automation protocol read (and drain) that list.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Started {
    std::string file;
    uint64_t frame = 0;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    int handle = -1;
  };

  // frameSource tells which frame it is; without one the engine's director is asked.
  explicit RecordingAudioBackend(std::function<uint64_t()> frameSource = nullptr);

  bool load(const std::string& file, std::vector<uint8_t> bytes) override;
  void unload(const std::string& file) override;
  int play(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stop(int handle) override;
  void stopAll() override;
  bool isPlaying(int handle) const override;
  bool playMusic(const std::string& file, std::vector<uint8_t> bytes, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  bool isMusicPlaying() const override;

  const std::vector<Started>& getStarted() const { return _started; }
  // Returns the effects started since the last call and forgets them.
  std::vector<Started> takeStarted();
  const std::string& getMusicFile() const { return _musicFile; }
  bool isMusicPaused() const { return _musicPaused; }
  bool isLoaded(const std::string& file) const { return _loaded.count(file) != 0; }

  // A file counts as a sound when it starts like WAVE, Ogg, FLAC or MP3 data.
  static bool looksLikeSound(const std::vector<uint8_t>& bytes);

 private:
  std::function<uint64_t()> _frameSource;
  std::set<std::string> _loaded;
  std::vector<Started> _started;
  std::set<int> _playing;  // looping effects never end on their own; one-shots are "playing" until stopped
  int _nextHandle = 0;
  std::string _musicFile;
  bool _musicPaused = false;
};

}  // namespace engine
