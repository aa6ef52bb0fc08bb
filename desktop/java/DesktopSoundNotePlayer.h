#pragma once

#include <functional>
#include <string>

namespace engine {
class InProcessJava;
}

// The desktop stand-in for the app's SoundNotePlayer: loads the 88 note samples "notes/0.mp3" to
// "notes/87.mp3" into the audio player a few per frame, then reports onPreloadCompleted once.
class DesktopSoundNotePlayer {
public:
    using Loader = std::function<bool(const std::string& file)>;

    explicit DesktopSoundNotePlayer(Loader loader);
    ~DesktopSoundNotePlayer();
    DesktopSoundNotePlayer(const DesktopSoundNotePlayer&) = delete;
    DesktopSoundNotePlayer& operator=(const DesktopSoundNotePlayer&) = delete;

    void registerMethods(engine::InProcessJava& java);
    // Starts loading unless it has started already.
    void startPreload();

    bool isCompleted() const { return m_completed; }
    int getFailedCount() const { return m_failed; }

    static constexpr int kNoteCount = 88;

private:
    void loadSome(float dt);

    Loader m_loader;
    int m_next = 0;
    int m_failed = 0;
    bool m_started = false;
    bool m_completed = false;
};
