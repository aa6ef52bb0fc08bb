/*
 * Takes the place of a sound device: it checks the leading bytes of each file, keeps the loaded
 * names and records each started effect with its settings and frame. Which handles count as
 * playing is tracked apart from those records, so stopping an effect leaves its record in place,
 * and draining the records stops nothing. Music is just a file name and a paused flag.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cstring>

#include "engine/base/Director.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(std::function<uint64_t()> frameSource)
    : _frameSource(std::move(frameSource)) {}

bool RecordingAudioBackend::looksLikeSound(const std::vector<uint8_t>& b) {
  auto starts = [&](const char* magic, size_t at = 0) {
    const size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
  };
  // Both marks are needed, as RIFF also wraps other formats; the second sits at offset 8, so at
  // least 12 bytes must be there.
  if (starts("RIFF") && starts("WAVE", 8)) return true;
  if (starts("OggS") || starts("fLaC") || starts("ID3")) return true;
  // A bare MPEG audio frame: 11 sync bits.
  return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
}

bool RecordingAudioBackend::load(const std::string& file, std::vector<uint8_t> bytes) {
  if (!looksLikeSound(bytes)) return false;
  _loaded.insert(file);
  return true;
}

void RecordingAudioBackend::unload(const std::string& file) { _loaded.erase(file); }

int RecordingAudioBackend::play(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (_loaded.count(file) == 0) return -1;
  Started s;
  s.file = file;
  s.frame = _frameSource ? _frameSource() : Director::getInstance()->getTotalFrames();
  s.loop = loop;
  s.pitch = pitch;
  s.pan = pan;
  s.gain = gain;
  s.handle = _nextHandle++;
  _started.push_back(s);
  _playing.insert(s.handle);
  return s.handle;
}

void RecordingAudioBackend::stop(int handle) { _playing.erase(handle); }
void RecordingAudioBackend::stopAll() { _playing.clear(); }
bool RecordingAudioBackend::isPlaying(int handle) const { return _playing.count(handle) != 0; }

bool RecordingAudioBackend::playMusic(const std::string& file, std::vector<uint8_t> bytes, bool loop) {
  // Refused data leaves the current music and its paused state untouched.
  if (!looksLikeSound(bytes)) return false;
  _musicFile = file;
  _musicPaused = false;
  return true;
}

void RecordingAudioBackend::pauseMusic() {
  if (!_musicFile.empty()) _musicPaused = true;
}
void RecordingAudioBackend::resumeMusic() { _musicPaused = false; }
void RecordingAudioBackend::stopMusic() {
  _musicFile.clear();
  _musicPaused = false;
}
bool RecordingAudioBackend::isMusicPlaying() const { return !_musicFile.empty() && !_musicPaused; }

std::vector<RecordingAudioBackend::Started> RecordingAudioBackend::takeStarted() {
  // The swap hands the records over without copying them and leaves the member empty; handles keep
  // counting.
  std::vector<Started> out;
  out.swap(_started);
  return out;
}

}  // namespace engine
