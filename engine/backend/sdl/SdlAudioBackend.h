#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Effects and music through SDL_mixer; a pitch other than 1 plays a resampled copy. The output buffer is short (at most 512 frames) so a
// tap sounds within about 12 ms, and there are enough channels for chords of many notes.
class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kBufferFrames = 512;
  static constexpr int kFrequency = 44100;

  // Null (and a log line) when no audio device can be opened.
  static std::unique_ptr<SdlAudioBackend> open();
  ~SdlAudioBackend() override;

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

  int getAllocatedChannels() const;
  // Bytes of the samples that play for file at that pitch (0 when not loaded).
  size_t getChunkBytes(const std::string& file, float pitch);
  int getBufferFrames() const { return _bufferFrames; }

 private:
  SdlAudioBackend() = default;
  // The loaded sound at a pitch (1 = as recorded), resampled once and cached.
  Mix_Chunk* chunkFor(const std::string& file, float pitch);
  void freeChunk(Mix_Chunk* chunk);
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<std::pair<std::string, int>, Mix_Chunk*> _pitched;  // (file, pitch in thousandths)
  // What each channel plays now: a handle is channel * 2^20 + a per-channel serial, so a
  // stale handle never stops the sound that later took over its channel.
  std::vector<int> _channelSerial;
  std::vector<uint64_t> _channelStarted;  // start order of what each channel plays
  uint64_t _startCount = 0;
  Mix_Music* _music = nullptr;
  std::vector<uint8_t> _musicBytes;  // SDL_mixer streams music from this memory
  int _bufferFrames = 0;
};

}  // namespace engine
