#pragma once

// How a song is opened for play.
enum SONG_UNLOCK_TYPE : int {
    SONG_UNLOCK_TYPE_FREE = 0,
    SONG_UNLOCK_TYPE_STARS = 1, // open while the player's total stars reach UnlockVal
    SONG_UNLOCK_TYPE_DIAMOND = 2, // bought once for UnlockVal diamonds
    SONG_UNLOCK_TYPE_VIDEO = 3, // a rewarded video, or UnlockVal diamonds when no video is at hand
};

// Star thresholds as fractions of a song's tile count: three stars for one pass, five for two.
// The odd thirds are the exact stored figures; 1/3 would move the boundaries of long songs.
inline constexpr float tilesStarFactor[6] = {0.0f, 0.333333f, 0.666666f, 1.0f, 1.5f, 2.0f};
inline constexpr int kMaxSongStars = 5;
