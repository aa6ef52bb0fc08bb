#pragma once

#include <string>

// Note numbers are piano keys (0 = lowest A ... 87 = highest C) and also the sample numbers of
// "notes/%d.mp3"; 88 "empty" and 89 "mute" are the two entries that never sound.
constexpr int kNoteNameCount = 90;
constexpr int kPianoKeyCount = 88;
constexpr int kNoteIdEmpty = 88;
constexpr int kNoteIdMute = 89;

// The name of a note number ("A-2", "#f4", "c5", ...), or "" outside 0..89.
const char* getNoteName(int noteId);
// The inverse lookup; -1 for an unknown name.
int getNoteIdByName(const std::string& name);
