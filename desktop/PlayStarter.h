#pragma once

// Starts a run of the song with that id (0: the first song of the catalogue) once the resources it
// needs are loaded: the play screens' sprite sheets, the catalogue and the song file. False, with a
// log line, when there is no such song or its file does not load.
bool startPlayOfSong(int id);
