/*
 * Plays effects on mixer channels and one piece of music at a time. load() decodes a file into a
 * chunk under its name, play() looks that chunk up or makes a resampled copy for the pitch, then
 * returns a handle that stop() and isPlaying() check against the channel's current serial. Chunks
 * belong to the two maps until unload() or destruction. Music is separate: its encoded bytes stay
 * here for as long as the mixer streams them.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Channel 3 with serial 5 gives 3 * 1048576 + 5 = 3145733. With 32 channels a handle stays below
// 2^25, so it is never negative and -1 is free to mean failure.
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
  // Sized by the number of channels the mixer really granted, because the handle checks use this
  // size as the channel limit.
  b->_channelSerial.assign(static_cast<size_t>(std::max(channels, 0)), 0);
  b->_channelStarted.assign(b->_channelSerial.size(), 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops first so that no channel still reads a chunk being freed, and the chunks go
  // before the device closes.
  Mix_HaltChannel(-1);
  stopMusic();
  for (auto& entry : _pitched) Mix_FreeChunk(entry.second);
  for (auto& entry : _chunks) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An argument of -1 asks for the count without changing it.
int SdlAudioBackend::getAllocatedChannels() const { return Mix_AllocateChannels(-1); }

bool SdlAudioBackend::load(const std::string& file, std::vector<uint8_t> bytes) {
  // A name already loaded keeps its samples and the new bytes are ignored; call unload() first to
  // replace a sound.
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

void SdlAudioBackend::freeChunk(Mix_Chunk* chunk) {
  // A chunk must not be freed while a channel still reads it.
  for (int c = 0; c < static_cast<int>(_channelSerial.size()); ++c) {
    if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == chunk) Mix_HaltChannel(c);
  }
  Mix_FreeChunk(chunk);
}

void SdlAudioBackend::unload(const std::string& file) {
  // One file can have several pitched copies, so the whole map is scanned. This runs before the
  // lookup below, which may return early.
  for (auto it = _pitched.begin(); it != _pitched.end();) {
    if (it->first.first == file) {
      freeChunk(it->second);
      it = _pitched.erase(it);
    } else {
      ++it;
    }
  }
  auto it = _chunks.find(file);
  if (it == _chunks.end()) return;
  freeChunk(it->second);
  _chunks.erase(it);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file, float pitch) {
  auto it = _chunks.find(file);
  if (it == _chunks.end()) return nullptr;
  // Rounding to thousandths bounds the number of cached copies: 1.5 becomes 1500, 5.0 is clamped
  // to 4000, and 1.0004 becomes 1000, which uses the original chunk.
  const int thousandths = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 1000));
  if (thousandths == 1000) return it->second;
  const auto key = std::make_pair(file, thousandths);
  auto found = _pitched.find(key);
  if (found != _pitched.end()) return found->second;
  // SDL_mixer plays at one rate, so a pitched sound is the sample resampled once (shorter and
  // higher, or longer and lower, as a played-back tape would be) and kept for the next time.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The loop below reads interleaved 16-bit samples, so with another device format the sound plays
  // at its recorded pitch instead of failing.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels <= 0) {
    return it->second;
  }
  const Mix_Chunk* source = it->second;
  const auto* in = reinterpret_cast<const int16_t*>(source->abuf);
  // A frame holds one sample per channel: 176400 bytes of stereo are 44100 frames, and at pitch 2
  // they become 22050.
  const size_t inFrames = source->alen / (sizeof(int16_t) * static_cast<size_t>(channels));
  const double step = thousandths / 1000.0;
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
  // Interpolation needs two neighbouring source frames.
  if (inFrames < 2 || outFrames == 0) return it->second;
  const size_t bytes = outFrames * sizeof(int16_t) * static_cast<size_t>(channels);
  auto* out = static_cast<int16_t*>(SDL_malloc(bytes));
  if (out == nullptr) return it->second;
  for (size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * step;
    // Output frame 3 at step 1.5 reads position 4.5, halfway between source frames 4 and 5. The
    // limit keeps i + 1 inside the source.
    const size_t i = std::min(static_cast<size_t>(at), inFrames - 2);
    const double frac = at - static_cast<double>(i);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
      out[f * channels + c] = static_cast<int16_t>(a + (b - a) * frac);
    }
  }
  // The mixer wraps this buffer without copying it, so it must live as long as the chunk and is
  // freed here only when no chunk was made.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
  if (chunk == nullptr) {
    SDL_free(out);
    return it->second;
  }
  chunk->allocated = 1;  // Mix_FreeChunk then frees the samples with the chunk
  _pitched[key] = chunk;
  return chunk;
}

size_t SdlAudioBackend::getChunkBytes(const std::string& file, float pitch) {
  // Asking for a size makes and caches the pitched copy, just as playing it would.
  Mix_Chunk* chunk = chunkFor(file, pitch);
  return chunk != nullptr ? chunk->alen : 0;
}

int SdlAudioBackend::play(const std::string& file, bool loop, float pitch, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(file, pitch);
  if (chunk == nullptr) return -1;
  // Channel -1 takes a free channel; a loop count of -1 repeats without end and 0 plays once.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel busy: the oldest note gives way, as on a real piano the new key matters more.
    // Our own start order decides, since SDL_mixer's millisecond start times tie within a chord.
    int oldest = -1;
    for (int c = 0; c < static_cast<int>(_channelStarted.size()); ++c) {
      if (oldest < 0 || _channelStarted[c] < _channelStarted[oldest]) oldest = c;
    }
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
    }
  }
  if (channel < 0 || channel >= static_cast<int>(_channelSerial.size())) return -1;
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Only the side away from the pan is lowered: pan 0.5 gives left 127 and right 255, and the
  // centre leaves both at 255.
  const auto left = static_cast<Uint8>(p > 0 ? 255 * (1 - p) : 255);
  const auto right = static_cast<Uint8>(p < 0 ? 255 * (1 + p) : 255);
  Mix_SetPanning(channel, left, right);
  _channelStarted[channel] = ++_startCount;
  // A new serial makes older handles for this channel stale. It wraps within 20 bits so that it
  // cannot spill into the channel number.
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
  // The serial stays after a sound has finished, so the channel itself must be asked too.
  return _channelSerial[channel] == (handle & kSerialMask) && Mix_Playing(channel) != 0;
}

bool SdlAudioBackend::playMusic(const std::string& file, std::vector<uint8_t> bytes, bool loop) {
  // Old music must be released before _musicBytes is replaced, because the mixer may still be
  // reading from it.
  stopMusic();
  _musicBytes = std::move(bytes);
  if (_musicBytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(_musicBytes.data(), static_cast<int>(_musicBytes.size()));
  _music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (_music == nullptr) {
    _musicBytes.clear();
    return false;
  }
  // Counts differ from those for channels: here 1 plays the music once.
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

// Paused music still counts as playing for Mix_PlayingMusic(), hence the separate check.
bool SdlAudioBackend::isMusicPlaying() const { return _music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

}  // namespace engine
