#pragma once

#include <memory>

#include "desktop/java/DesktopJavaOptions.h"
#include "engine/java/InProcessJava.h"

class DesktopAdNetwork;
class DesktopSoundNotePlayer;

// The desktop program's implementation of the app's Java classes, on an in-process Java side:
// FunctionLibrary, the ad libraries (a simulated network), the consent library, the note-sample
// loader and the engine's helper. install() makes it the engine's Java bridge and registers the
// game's native callbacks so that it can call them; every call it receives is recorded.
class DesktopJavaSide {
public:
    explicit DesktopJavaSide(const DesktopJavaOptions& options = DesktopJavaOptions());
    ~DesktopJavaSide();
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    // Also starts loading the note samples, as the app does when it starts.
    void install();

    engine::InProcessJava& getJava() { return m_java; }
    DesktopAdNetwork& getAds() { return *m_ads; }
    DesktopSoundNotePlayer& getNotes() { return *m_notes; }

private:
    engine::InProcessJava m_java;
    std::unique_ptr<DesktopAdNetwork> m_ads;
    std::unique_ptr<DesktopSoundNotePlayer> m_notes;
    bool m_installed = false;
};
