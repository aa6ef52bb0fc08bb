// Song-file loader on arbitrary bytes, plain and through the codec as encrypted songs are.
// A load either fails and leaves the song untouched, or yields a consistent model.
#include "song/SongData.h"
#include "song/SongNoteData.h"
#include "song/SongTileData.h"
#include "song/TavoCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkLoad(const std::string& text)
{
    auto* song = new SongData();
    if (song->loadFromJson(text)) {
        if (song->getTilesCount() != static_cast<int>(song->getTileList().size()))
            __builtin_trap();
        int minScore = 0;
        for (const auto* tile : song->getTileList()) {
            if (tile->getNoteList().empty() || tile->getNoteDataCount() != static_cast<int>(tile->getNoteList().size()))
                __builtin_trap();
            ++minScore;
        }
        if (song->getMaxScore() < minScore || (song->getTickPerTile() <= 0 && song->getTilesCount() > 0))
            __builtin_trap();
        // Loading again replaces the tiles rather than appending them.
        const int count = song->getTilesCount();
        if (!song->loadFromJson(text) || song->getTilesCount() != count)
            __builtin_trap();
        // The writer's output must load back to the same tiles.
        auto* copy = new SongData();
        if (!copy->loadFromJson(song->toJson()) || copy->getTilesCount() != count)
            __builtin_trap();
        copy->release();
    } else if (song->getTilesCount() != 0 || !song->getTileList().empty() || song->getMaxScore() != 0) {
        __builtin_trap();
    }
    song->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkLoad(text);
    checkLoad(tavoParseData(text));
    return 0;
}
