/*
 * Builds a song's tiles and notes from JSON, writes the song back as JSON, and works out stars and
 * lock state. loadFromJson checks and builds everything in local storage and changes the members
 * only when nothing can fail any more. The tile count it commits is the base of the star
 * thresholds; tiles without notes are not kept, so they add neither to that count nor to the
 * maximum score. Stars compare tiles played with the count, while lock and availability combine
 * the unlock type and value with the catalogue's star total or the stored lock flag.
 */
#include "song/SongData.h"

#include "i18n/MultiLanguageName.h"
#include "song/SongDataManager.h"
#include "song/SongNoteData.h"
#include "song/SongTileData.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

// Tiles built before the load commits; released again when the load fails half-way.
struct PendingTiles {
    // Holds the creating reference of each tile, which passes to the song when the vectors are
    // swapped.
    std::vector<SongTileData*> tiles;
    ~PendingTiles()
    {
        for (auto* t : tiles)
            t->release();
    }
};

// Returns false so that a check can record its reason and leave in one statement; a null error
// just drops the reason.
bool fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

// Finds several keys in one pass over an object; the first occurrence of a key wins, as with
// FindMember. A long song has tens of thousands of small objects, so one pass each matters.
template <std::size_t N>
void collectMembers(const rapidjson::Value& object, const std::string_view (&keys)[N], const rapidjson::Value* (&found)[N])
{
    // Callers pass uninitialised arrays, so the slots are cleared first and a key that is absent
    // stays null. The pointers lead into the parsed document and are valid only as long as it
    // lives.
    for (auto& slot : found)
        slot = nullptr;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        const std::string_view name(it->name.GetString(), it->name.GetStringLength());
        for (std::size_t i = 0; i < N; ++i) {
            if (found[i] == nullptr && name == keys[i]) {
                found[i] = &it->value;
                break;
            }
        }
    }
}

// A missing integer key reads as 0; one of another type makes the file malformed.
bool readInt(const rapidjson::Value* value, int& out)
{
    if (value == nullptr) {
        out = 0;
        return true;
    }
    // IsInt also refuses fractions and numbers outside the int range, so 1.5 or 3000000000 makes
    // the file malformed.
    if (!value->IsInt())
        return false;
    out = value->GetInt();
    return true;
}

int tileScore(float length)
{
    if (length < 1.5f)
        return 1;
    // Lengths far beyond any real tile would overflow the int; they only come from broken files.
    const double score = std::ceil(static_cast<double>(length)) + 1.0;
    return score >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(score);
}

} // namespace

SongData* SongData::create()
{
    auto* song = new SongData();
    // The pool owns the new song, so a caller that wants to keep it must retain it.
    song->autorelease();
    return song;
}

SongData::SongData() : BaseDataModel(DATA_MODEL_TYPE_SONG) {}

SongData::~SongData()
{
    releaseTiles();
    if (_songLanguage)
        _songLanguage->release();
    if (_authorName)
        _authorName->release();
}

void SongData::releaseTiles()
{
    for (auto* tile : _tiles)
        tile->release();
    _tiles.clear();
}

void SongData::setSongLanguage(MultiLanguageName* name)
{
    // Retained before the old name is released: when both are the same object, releasing first
    // could destroy it.
    if (name)
        name->retain();
    if (_songLanguage)
        _songLanguage->release();
    _songLanguage = name;
}

void SongData::setAuthorName(MultiLanguageName* name)
{
    if (name)
        name->retain();
    if (_authorName)
        _authorName->release();
    _authorName = name;
}

SongTileData* SongData::getTileAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_tiles.size()))
        return nullptr;
    return _tiles[static_cast<std::size_t>(index)];
}

