#pragma once

#include <vector>

#include "engine/render/Sprite.h"

class SongNoteData;

// The marker of one note time inside a long tile; a chord shares one marker.
class TileNoteNode : public engine::Sprite {
public:
    static TileNoteNode* create();

    virtual int getAppearTick() const { return _appearTick; }
    virtual void setAppearTick(int tick) { _appearTick = tick; }
    const std::vector<SongNoteData*>& getNotes() const { return _notes; }
    void addNote(SongNoteData* note) { _notes.push_back(note); }

private:
    int _appearTick = 0;
    std::vector<SongNoteData*> _notes; // not owned: the song keeps its notes
};
