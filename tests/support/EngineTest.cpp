/*
 * Builds and tears down the engine's singletons around each test and forwards time, touches and
 * keys to the headless backend. SetUp makes a temporary data directory and passes it to
 * resetEngine, which shuts down whatever is left before creating a new Director, backend and view.
 * The input and stepping helpers reach that backend through the Director, so they work only
 * between SetUp and TearDown.
 */
#include "tests/support/EngineTest.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/label/BitmapFont.h"
#include "engine/platform/Alert.h"
#include "engine/platform/GLView.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace enginetest {

using namespace engine;

void shutdownEngine() {
    // Media caches first: the texture loader thread reads through FileUtils until it is stopped,
    // and a pending load of one test must never call back into the next.
    TextureCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    BitmapFont::clearCache();
    SkeletonAnimation::removeAll();
    AudioEngine::end();
    Director::destroyInstance();
    // The pool is emptied after the Director goes, so objects autoreleased during its destruction
    // are released here too.
    AutoreleasePool::getInstance()->clear();
    NotificationCenter::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    clearRecordedAlerts();
}

void resetEngine(const std::string& dataDir) {
    // Shutting down first makes the getInstance() calls below create new objects instead of
    // returning used ones.
    shutdownEngine();
    FileUtils* files = FileUtils::getInstance();
    const char* assets = std::getenv("OMBRELUNE_ASSETS");
    // An unset or empty variable falls back to the path compiled into the tests.
    files->setResourceRoot(assets && *assets ? assets : OMBRELUNE_ASSETS_DIR);
    files->setWritablePath(dataDir);
    seedRandom(1);
    Director* director = Director::getInstance();
    director->setBackend(std::make_unique<HeadlessBackend>(Size(720, 1280)));
    GLView* view = GLView::createWithRect("test", Rect(0, 0, 720, 1280));
    // View and design size are equal, so the scale is 1 and design points match view points.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    director->setGLView(view);
}

std::string makeTempDir(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy
    // of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return "";
    return buf.data();
}

void removeTree(const std::string& path) {
    // makeTempDir returns an empty path on failure. In the walk below, FTW_DEPTH visits contents
    // before their directory, which remove() could not delete while full, and FTW_PHYS deletes
    // symbolic links without following them.
    if (path.empty()) return;
    ::nftw(
        path.c_str(),
        [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

LogCapture::LogCapture() {
    // The callback holds this object's address, so the destructor has to unregister it before
    // _lines goes away.
    setLogCapture([this](const std::string& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { setLogCapture(nullptr); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : _lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void EngineTest::SetUp() {
    dataDir = makeTempDir();
    // A fatal failure here skips the test body but still runs TearDown, where removeTree ignores
    // the empty path.
    ASSERT_FALSE(dataDir.empty()) << "cannot create a temporary data directory";
    resetEngine(dataDir);
}

void EngineTest::TearDown() {
    // The engine goes down before its data directory is deleted, because the user defaults live
    // there.
    shutdownEngine();
    removeTree(dataDir);
}

HeadlessBackend* EngineTest::backend() const {
    // The unchecked cast relies on resetEngine having installed a HeadlessBackend; a test must not
    // swap in another kind.
    return static_cast<HeadlessBackend*>(Director::getInstance()->getBackend());
}

Scene* EngineTest::runScene(Scene* scene) {
    if (!scene) scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    step(1);
    return scene;
}

void EngineTest::step(int frames) { backend()->stepFrames(frames); }
void EngineTest::stepSeconds(double seconds) { backend()->stepSeconds(seconds); }

void EngineTest::touchDown(float x, float y, int id) {
    backend()->touchAtDesign(EventTouch::EventCode::BEGAN, id, Vec2(x, y));
}
void EngineTest::touchMove(float x, float y, int id) {
    backend()->touchAtDesign(EventTouch::EventCode::MOVED, id, Vec2(x, y));
}
void EngineTest::touchUp(float x, float y, int id) {
    backend()->touchAtDesign(EventTouch::EventCode::ENDED, id, Vec2(x, y));
}
void EngineTest::touchCancel(float x, float y, int id) {
    backend()->touchAtDesign(EventTouch::EventCode::CANCELLED, id, Vec2(x, y));
}
void EngineTest::tap(float x, float y, int id) { backend()->tapAtDesign(Vec2(x, y), id); }
void EngineTest::keyDown(int code) { backend()->key(code, true); }
void EngineTest::keyUp(int code) { backend()->key(code, false); }

}  // namespace enginetest
