#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by file name. The cache holds one reference to each; a texture that only the cache
// holds (reference count 1) is "unused". Files are read through FileUtils, so the decoding hook
// runs on every picture read.
class TextureCache {
 public:
  static TextureCache* getInstance();
  // Stops the loader thread and drops every texture (end of program, tests).
  static void destroyInstance();

  // Synchronous load; null (and one log line) when the file is missing or not a picture.
  Texture2D* addImage(const std::string& path);
  // Reads and decodes on the loader thread; the texture is made and the callback runs on the
  // main thread at the next frame, with null when the picture could not be loaded.
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
  // Caches a texture made elsewhere under a key.
  void addTexture(Texture2D* texture, const std::string& key);

  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return _textures.size(); }

  // One line per texture (key, reference count, size, memory) and a total line.
  std::string getCachedTextureInfo() const;

  // Asynchronous loads not yet handed to the main thread.
  size_t getPendingAsyncCount() const;
  // Blocks until the loader thread has finished every requested load (their callbacks still wait
  // for the next frame), at most `seconds`; true when it is idle. A manual clock calls this before
  // each frame so that a run does not depend on how fast the machine decodes.
  bool waitForAsyncLoads(double seconds) const;

 private:
  TextureCache() = default;
  ~TextureCache();
  struct Job {
    std::string path;
  };
  void loaderMain();
  void finishAsync(const std::string& path, std::shared_ptr<Image> image);
  void pumpAsync();

  std::map<std::string, RefPtr<Texture2D>> _textures;
  std::map<std::string, std::vector<std::function<void(Texture2D*)>>> _waiting;  // main thread only

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  mutable std::condition_variable _loaded;
  std::deque<Job> _jobs;
  std::deque<std::pair<std::string, std::shared_ptr<Image>>> _done;  // null image: was cached already
  size_t _inFlight = 0;
  bool _stopping = false;
  std::thread _loader;
};

}  // namespace engine
