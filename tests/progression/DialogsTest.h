#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "desktop/java/DesktopJavaSide.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Node;
class RecordingAudioBackend;
}  // namespace engine
class MySprite;

// A headless engine with the game's sheets, the shipped song catalogue, a recording sound device and
// the desktop program's Java side with its simulated ad network (rewarded videos load 1 s after they
// are asked for and play for 2 s). The results, revive and rate singletons start fresh in every test;
// the date the rate prompt sees is `today` (changeable).
class DialogsTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the Java side; tests that need other ad timings call it again first thing.
    void startJavaSide(const DesktopJavaOptions& options = DesktopJavaOptions());
    DesktopJavaSide& javaSide() { return *side; }
    // Asks for a rewarded video and waits until the network reports it loaded.
    void loadRewardedVideo();
    // Lets the video on screen finish (watched) or skips it.
    void finishVideo();
    void skipVideo();
    bool adShowing() const;

    // Taps the middle of a node (world coordinates of its content centre).
    void tapNode(const engine::Node* node);
    // Sound files started since the last call.
    std::vector<std::string> takeSounds();
    int javaCallCount(const std::string& method) const;
    // Steps one frame and tells whether the play scene now runs.
    bool playSceneRunning();

    static constexpr int framesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    std::unique_ptr<DesktopJavaSide> side;
    engine::RecordingAudioBackend* audio = nullptr;
    std::time_t today = 0;
};
