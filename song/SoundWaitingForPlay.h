#pragma once

#include "engine/base/Ref.h"

class SongNoteData;

// One note waiting in the catalogue's queue of delayed notes.
class SoundWaitingForPlay : public engine::Ref {
public:
    static SoundWaitingForPlay* create();

    // Seconds left before the note sounds.
    virtual float getWaitingTime() const { return _waitingTime; }
    virtual void setWaitingTime(float seconds) { _waitingTime = seconds; }
    // Not owned: songs keep their notes for the whole process.
    virtual SongNoteData* getPlayingNote() const { return _playingNote; }
    virtual void setPlayingNote(SongNoteData* note) { _playingNote = note; }

private:
    float _waitingTime = 0.0f;
    SongNoteData* _playingNote = nullptr;
};
