#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <vector>

class SongNoteData;

// One tile of a song: where it starts, how long it lasts, and the notes it plays.
class SongTileData : public engine::Ref {
public:
    static SongTileData* create();
    ~SongTileData() override;

    // The tile's notes in file order; the tile holds a reference to each.
    const std::vector<SongNoteData*>& getNoteList() const { return _notes; }
    void addNote(SongNoteData* note);
    void reserveNotes(std::size_t count) { _notes.reserve(count); }

    virtual int getNoteDataCount() const { return _noteDataCount; }
    virtual void setNoteDataCount(int count) { _noteDataCount = count; }
    virtual int getStartTick() const { return _startTick; }
    virtual void setStartTick(int ticks) { _startTick = ticks; }
    virtual int getDurationTick() const { return _durationTick; }
    virtual void setDurationTick(int ticks) { _durationTick = ticks; }
    // Height in standard tiles: DurationTick / the song's TickPerTile.
    virtual float getTileLength() const { return _tileLength; }
    virtual void setTileLength(float length) { _tileLength = length; }

    // Main-note mode (never switched on by the game, kept for the model's interface):
    // true when every main note is completed; a tile without main notes is complete.
    bool isMainCompleted() const;
    // The first note with that id whose main and completed flags match, or nullptr.
    SongNoteData* getNoteByNum(int noteId, bool main, bool completed) const;
    // DurationTick = the latest end (AppearTick + DurationTick) of the completed main notes, 0 if none.
    void calcDurationTickByMainNotes();

private:
    std::vector<SongNoteData*> _notes;
    int _noteDataCount = 0;
    int _startTick = 0;
    int _durationTick = 0;
    float _tileLength = 0.0f;
};