// Works in two phases: all parsing and checking fills locals, then the block after the tile loop
// commits them. An early return therefore leaves the members alone, and PendingTiles frees what
// was built.
bool SongData::loadFromJson(const std::string& json, std::string* error)
{
    rapidjson::Document doc;
    // Iterative parsing keeps a deeply nested (broken) file from exhausting the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError())
        return fail(error, "not valid JSON");
    if (!doc.IsObject())
        return fail(error, "root is not an object");
    const rapidjson::Value& root = doc;

    static constexpr std::string_view kSongKeys[] = {"bpm", "tickPerTile", "tiles"};
    const rapidjson::Value* songFields[3];
    collectMembers(root, kSongKeys, songFields);
    float bpm = 0.0f;
    if (const rapidjson::Value* value = songFields[0]) {
        if (!value->IsNumber())
            return fail(error, "\"bpm\" is not a number");
        // Clamped first: a double beyond float range has no float value to convert to.
        const double clamped = std::fmax(-static_cast<double>(FLT_MAX), std::fmin(value->GetDouble(), FLT_MAX));
        // The tempo is kept whole, so 128.7 becomes 128. A missing "bpm" stays 0, which toJson
        // replaces with its default.
        bpm = std::trunc(static_cast<float>(clamped));
    }
    int tickPerTile = 0;
    if (!readInt(songFields[1], tickPerTile))
        return fail(error, "\"tickPerTile\" is not an integer");
    const rapidjson::Value* tiles = songFields[2];
    if (tiles && !tiles->IsArray())
        return fail(error, "\"tiles\" is not an array");
    // Tile lengths divide by it; a song without a tick unit cannot be laid out.
    if (tickPerTile <= 0 && tiles && !tiles->Empty())
        return fail(error, "\"tickPerTile\" is not positive");

    static constexpr std::string_view kTileKeys[] = {"start", "duration", "notes"};
    static constexpr std::string_view kNoteKeys[] = {"id", "appear", "main"};
    PendingTiles pending;
    // Summed in a wider type, so many large tile scores cannot overflow before the total is capped
    // at the end.
    long long maxScore = 0;
    if (tiles) {
        pending.tiles.reserve(tiles->Size());
        for (const auto& tileValue : tiles->GetArray()) {
            if (!tileValue.IsObject())
                return fail(error, "a tile is not an object");
            const rapidjson::Value* tileFields[3];
            collectMembers(tileValue, kTileKeys, tileFields);
            int start = 0;
            int duration = 0;
            if (!readInt(tileFields[0], start) || !readInt(tileFields[1], duration))
                return fail(error, "a tile's \"start\" or \"duration\" is not an integer");
            const rapidjson::Value* notes = tileFields[2];
            if (notes && !notes->IsArray())
                return fail(error, "a tile's \"notes\" is not an array");
            // A tile without notes is skipped only after its start and duration were checked, so a
            // bad value there still fails the load.
            if (notes == nullptr || notes->Empty())
                continue;

            auto* tile = new SongTileData();
            // Handed over at once, so that a failure in one of its notes releases this tile too.
            pending.tiles.push_back(tile);
            tile->setStartTick(start);
            tile->setDurationTick(duration);
            // Both sides are converted first, as an integer division would lose the fraction: 720
            // ticks at 480 per tile is 1.5, which scores 3.
            tile->setTileLength(static_cast<float>(duration) / static_cast<float>(tickPerTile));
            tile->setNoteDataCount(static_cast<int>(notes->Size()));
            tile->reserveNotes(notes->Size());
            for (const auto& noteValue : notes->GetArray()) {
                if (!noteValue.IsObject())
                    return fail(error, "a note is not an object");
                const rapidjson::Value* noteFields[3];
                collectMembers(noteValue, kNoteKeys, noteFields);
                int id = 0;
                int appear = 0;
                if (!readInt(noteFields[0], id) || !readInt(noteFields[1], appear))
                    return fail(error, "a note's \"id\" or \"appear\" is not an integer");
                auto* note = new SongNoteData();
                note->setNoteID(id);
                note->setAppearTick(appear);
                // Unlike the integer keys, "main" cannot fail the load: anything but true, a
                // missing key included, gives volume 0.
                note->setVolume(noteFields[2] && noteFields[2]->IsTrue() ? 1.0f : 0.0f);
                tile->addNote(note);
                // Gives up the creating reference; from here the note lives through the tile.
                note->release();
            }
            maxScore += tileScore(tile->getTileLength());
        }
    }

    // The old tiles must be released and cleared before the swap. That leaves the pending list
    // empty, so its destructor has nothing to release and the new tiles keep their references.
    releaseTiles();
    _tiles.swap(pending.tiles);
    _beatsPerMinute = bpm;
    _tickPerTile = tickPerTile;
    _tilesCount = static_cast<int>(_tiles.size());
    _maxScore = maxScore > INT_MAX ? INT_MAX : static_cast<int>(maxScore);
    return true;
}

