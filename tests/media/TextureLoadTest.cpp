/*
 * Encoded PNG files must come back as textures through both the synchronous and the asynchronous
 * path of the texture cache. The fixture registers a decode hook and a key for png files; the
 * tests write encoded files, request them and then look at which threads the hook recorded.
 * Asynchronous results arrive while a frame is stepped, so a test has to call step() before it
 * looks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/media/MediaTest.h"

using namespace engine;
using mediatest::solidImage;

namespace {
// Covers the appends made by the hook, which may run on the loader thread. The tests read and
// clear the list without it, so they must do so while no load is outstanding.
std::mutex g_mutex;
std::vector<std::thread::id> g_hookThreads;

// The same mark-and-XOR scheme the game's pictures use: the last 12 bytes "dataencrypto".
void xorDecode(const std::string&, unsigned char* data, uint64_t* size, int key) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hookThreads.push_back(std::this_thread::get_id());
  }
  static const char kMark[] = "dataencrypto";
  // The length test comes first: with fewer than 12 bytes the unsigned subtraction would wrap and
  // compare memory before the buffer. Data without the mark is left as it is.
  if (*size < 12 || std::memcmp(data + *size - 12, kMark, 12) != 0) return;
  *size -= 12;
  // XOR undoes itself, so the same low key byte encodes and decodes: 0x89 ^ 0x5A = 0xD3, and 0xD3
  // ^ 0x5A = 0x89.
  for (uint64_t i = 0; i < *size; ++i) data[i] ^= static_cast<unsigned char>(key & 0xFF);
}

std::string encode(const std::string& bytes, int key) {
  std::string out = bytes;
  for (char& c : out) c = static_cast<char>(c ^ (key & 0xFF));
  // The mark goes on after the XOR, in plain bytes, because xorDecode looks for it before
  // decoding.
  return out + "dataencrypto";
}
}  // namespace

class TextureLoadTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    g_hookThreads.clear();
    FileUtils::getInstance()->setDataDecodeFun(xorDecode);
    FileUtils::getInstance()->setEnableDataCrypto("png", 0x5A);
  }
  std::string pngBytes(Color4B color) {
    writePng("plain.png", solidImage(16, 8, color));
    return FileUtils::getInstance()->getStringFromFile(fixturePath("plain.png"));
  }
};

TEST_F(TextureLoadTest, SynchronousLoadDecodesThroughTheHook) {
  writeFile("coded.png", encode(pngBytes(Color4B(0, 0, 255, 255)), 0x5A));
  // Drops anything recorded while the fixture file was prepared, so the single entry expected
  // below belongs to addImage.
  g_hookThreads.clear();
  Texture2D* t = TextureCache::getInstance()->addImage("coded.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 16);
  EXPECT_EQ(t->getImage().at(3, 3)[2], 255);
  ASSERT_EQ(g_hookThreads.size(), 1u);
  EXPECT_EQ(g_hookThreads[0], std::this_thread::get_id());
}

TEST_F(TextureLoadTest, AsyncLoadDecodesOnTheLoaderThreadAndCallsBackOnTheMainThread) {
  writeFile("a.png", encode(pngBytes(Color4B(255, 0, 0, 255)), 0x5A));
  writeFile("b.png", encode(pngBytes(Color4B(0, 255, 0, 255)), 0x5A));
  runScene();
  g_hookThreads.clear();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> done;
  std::vector<std::thread::id> callbackThreads;
  TextureCache* cache = TextureCache::getInstance();
  for (const char* name : {"a.png", "b.png", "a.png", "missing.png"}) {
    // The name is copied into the callback, which runs after this loop has moved on.
    cache->addImageAsync(name, [&, name = std::string(name)](Texture2D* t) {
      callbackThreads.push_back(std::this_thread::get_id());
      done.push_back(name + (t != nullptr ? ":ok" : ":null"));
      if (t != nullptr) {
        EXPECT_EQ(t, TextureCache::getInstance()->getTextureForKey(name));
      }
    });
  }
  EXPECT_TRUE(done.empty()) << "never inside the request";
  // Give the loader time; callbacks still wait for a frame.
  for (int i = 0; i < 200 && cache->getPendingAsyncCount() > 0 && done.size() < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Waits at most 200 x 5 ms, one second, and steps a frame on every 20th turn, about every 100
    // ms.
    if (i % 20 == 19) step();
  }
  step();
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(std::count(done.begin(), done.end(), "a.png:ok"), 2) << "both requests of the same file answered";
  EXPECT_EQ(std::count(done.begin(), done.end(), "b.png:ok"), 1);
  EXPECT_EQ(std::count(done.begin(), done.end(), "missing.png:null"), 1) << "a failed load still completes";
  for (const auto& id : callbackThreads) EXPECT_EQ(id, main);
  // One decode each for a.png and b.png is the minimum; the missing file has no bytes to decode.
  ASSERT_GE(g_hookThreads.size(), 2u);
  for (const auto& id : g_hookThreads) EXPECT_NE(id, main) << "the hook ran on the loader thread";

  // Already cached: answered at the next frame, without reading again.
  g_hookThreads.clear();
  bool again = false;
  cache->addImageAsync("b.png", [&](Texture2D* t) { again = t != nullptr; });
  EXPECT_FALSE(again);
  step();
  EXPECT_TRUE(again);
  EXPECT_TRUE(g_hookThreads.empty());
}
