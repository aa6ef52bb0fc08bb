/*
 * Makes autoreleased queue entries, so whoever keeps one must retain it.
 */
#include "song/SoundWaitingForPlay.h"

SoundWaitingForPlay* SoundWaitingForPlay::create()
{
    auto* entry = new SoundWaitingForPlay();
    entry->autorelease();
    return entry;
}
