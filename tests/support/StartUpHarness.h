#pragma once

// A headless engine set up as a first start of the game: the picture decoder registered, the
// start-up singletons (catalogue, preload list, sign-in record, consent, ads, platform facade)
// fresh, an in-process Java side that answers the device's country and records every call, a
// recording audio backend, and a fixed local date.
//
//   class MyTest : public StartUpTest {};
//   TEST_F(MyTest, Something) {
//       setCountry("de");
//       runScene(LoadingScene::create());
//       stepUntil([] { return ...; });
//   }

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/java/InProcessJava.h"
#include "tests/support/EngineTest.h"

namespace enginetest {

class StartUpTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The two-letter code the Java side reports as the device's country.
    void setCountry(const std::string& code);
    // "method" of each call to that Java class since the last take, in order.
    std::vector<std::string> takeCallsTo(const std::string& classPath);
    // A catalogue of `songs` entries, laid over the shipped one; the entries reuse shipped song files.
    void useCatalogueOf(int songs);
    // A file under a resource folder searched before the shipped assets.
    void overrideResource(const std::string& relativePath, const std::string& bytes);
    // Noon local time of that date; also what "now" is for the game's calendar.
    static std::time_t localNoon(int year, int month, int day);
    void setToday(int year, int month, int day);

    // One frame, after the texture loader has finished what was asked of it: background loads then
    // complete on the frame after their request, however fast the machine decodes.
    void stepLoading();
    // Steps until `done` holds or `maxFrames` frames have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 3000);

    engine::RecordingAudioBackend* audio() const { return _audio; }

    engine::InProcessJava java;

private:
    void resetSingletons();

    engine::RecordingAudioBackend* _audio = nullptr;
    std::string _overrideDir;
};

}  // namespace enginetest

using enginetest::StartUpTest;
