/*
 * Lets a driver client see and hear the game: one command saves the running scene as a picture,
 * the other lists the sound effects started. Both fail with an error text when there is nothing to
 * work on.
 */
#include "desktop/MediaCommands.h"

#include "desktop/AutomationDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/base/JsonWriter.h"

void registerMediaCommands(AutomationDriver& driver) {
  driver.registerCommand("screenshot", [](const DriverArgs& args, engine::JsonWriter& reply, std::string& error) {
    const std::string path = args.getString("path");
    if (path.empty()) {
      error = "screenshot needs a \"path\"";
      return false;
    }
    engine::Image image;
    if (!engine::captureRunningScene(image)) {
      error = "nothing to draw";
      return false;
    }
    if (!engine::savePng(image, path)) {
      error = "cannot write " + path;
      return false;
    }
    reply.field("path", path);
    reply.field("width", image.width);
    reply.field("height", image.height);
    return true;
  });
  driver.registerCommand("audio", [](const DriverArgs&, engine::JsonWriter& reply, std::string& error) {
    // The cast succeeds only with the recording backend; with a window and a sound device another
    // backend is set, and the command fails.
    auto* recorder = dynamic_cast<engine::RecordingAudioBackend*>(engine::AudioEngine::getBackend());
    if (recorder == nullptr) {
      error = "sound goes to a device; nothing is recorded";
      return false;
    }
    reply.key("effects").startArray();
    for (const auto& started : recorder->takeStarted()) {
      reply.startObject();
      reply.field("file", started.file);
      reply.field("frame", started.frame);
      // Written only for looping effects, so a missing field means false.
      if (started.loop) reply.field("loop", true);
      reply.endObject();
    }
    reply.endArray();
    return true;
  });
}
