// Loading a long song: the model built from the file's text against a bare RapidJSON parse of the
// same text. The load must stay within twice the parse; "load_over_parse" reports the ratio.
#include "song/SongData.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// 5,000 tiles with 15,000 notes: mostly one to four notes a tile, some long tiles.
std::string makeSongText()
{
    std::mt19937 rng(2024);
    std::string text = "{\"bpm\":132,\"tickPerTile\":480,\"tiles\":[";
    int start = 0;
    int notesLeft = 15000;
    for (int i = 0; i < 5000; ++i) {
        const int tilesLeft = 5000 - i;
        int notes = 1 + static_cast<int>(rng() % 5);
        notes = std::max(1, std::min(notes, notesLeft - (tilesLeft - 1)));
        if (i == 4999)
            notes = notesLeft;
        notesLeft -= notes;
        const int duration = rng() % 8 == 0 ? 960 : 480;
        if (i > 0)
            text += ',';
        text += "{\"start\":" + std::to_string(start) + ",\"duration\":" + std::to_string(duration) + ",\"notes\":[";
        for (int n = 0; n < notes; ++n) {
            if (n > 0)
                text += ',';
            text += "{\"id\":" + std::to_string(30 + rng() % 40) + ",\"appear\":" + std::to_string(n * duration / notes);
            if (n == 0)
                text += ",\"main\":true";
            text += '}';
        }
        text += "]}";
        start += duration;
    }
    text += "]}";
    return text;
}

// The song is written to a file and read back, as the game reads it.
const std::string& songText()
{
    static const std::string text = [] {
        const std::string path = "/tmp/ombrelune_bench_song.json";
        {
            std::ofstream out(path, std::ios::binary);
            out << makeSongText();
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::remove(path.c_str());
        return buffer.str();
    }();
    return text;
}

void BM_SongBareParse(benchmark::State& state)
{
    const std::string& text = songText();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SongBareParse)->Unit(benchmark::kMillisecond);

void BM_SongLoad(benchmark::State& state)
{
    const std::string& text = songText();
    for (auto _ : state) {
        auto* song = new SongData();
        benchmark::DoNotOptimize(song->loadFromJson(text));
        state.PauseTiming();
        song->release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SongLoad)->Unit(benchmark::kMillisecond);

// Both in turn within one loop, so machine noise hits them alike.
void BM_SongLoadVsParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = songText();
    Clock::duration parse{};
    Clock::duration load{};
    int tiles = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsObject());
        }
        const auto t1 = Clock::now();
        auto* song = new SongData();
        benchmark::DoNotOptimize(song->loadFromJson(text));
        const auto t2 = Clock::now();
        tiles = song->getTilesCount();
        song->release(); // freeing the model is not part of loading it
        load += t2 - t1;
        parse += t1 - t0;
    }
    state.counters["load_over_parse"] = static_cast<double>(load.count()) / static_cast<double>(parse.count());
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_SongLoadVsParse)->Unit(benchmark::kMillisecond);

} // namespace
