/*
 * Static front for sound effects and music over one replaceable backend, with everything kept in a
 * single function-local state. An effect is loaded on first use, its bytes read through FileUtils
 * and handed to the backend, and then started; the game receives an id that maps to the backend's
 * handle. Files that fail go into a set of refused names shared by effects and music, which holds
 * until the backend is replaced or end() is called. Music bypasses the id map and the loaded set.
 */
#include "engine/audio/AudioEngine.h"

#include <map>
#include <set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  std::set<std::string> loaded;
  std::set<std::string> broken;  // reported once, then silently refused
  std::map<int, int> handles;    // audio id -> backend handle
  int nextId = 0;
};

State& state() {
  static State s;
  return s;
}

// Creates the recording backend when none is set, so callers need no null check, and a null passed
// to setBackend leads back to it on the next use.
AudioBackend& backend() {
  State& s = state();
  if (!s.backend) s.backend = std::make_unique<RecordingAudioBackend>();
  return *s.backend;
}

bool readBytes(const std::string& file, std::vector<uint8_t>& bytes) {
  Data data = FileUtils::getInstance()->getDataFromFile(file);
  if (data.isNull()) return false;
  bytes.assign(data.getBytes(), data.getBytes() + data.getSize());
  return true;
}

bool ensureLoaded(const std::string& file) {
  State& s = state();
  // Checked before the refused names, so a loaded effect whose file failed as music still plays as
  // an effect.
  if (s.loaded.count(file) != 0) return true;
  if (s.broken.count(file) != 0 || file.empty()) return false;
  std::vector<uint8_t> bytes;
  if (!readBytes(file, bytes)) {
    log("AudioEngine: cannot read sound file '%s'", file.c_str());
    s.broken.insert(file);
    return false;
  }
  if (!backend().load(file, std::move(bytes))) {
    log("AudioEngine: '%s' is not a playable sound", file.c_str());
    s.broken.insert(file);
    return false;
  }
  s.loaded.insert(file);
  return true;
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> newBackend) {
  State& s = state();
  if (s.backend) {
    s.backend->stopAll();
    s.backend->stopMusic();
  }
  s.backend = std::move(newBackend);
  // Loaded names and handles belong to the old backend. nextId is left counting, so ids handed out
  // before the switch do not start over and match new sounds.
  s.loaded.clear();
  s.broken.clear();
  s.handles.clear();
}

AudioBackend* AudioEngine::getBackend() { return &backend(); }

bool AudioEngine::preload(const std::string& file) { return ensureLoaded(file); }

int AudioEngine::play2d(const std::string& file, bool loop, float volume, float pitch, float pan) {
  if (!ensureLoaded(file)) return INVALID_AUDIO_ID;
  const int handle = backend().play(file, loop, pitch, pan, volume);
  if (handle < 0) return INVALID_AUDIO_ID;
  State& s = state();
  // Finished one-shots leave stale entries; sweeping them here keeps the map small.
  if (s.handles.size() > 256) {
    // Runs once the map holds 257 entries. A dropped id makes isPlaying return false, just as it
    // did for the finished sound.
    for (auto it = s.handles.begin(); it != s.handles.end();) {
      it = backend().isPlaying(it->second) ? std::next(it) : s.handles.erase(it);
    }
  }
  const int id = s.nextId++;
  if (s.nextId < 0) s.nextId = 0;
  s.handles[id] = handle;
  return id;
}

void AudioEngine::stop(int audioId) {
  State& s = state();
  auto it = s.handles.find(audioId);
  if (it == s.handles.end()) return;
  backend().stop(it->second);
  s.handles.erase(it);
}

void AudioEngine::stopAll() {
  backend().stopAll();
  state().handles.clear();
}

bool AudioEngine::isPlaying(int audioId) {
  State& s = state();
  auto it = s.handles.find(audioId);
  return it != s.handles.end() && backend().isPlaying(it->second);
}

void AudioEngine::uncache(const std::string& file) {
  State& s = state();
  // The backend is called only for a name that was loaded; a refused name stays refused.
  if (s.loaded.erase(file) != 0) backend().unload(file);
}

void AudioEngine::uncacheAll() {
  State& s = state();
  for (const std::string& f : s.loaded) backend().unload(f);
  s.loaded.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  State& s = state();
  if (s.broken.count(file) != 0) return;
  // The bytes are read afresh at each call, since music is not cached here.
  std::vector<uint8_t> bytes;
  if (!readBytes(file, bytes)) {
    log("AudioEngine: cannot read music file '%s'", file.c_str());
    s.broken.insert(file);
    return;
  }
  if (!backend().playMusic(file, std::move(bytes), loop)) {
    log("AudioEngine: '%s' is not playable music", file.c_str());
    s.broken.insert(file);
  }
}

void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
void AudioEngine::stopBackgroundMusic() { backend().stopMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void AudioEngine::end() {
  State& s = state();
  // Tests the pointer directly, because backend() would create a recording backend just to stop
  // it.
  if (s.backend) {
    s.backend->stopAll();
    s.backend->stopMusic();
  }
  s.backend.reset();
  s.loaded.clear();
  s.broken.clear();
  s.handles.clear();
}

}  // namespace engine
