#pragma once

// Small song texts for the play tests: tiles of (start, duration, notes as id@appear).

#include <string>
#include <utility>
#include <vector>

struct TileDef {
    int start = 0;
    int duration = 480;
    std::vector<std::pair<int, int>> notes{{40, 0}};  // (note id, appear tick)
};

inline std::string songJson(const std::vector<TileDef>& tiles, int bpm = 60, int tickPerTile = 480) {
    std::string json = "{\"bpm\":" + std::to_string(bpm) + ",\"tickPerTile\":" + std::to_string(tickPerTile) +
                       ",\"tiles\":[";
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i) json += ",";
        json += "{\"start\":" + std::to_string(tiles[i].start) + ",\"duration\":" + std::to_string(tiles[i].duration) +
                ",\"notes\":[";
        for (size_t n = 0; n < tiles[i].notes.size(); ++n) {
            if (n) json += ",";
            json += "{\"id\":" + std::to_string(tiles[i].notes[n].first) +
                    ",\"appear\":" + std::to_string(tiles[i].notes[n].second) + "}";
        }
        json += "]}";
    }
    return json + "]}";
}

// n short tiles one after another.
inline std::vector<TileDef> shortTiles(int n, int tickPerTile = 480) {
    std::vector<TileDef> tiles;
    for (int i = 0; i < n; ++i) tiles.push_back({i * tickPerTile, tickPerTile, {{40 + i % 20, 0}}});
    return tiles;
}
