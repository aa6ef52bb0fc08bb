#pragma once

#include <string>

#include "engine/base/Ref.h"

// Bridge to the app's Java SoundNotePlayer, which loads the 88 note samples into the audio
// player. Notes may sound only once it has reported the samples loaded.
class SoundNotePlayer : public engine::Ref {
public:
    static SoundNotePlayer* getInstance();
    // For tests that restart the engine.
    static void destroyInstance();

    bool getIsNotesPreloaded() const { return m_isNotesPreloaded; }
    void setIsNotesPreloaded(bool value) { m_isNotesPreloaded = value; }
    const std::string& getSoundNotePlayerJavaClassName() const { return m_javaClassName; }
    void setSoundNotePlayerJavaClassName(const std::string& name) { m_javaClassName = name; }

    // Asks the Java side to load the samples ("startPreload").
    void startPreload();
    // Stops every note sound ("stopAll"); only sent once the samples are loaded.
    void stopAll();

    // The Java report: marks the samples loaded and posts "preload" 0.5 s later.
    static void onPreloadCompleted();
    void onNotesPreloadCompleted();
    void onDelayPreloadCompleted(float dt);

private:
    SoundNotePlayer();

    bool m_isNotesPreloaded = false;
    std::string m_javaClassName;
};
