/*
 * Loads pictures into textures keyed by path, either at once or through a single loader thread. An
 * asynchronous request travels from _jobs through loaderMain to _done; pumpAsync, run by the
 * scheduler, then makes the texture and calls the waiting callbacks. _mutex guards _jobs, _done,
 * _inFlight and _stopping. The loader must not touch _textures or _waiting, which are used without
 * relying on that lock.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;

// Runs on the calling thread for addImage and on the loader thread for loaderMain, so it touches
// no cache state.
bool loadImage(const std::string& path, Image& image) {
  Data data = FileUtils::getInstance()->getDataFromFile(path);
  if (data.isNull()) return false;
  return decodeImage(data.getBytes(), static_cast<size_t>(data.getSize()), image);
}
}  // namespace

TextureCache* TextureCache::getInstance() {
  if (g_instance == nullptr) g_instance = new TextureCache();
  return g_instance;
}

void TextureCache::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

TextureCache::~TextureCache() {
  // The scheduled lambda captures this, so it has to go before the object does.
  if (Director::hasInstance()) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
    _jobs.clear();
  }
  _wake.notify_all();
  // Joined outside the lock: the loader needs _mutex to see _stopping, so holding it here would
  // deadlock. A picture being decoded is finished first.
  if (_loader.joinable()) _loader.join();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  auto it = _textures.find(path);
  if (it != _textures.end()) return it->second.get();
  if (path.empty()) return nullptr;
  Image image;
  // A failure leaves no entry, so the next request for the path reads the file again.
  if (!loadImage(path, image)) {
    log("TextureCache: cannot load picture '%s'", path.c_str());
    return nullptr;
  }
  auto* texture = new Texture2D();
  texture->initWithImage(std::move(image));
  texture->setPath(path);
  _textures[path] = texture;
  texture->release();  // the cache's RefPtr keeps the one reference
  return texture;
}

// The callback does not run inside this call, even for a cached picture; that case also goes
// through _done.
void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
  auto& waiting = _waiting[path];
  waiting.push_back(std::move(callback));
  // The main thread collects finished loads once per frame; the loader never touches the
  // scheduler, so it cannot race with the frame loop.
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  if (!scheduler->hasUpdate(this)) {
    scheduler->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false, [this](float) { pumpAsync(); });
  }
  // Only the first request for a path gets past this line, so _inFlight counts files, not
  // callbacks.
  if (waiting.size() > 1) return;  // the same file is already on its way
  std::lock_guard<std::mutex> lock(_mutex);
  ++_inFlight;
  if (_textures.count(path) != 0) {
    _done.emplace_back(path, nullptr);
    return;
  }
  _jobs.push_back(Job{path});
  // The thread starts with the first uncached request and serves the later ones too.
  if (!_loader.joinable()) _loader = std::thread([this] { loaderMain(); });
  _wake.notify_one();
}

void TextureCache::loaderMain() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      // The condition is tested under the lock, so a notify sent before the wait began is not
      // lost. Stopping wins over queued jobs.
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    auto image = std::make_shared<Image>();
    // A failed load becomes an empty image, not a null pointer, because null in _done stands for a
    // picture that was already cached.
    if (!loadImage(job.path, *image)) image->pixels.clear(), image->width = image->height = 0;
    std::lock_guard<std::mutex> lock(_mutex);
    _done.emplace_back(job.path, std::move(image));
    _loaded.notify_all();
  }
}

void TextureCache::pumpAsync() {
  std::deque<std::pair<std::string, std::shared_ptr<Image>>> done;
  bool idle = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Taking the whole batch in one short lock lets the callbacks run unlocked; one that calls
    // addImageAsync would otherwise deadlock on _mutex.
    done.swap(_done);
    _inFlight -= std::min(_inFlight, done.size());
    idle = _inFlight == 0;
  }
  for (auto& entry : done) {
    if (entry.second && entry.second->empty()) log("TextureCache: cannot load picture '%s'", entry.first.c_str());
    finishAsync(entry.first, entry.second);
  }
  // A callback may have requested a new load after idle was computed; its entry in _waiting then
  // keeps the update alive.
  if (idle && _waiting.empty()) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void TextureCache::finishAsync(const std::string& path, std::shared_ptr<Image> image) {
  // addImage may have cached the path while the loader worked; that texture wins and the decoded
  // image is dropped.
  Texture2D* texture = getTextureForKey(path);
  if (texture == nullptr && image && !image->empty()) {
    auto* made = new Texture2D();
    made->initWithImage(std::move(*image));
    made->setPath(path);
    _textures[path] = made;
    made->release();
    texture = made;
  }
  auto it = _waiting.find(path);
  if (it == _waiting.end()) return;
  std::vector<std::function<void(Texture2D*)>> callbacks;
  // The list is detached before it is walked, so a callback asking for the same path starts a new
  // one.
  callbacks.swap(it->second);
  _waiting.erase(it);
  // Holding a reference keeps the texture alive even if a callback removes it from the cache.
  RefPtr<Texture2D> keep(texture);
  for (auto& cb : callbacks) {
    if (cb) cb(texture);
  }
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
  if (texture == nullptr || key.empty()) return;
  _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = _textures.begin(); it != _textures.end(); ++it) {
    if (it->second.get() == texture) {
      _textures.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(key); }

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // At count 1 only the cache's own reference is left. erase returns the next iterator, which
    // keeps the walk valid.
    it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
  }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

std::string TextureCache::getCachedTextureInfo() const {
  std::string out;
  size_t totalBytes = 0;
  char line[512];
  for (const auto& entry : _textures) {
    const Texture2D* t = entry.second.get();
    // A 256x256 picture counts as 262144 bytes and prints as 256 KB.
    const size_t bytes = static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
    totalBytes += bytes;
    std::snprintf(line, sizeof line, "\"%s\" rc=%u %dx%d @ 32 bpp => %zu KB\n", entry.first.c_str(),
                  t->getReferenceCount(), t->getPixelsWide(), t->getPixelsHigh(), bytes / 1024);
    out += line;
  }
  std::snprintf(line, sizeof line, "TextureCache: %zu textures, %.2f MB", _textures.size(),
                static_cast<double>(totalBytes) / (1024.0 * 1024.0));
  out += line;
  return out;
}

bool TextureCache::waitForAsyncLoads(double seconds) const {
  std::unique_lock<std::mutex> lock(_mutex);
  // Every load counted in flight is either finished and waiting for the frame, or still on the loader.
  return _loaded.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _done.size() >= _inFlight; });
}

size_t TextureCache::getPendingAsyncCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _inFlight;
}

}  // namespace engine
