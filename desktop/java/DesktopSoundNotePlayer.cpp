/*
 * Loads the numbered note samples in small batches from a scheduler timer, then tells the game
 * that the preload is over. startPreload() starts the timer, and loadSome() moves a shared index
 * forward until it reaches the end and stops the timer itself.
 */
#include "desktop/java/DesktopSoundNotePlayer.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/java/InProcessJava.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"

namespace {

const char kLoadKey[] = "desktop_note_preload";
// Spread over frames so that the loading screen keeps drawing while the samples decode.
constexpr int kNotesPerFrame = 8;

}  // namespace

DesktopSoundNotePlayer::DesktopSoundNotePlayer(Loader loader) : m_loader(std::move(loader)) {}

// The timer captures this, so it must not outlive the object.
DesktopSoundNotePlayer::~DesktopSoundNotePlayer()
{
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kLoadKey, this);
}

void DesktopSoundNotePlayer::registerMethods(engine::InProcessJava& java)
{
    java.registerStatic(java_classes::kSoundNotePlayer, "startPreload", java_sig::kVoidVoid, [this](const engine::JavaArgs&) {
        startPreload();
        return engine::JavaValue();
    });
    java.registerStatic(java_classes::kSoundNotePlayer, "stopAll", java_sig::kVoidVoid, [](const engine::JavaArgs&) {
        engine::AudioEngine::stopAll();
        return engine::JavaValue();
    });
}

// Runs once per object: later calls do nothing, even after the loading has ended.
void DesktopSoundNotePlayer::startPreload()
{
    if (m_started)
        return;
    m_started = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { loadSome(dt); }, this, 0.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kLoadKey);
}

// m_next carries the position from frame to frame. If kNoteCount were 20, three calls would load
// 8, 8 and 4 samples, and the third would also report completion.
void DesktopSoundNotePlayer::loadSome(float)
{
    for (int i = 0; i < kNotesPerFrame && m_next < kNoteCount; ++i, ++m_next) {
        char file[32];
        std::snprintf(file, sizeof file, "notes/%d.mp3", m_next);
        // A failed sample is counted and passed over, not tried again, so the index still reaches
        // the end.
        if (!m_loader || !m_loader(file))
            ++m_failed;
    }
    if (m_next < kNoteCount)
        return;
    // Stopped before the report, so that completion is reported once.
    engine::Director::getInstance()->getScheduler()->unschedule(kLoadKey, this);
    m_completed = true;
    if (m_failed > 0)
        engine::log("desktop notes: %d of %d samples could not be loaded", m_failed, kNoteCount);
    // Reported even when some samples are missing: the game then plays what it has, silence for the rest.
    JavaNatives::SoundNotePlayer_onPreloadCompleted();
}
