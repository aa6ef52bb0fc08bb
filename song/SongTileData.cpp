/*
 * Holds a tile's notes and answers questions about them. addNote takes one reference and the
 * destructor gives one back per list entry, so a note added twice is also released twice. The
 * main-note methods go by flags that are set on the notes themselves.
 */
#include "song/SongTileData.h"

#include "song/SongNoteData.h"

#include <algorithm>

SongTileData* SongTileData::create()
{
    auto* tile = new SongTileData();
    tile->autorelease();
    return tile;
}

SongTileData::~SongTileData()
{
    for (auto* note : _notes)
        note->release();
}

void SongTileData::addNote(SongNoteData* note)
{
    if (note == nullptr)
        return;
    note->retain();
    _notes.push_back(note);
}

bool SongTileData::isMainCompleted() const
{
    return std::all_of(_notes.begin(), _notes.end(),
                       [](const SongNoteData* n) { return !n->getIsMainNote() || n->getIsMainCompleted(); });
}

SongNoteData* SongTileData::getNoteByNum(int noteId, bool main, bool completed) const
{
    for (auto* note : _notes)
        if (note->getNoteID() == noteId && note->getIsMainNote() == main && note->getIsMainCompleted() == completed)
            return note;
    return nullptr;
}

void SongTileData::calcDurationTickByMainNotes()
{
    int longest = 0;
    // Notes spanning 0 + 120 and 60 + 90 ticks give 150: the latest end counts, not the longest
    // note.
    for (const auto* note : _notes)
        if (note->getIsMainNote() && note->getIsMainCompleted())
            longest = std::max(longest, note->getAppearTick() + note->getDurationTick());
    _durationTick = longest;
}
