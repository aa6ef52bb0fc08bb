#pragma once

class AutomationDriver;
class Autoplay;

// {"cmd":"autoplay","on":true|false,"miss_at":N,"wrong_at":N} switches the autoplay player and its
// deliberate faults; {"cmd":"game"} reports the running run (score, tiles, started) and the last
// finished one; {"cmd":"play","id":N} starts a run of a song.
void registerGameplayCommands(AutomationDriver& driver, Autoplay& autoplay);
