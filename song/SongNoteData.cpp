/*
 * Makes autoreleased notes, so a caller that keeps one must retain it.
 */
#include "song/SongNoteData.h"

SongNoteData* SongNoteData::create()
{
    auto* note = new SongNoteData();
    note->autorelease();
    return note;
}
