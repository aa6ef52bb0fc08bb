#pragma once

#include "engine/base/Ref.h"

// One piano note of a tile; it sounds AppearTick ticks after the tile is touched.
class SongNoteData : public engine::Ref {
public:
    static SongNoteData* create();

    virtual int getNoteID() const { return _noteID; }
    virtual void setNoteID(int id) { _noteID = id; }
    virtual int getDurationTick() const { return _durationTick; }
    virtual void setDurationTick(int ticks) { _durationTick = ticks; }
    virtual int getAppearTick() const { return _appearTick; }
    virtual void setAppearTick(int ticks) { _appearTick = ticks; }
    // 1.0 for the notes the file marks "main", else 0.0.
    virtual float getVolume() const { return _volume; }
    virtual void setVolume(float volume) { _volume = volume; }
    virtual bool getIsMainNote() const { return _isMainNote; }
    virtual void setIsMainNote(bool main) { _isMainNote = main; }
    virtual bool getIsMainCompleted() const { return _isMainCompleted; }
    virtual void setIsMainCompleted(bool completed) { _isMainCompleted = completed; }

private:
    int _noteID = 0;
    int _durationTick = 0;
    int _appearTick = 0;
    float _volume = 0.0f;
    bool _isMainNote = false;
    bool _isMainCompleted = false;
};
