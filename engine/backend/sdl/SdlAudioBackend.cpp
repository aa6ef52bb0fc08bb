#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kSerialBits = 20;
constexpr int kSerialMask = (1 << kSerialBits) - 1;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("SdlAudioBackend: no audio subsystem: %s", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    log("SdlAudioBackend: cannot open the audio device: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  b->_bufferFrames = kBufferFrames;
  const int channels = Mix_AllocateChannels(kChannels);
  b->_channelSerial.assign(static_cast<size_t>(std::max(channels, 0)), 0);
  b->_channelStarted.assign(b->_channelSerial.size(), 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  stopMusic();
  for (auto& entry : _chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::getAllocatedChannels() const { return Mix_AllocateChannels(-1); }

bool SdlAudioBackend::load(const std::string& file, std::vector<uint8_t> bytes) {
  if (_chunks.count(file) != 0) return true;
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Decoded fully, so the bytes may go afterwards. The stream is closed here rather than by the
  // loader, which leaves it open when the data is not a sound.
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (chunk == nullptr) return false;
  _chunks[file] = chunk;
  return true;
}

void SdlAudioBackend::unload(const std::string& file) {
  auto it = _chunks.find(file);
  if (it == _chunks.end()) return;
  // A chunk must not be freed while a channel still reads it.
  for (int c = 0; c < static_cast<int>(_channelSerial.size()); ++c) {
    if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
  }
  Mix_FreeChunk(it->second);
  _chunks.erase(it);
}

int SdlAudioBackend::play(const std::string& file, bool loop, float pitch, float pan, float gain) {
  auto it = _chunks.find(file);
  if (it == _chunks.end()) return -1;
  int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: the oldest note gives way, as on a real piano the new key matters more.
    // Our own start order decides, since SDL_mixer's millisecond start times tie within a chord.
    int oldest = -1;
    for (int c = 0; c < static_cast<int>(_channelStarted.size()); ++c) {
      if (oldest < 0 || _channelStarted[c] < _channelStarted[oldest]) oldest = c;
    }
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      channel = Mix_PlayChannel(oldest, it->second, loop ? -1 : 0);
    }
  }
  if (channel < 0 || channel >= static_cast<int>(_channelSerial.size())) return -1;
  // SDL_mixer has no pitch shift; the pitch is accepted so callers need not care.
  (void)pitch;
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(p > 0 ? 255 * (1 - p) : 255);
  const auto right = static_cast<Uint8>(p < 0 ? 255 * (1 + p) : 255);
  Mix_SetPanning(channel, left, right);
  _channelStarted[channel] = ++_startCount;
  const int serial = (_channelSerial[channel] + 1) & kSerialMask;
  _channelSerial[channel] = serial;
  return (channel << kSerialBits) | serial;
}

void SdlAudioBackend::stop(int handle) {
  if (handle < 0) return;
  const int channel = handle >> kSerialBits;
  if (channel >= static_cast<int>(_channelSerial.size())) return;
  if (_channelSerial[channel] == (handle & kSerialMask)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAll() { Mix_HaltChannel(-1); }

bool SdlAudioBackend::isPlaying(int handle) const {
  if (handle < 0) return false;
  const int channel = handle >> kSerialBits;
  if (channel >= static_cast<int>(_channelSerial.size())) return false;
  return _channelSerial[channel] == (handle & kSerialMask) && Mix_Playing(channel) != 0;
}

bool SdlAudioBackend::playMusic(const std::string& file, std::vector<uint8_t> bytes, bool loop) {
  stopMusic();
  _musicBytes = std::move(bytes);
  if (_musicBytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(_musicBytes.data(), static_cast<int>(_musicBytes.size()));
  _music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (_music == nullptr) {
    _musicBytes.clear();
    return false;
  }
  return Mix_PlayMusic(_music, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::pauseMusic() {
  if (_music != nullptr) Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
  if (_music != nullptr) Mix_ResumeMusic();
}

void SdlAudioBackend::stopMusic() {
  if (_music == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(_music);
  _music = nullptr;
  _musicBytes.clear();
}

bool SdlAudioBackend::isMusicPlaying() const { return _music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

}  // namespace engine