std::string SongData::toJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("bpm");
    // A song without a tempo is written with the default tempo.
    const float bpm = _beatsPerMinute == 0.0f ? 90.0f : _beatsPerMinute;
    // Below this bound the value fits a 64-bit integer with room to spare; the cast drops a
    // fraction set through setBeatsPerMinute.
    if (std::fabs(bpm) < 1e15f)
        writer.Int64(static_cast<long long>(bpm));
    else
        writer.Double(static_cast<double>(bpm)); // still whole, but past what an integer holds
    writer.Key("tickPerTile");
    writer.Int(_tickPerTile);
    writer.Key("author");
    const std::string author = getAuthor();
    writer.String(author.c_str(), static_cast<rapidjson::SizeType>(author.size()));
    writer.Key("tiles");
    writer.StartArray();
    for (const auto* tile : _tiles) {
        writer.StartObject();
        writer.Key("start");
        writer.Int(tile->getStartTick());
        writer.Key("duration");
        writer.Int(tile->getDurationTick());
        writer.Key("notes");
        writer.StartArray();
        for (const auto* note : tile->getNoteList()) {
            writer.StartObject();
            writer.Key("id");
            writer.Int(note->getNoteID());
            writer.Key("appear");
            writer.Int(note->getAppearTick());
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The factor table is indexed by star count and multiplied by the song's tile count. A song of 200
// tiles gives three stars at 200 played, four at 300 and five at 400.
int SongData::getStarCountByTiles(int tiles) const
{
    // With no tiles every threshold is 0, which would hand out five stars for nothing.
    if (tiles < 0 || _tilesCount <= 0)
        return 0;
    const float n = static_cast<float>(_tilesCount);
    const float t = static_cast<float>(tiles);
    if (t >= tilesStarFactor[kMaxSongStars] * n)
        return kMaxSongStars;
    // Runs from the highest star down, so the first threshold reached is the best one earned.
    for (int k = kMaxSongStars - 1; k > 0; --k)
        if (t >= tilesStarFactor[k] * n)
            return k;
    return 0;
}

int SongData::getStarCount() const
{
    return getStarCountByTiles(_bestTiles);
}

int SongData::getNextStarCount(int tiles) const
{
    // A negative count has earned nothing, so the first star is next.
    if (tiles < 0)
        return 1;
    const int stars = getStarCountByTiles(tiles);
    return stars < kMaxSongStars ? stars + 1 : kMaxSongStars;
}

int SongData::getNextStarMoreTilesNeed(int tiles) const
{
    if (_tilesCount <= 0)
        return 0;
    const int stars = getStarCountByTiles(tiles);
    // Capped so that the factor lookup stays inside the table. With five stars the fifth threshold
    // is already reached and the result is 0.
    const int next = stars < kMaxSongStars ? stars + 1 : kMaxSongStars;
    const float threshold = tilesStarFactor[next] * static_cast<float>(_tilesCount);
    // With 200 tiles and 250 played, three stars are earned and the fourth needs 300, so 50
    // remain. The wider type keeps the subtraction from overflowing.
    const long long need = static_cast<long long>(threshold) - tiles;
    return need > 0 ? static_cast<int>(need) : 0;
}

bool SongData::getIsLockedActually() const
{
    return getIsLockedActually(SongDataManager::getInstance()->getTotalStarsNum());
}

bool SongData::getIsLockedActually(int totalStars) const
{
    switch (_unlockType) {
    case SONG_UNLOCK_TYPE_FREE:
        return false;
    case SONG_UNLOCK_TYPE_STARS:
        // Decided by the total alone, ignoring the stored flag: with a value of 30, a total of 29
        // is locked and 30 is open.
        return totalStars < _unlockVal;
    case SONG_UNLOCK_TYPE_DIAMOND:
    case SONG_UNLOCK_TYPE_VIDEO:
        return _isLockedInDB;
    }
    // Reached only by a type value outside the listed ones; the stored flag then decides.
    return _isLockedInDB;
}

bool SongData::isAvailableForPlay() const
{
    return isAvailableForPlay(SongDataManager::getInstance()->getTotalStarsNum());
}

bool SongData::isAvailableForPlay(int totalStars) const
{
    switch (_unlockType) {
    case SONG_UNLOCK_TYPE_FREE:
        return true;
    case SONG_UNLOCK_TYPE_STARS:
        return totalStars >= _unlockVal;
    case SONG_UNLOCK_TYPE_DIAMOND:
        // A value of 0 or less makes the song playable even while the stored flag is set.
        // getIsLockedActually still reports it as locked then, so the two answers are not simple
        // opposites.
        return _unlockVal <= 0 || !getIsLockedActually(totalStars);
    case SONG_UNLOCK_TYPE_VIDEO:
        return !getIsLockedActually(totalStars);
    }
    // An unlisted unlock type is never playable, whatever the stored flag says.
    return false;
}

std::string SongData::getTitle() const
{
    return _songLanguage ? _songLanguage->getName() : std::string();
}

// toJson writes this text too, so the exported author follows the current language.
std::string SongData::getAuthor() const
{
    return _authorName ? _authorName->getName() : std::string();
}
