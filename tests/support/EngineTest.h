#pragma once

// Shared harness for tests that drive the real engine headless.
//
//   class MyTest : public EngineTest {};
//   TEST_F(MyTest, Something) {
//       auto* scene = runScene();            // a fresh Scene, already running after one frame
//       scene->addChild(node);
//       step(30);                            // 30 frames of 1/60 s on the manual clock
//       tap(360, 640);                       // touch down and up in design points
//   }
//
// Every test starts from a clean engine: a new Director with a 720 x 1280 headless backend and GLView
// (design 720 x 1280, show-all), an empty notification centre, a user-defaults store in a fresh
// temporary data directory (removed afterwards), the shared random generator seeded with 1, no recorded
// alerts, and the resource root at the generated assets (OMBRELUNE_ASSETS).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Types.h"

namespace engine {
class Scene;
}

namespace enginetest {

// Puts the engine singletons back to a first-start state with the given data directory.
void resetEngine(const std::string& dataDir);
// Tears the engine singletons down (the data directory is left alone).
void shutdownEngine();
// A new empty directory under the system's temporary folder.
std::string makeTempDir(const std::string& prefix = "ombrelune-test");
// rm -rf.
void removeTree(const std::string& path);

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    // True when some line contains `text`.
    bool contains(const std::string& text) const;

private:
    std::vector<std::string> _lines;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::HeadlessBackend* backend() const;
    // Runs `scene` (a new empty Scene when null) and steps one frame so that it is the running scene.
    engine::Scene* runScene(engine::Scene* scene = nullptr);
    void step(int frames = 1);
    void stepSeconds(double seconds);

    // Touches in design points (origin bottom-left).
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);
    void keyDown(int code);
    void keyUp(int code);

    std::string dataDir;
};

}  // namespace enginetest

using enginetest::EngineTest;
