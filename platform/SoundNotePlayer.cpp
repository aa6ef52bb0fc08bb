/*
 * Sends preload and stop requests to the Java player and handles its report that the samples are
 * loaded. The report sets m_isNotesPreloaded at once, which opens stopAll(), and starts a one-shot
 * timer whose end tells the rest of the game through a notification.
 */
#include "platform/SoundNotePlayer.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/NotificationCenter.h"
#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

namespace {

const char kPreloadDelayKey[] = "notes_preload_delay";
constexpr float kPreloadDelay = 0.5f;

SoundNotePlayer* g_instance = nullptr;

}  // namespace

SoundNotePlayer* SoundNotePlayer::getInstance()
{
    if (!g_instance)
        g_instance = new SoundNotePlayer();
    return g_instance;
}

void SoundNotePlayer::destroyInstance()
{
    // The timer's lambda holds the raw instance pointer, so it must be removed before the release
    // below can destroy the object.
    if (g_instance && engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kPreloadDelayKey, g_instance);
    if (g_instance)
        g_instance->release();
    g_instance = nullptr;
}

SoundNotePlayer::SoundNotePlayer() : m_javaClassName(java_classes::kSoundNotePlayer) {}

void SoundNotePlayer::startPreload()
{
    java_call::callVoid(m_javaClassName, "startPreload", java_sig::kVoidVoid);
}

void SoundNotePlayer::stopAll()
{
    if (m_isNotesPreloaded)
        java_call::callVoid(m_javaClassName, "stopAll", java_sig::kVoidVoid);
}

void SoundNotePlayer::onPreloadCompleted()
{
    getInstance()->onNotesPreloadCompleted();
}

void SoundNotePlayer::onNotesPreloadCompleted()
{
    // Set before the delay, so stopAll() already works during the 0.5 s in which "preload" has not
    // been posted.
    m_isNotesPreloaded = true;
    // Repeat count 0 with a delay makes a single call after kPreloadDelay.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onDelayPreloadCompleted(dt); }, this,
                                                              0.0f, 0, kPreloadDelay, false, kPreloadDelayKey);
}

void SoundNotePlayer::onDelayPreloadCompleted(float)
{
    engine::Director::getInstance()->getScheduler()->unschedule(kPreloadDelayKey, this);
    engine::NotificationCenter::getInstance()->postNotification("preload");
}
