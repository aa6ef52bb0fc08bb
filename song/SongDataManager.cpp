/*
 * Builds the song list from a CSV catalogue, joins each song to its record in UserDefault, and
 * keeps the stars, star levels and home song that follow from them. getInstance creates the object
 * and runs init, which reads the catalogue, picks the home song and schedules the delayed-note
 * queue. Song files are read later, through loadSong, loadOneSong or loadAllSongs. The last two
 * also count stars and build levels, which init leaves uncounted. The save methods look a song up
 * by id, change it in memory and then write its whole record. The playback methods share the sound
 * switch and a waiting list that the scheduled callback drains.
 */
#include "song/SongDataManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "i18n/MultiLanguageName.h"
#include "song/GCCsvHelper.h"
#include "song/SongData.h"
#include "song/TavoCodec.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Scheduler.h"
#include "platform/SoundNotePlayer.h"
#include "progression/GameData.h"
#include "song/SongNoteData.h"
#include "song/SoundWaitingForPlay.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kCataloguePath = "db/song_list.csv";
constexpr const char* kRecordKeyPrefix = "song_record_";
constexpr const char* kHomeSongKey = "song_home";
constexpr const char* kHomeSongNotification = "home_song_sel";

// Id 7 gives "song_record_7". The prefix and the longest int together stay well under the 48
// bytes, so the key is never cut short.
std::string recordKey(int id)
{
    char key[48];
    std::snprintf(key, sizeof key, "%s%d", kRecordKeyPrefix, id);
    return key;
}

// A record piece must be a whole int and nothing else; anything looser would read a damaged
// record as a partly valid one.
bool parseRecordPiece(const std::string& piece, int& out)
{
    if (piece.empty())
        return false;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good piece look bad.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(piece.c_str(), &end, 10);
    // The check on end rejects trailing text such as "12x". The range test matters where long is
    // 64 bits wide, since strtol then accepts numbers that do not fit an int.
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Each catalogue name cell holds a single text, so only the English entry is filled. The result is
// null when create fails.
MultiLanguageName* englishName(const std::string& text)
{
    MultiLanguageName* name = MultiLanguageName::create();
    if (name)
        name->setNameEN(text);
    return name;
}

// atoi as the catalogue is written, but without its undefined result for out-of-range numbers.
int cellInt(const std::string& cell)
{
    // Parsing stops at the first character that is not part of the number, so "12abc" gives 12 and
    // a cell without a number gives 0. Large values are clamped: "3000000000" becomes 2147483647.
    const long long value = std::strtoll(cell.c_str(), nullptr, 10);
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

} // namespace

SongDataManager* SongDataManager::_instance = nullptr;

SongDataManager* SongDataManager::getInstance()
{
    if (_instance == nullptr) {
        // The pointer is set before init runs, so a getInstance call made during init would get
        // this object and not construct a second one.
        _instance = new SongDataManager();
        _instance->init();
    }
    return _instance;
}

void SongDataManager::destroyInstance()
{
    if (_instance == nullptr)
        return;
    SongDataManager* instance = _instance;
    // Cleared before the teardown, so from here on getInstance builds a new manager and cannot
    // hand out the one being released.
    _instance = nullptr;
    // The queue callback captures a raw pointer to the manager, so it has to leave the scheduler
    // before the release can free the object.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(instance);
    instance->release();
}

SongDataManager::SongDataManager()
{
    // The visible size is sampled once, here. A block unit is a quarter of it each way: 640 by
    // 1136 gives 160 by 284.
    const auto visible = engine::Director::getInstance()->getVisibleSize();
    _blockUnitWidth = visible.width * 0.25f;
    _blockUnitHeight = visible.height * 0.25f;
}

SongDataManager::~SongDataManager()
{
    // Queued entries and songs each hold a reference taken by this class, and both lists give
    // theirs back here.
    clearWaitingList();
    for (auto* song : _songs)
        song->release();
}

bool SongDataManager::init()
{
    readCatalogue();
    _songCount = static_cast<int>(_songs.size());

    // The first song is the fallback. A stored home id replaces it only while the catalogue still
    // has that id, so a removed song does not leave the home screen empty. The member is set
    // directly because going through setHomeSelectSong would write the id back and post a
    // notification during construction.
    _homeSelectSong = _songs.empty() ? nullptr : _songs.front();
    const int homeId = engine::UserDefault::getInstance()->getIntegerForKey(kHomeSongKey, 0);
    if (homeId >= 1) {
        if (SongData* home = getSongById(homeId))
            _homeSelectSong = home;
    }
    scheduleNoteQueue();
    return true;
}

void SongDataManager::readCatalogue()
{
    // Columns are index, id, title, author, file name, unlock type, unlock value and encrypted
    // flag. Except for the id, an empty cell leaves the default of SongData in place.
    GCCsvHelper csv;
    csv.openAndResolveFile(kCataloguePath);
    if (csv.getRowCount() == 0) {
        engine::log("SongDataManager: %s is missing or empty, no songs", kCataloguePath);
        return;
    }
    // Row 0 holds the column names.
    for (std::size_t row = 1; row < csv.getRowCount(); ++row) {
        // Records are keyed by the id, and "song_home" uses 0 for "none": a row without a
        // positive id cannot be a song.
        const int id = cellInt(csv.getData(row, 1));
        if (id <= 0) {
            engine::log("SongDataManager: %s row %zu has no song id, skipped", kCataloguePath, row);
            continue;
        }
        // The reference that comes with new belongs to _songs and is released in the destructor.
        auto* song = new SongData();
        song->setID(id);
        if (const std::string cell = csv.getData(row, 0); !cell.empty())
            song->setIndex(cellInt(cell));
        if (const std::string cell = csv.getData(row, 2); !cell.empty())
            song->setSongLanguage(englishName(cell));
        if (const std::string cell = csv.getData(row, 3); !cell.empty())
            song->setAuthorName(englishName(cell));
        if (const std::string cell = csv.getData(row, 4); !cell.empty())
            song->setFileName(cell);
        if (const std::string cell = csv.getData(row, 5); !cell.empty())
            song->setUnlockType(static_cast<SONG_UNLOCK_TYPE>(cellInt(cell)));
        if (const std::string cell = csv.getData(row, 6); !cell.empty())
            song->setUnlockVal(cellInt(cell));
        // Compared as a floating-point number, so "1" and "1.0" both mark the file as encrypted.
        if (const std::string cell = csv.getData(row, 7); !cell.empty())
            song->setIsEncrypted(std::atof(cell.c_str()) == 1.0);
        // Tests the list and not the row number, so when the first data row is skipped the next
        // valid one becomes the first song.
        if (_songs.empty())
            song->setIsFirstSong(1);
        // Needs the id set above, because the record key is built from it.
        readRecord(song);
        _songs.push_back(song);
    }
}

void SongDataManager::readRecord(SongData* song)
{
    const std::string key = recordKey(song->getID());
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key.c_str(), "");
    if (text.empty())
        return;
    int values[4] = {};
    int count = 0;
    std::size_t start = 0;
    // Reads up to four pieces separated by semicolons. "0;120;3500;1" fills all four values, while
    // "1;50" ends with count 2 because start moves past the end of the text. In "1;50;" start
    // equals the size, so an empty third piece is read and the whole record is refused. Pieces
    // after the fourth are ignored.
    while (count < 4 && start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        if (!parseRecordPiece(text.substr(start, end - start), values[count])) {
            engine::log("SongDataManager: record %s (\"%s\") does not parse, defaults kept", key.c_str(), text.c_str());
            return;
        }
        ++count;
        start = end + 1;
    }
    // Values are applied only once every piece read has parsed, so a bad later piece cannot leave
    // a song half updated. A shorter record sets just the fields it holds.
    if (count > 0)
        song->setIsLockedInDB(values[0] == 1);
    if (count > 1)
        song->setBestTiles(values[1]);
    if (count > 2)
        song->setBestScore(values[2]);
    if (count > 3)
        song->setIsLiked(values[3] == 1);
}

void SongDataManager::saveRecord(SongData* song)
{
    if (song == nullptr)
        return;
    // Two flags, two ints, three separators and the terminator need at most 28 characters. The
    // order must match the positions readRecord assigns to its values.
    char text[64];
    std::snprintf(text, sizeof text, "%d;%d;%d;%d", song->getIsLockedInDB() ? 1 : 0, song->getBestTiles(),
                  song->getBestScore(), song->getIsLiked() ? 1 : 0);
    engine::UserDefault::getInstance()->setStringForKey(recordKey(song->getID()).c_str(), text);
}

// Out-of-range positions give nullptr. getSongById relies on this, since indexOfSong reports an
// unknown id as -1.
SongData* SongDataManager::getSongAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(_songs.size()))
        return nullptr;
    return _songs[static_cast<std::size_t>(index)];
}

// Linear search in catalogue order. If two rows share an id, the first one is found.
int SongDataManager::indexOfSong(int id) const
{
    for (std::size_t i = 0; i < _songs.size(); ++i)
        if (_songs[i]->getID() == id)
            return static_cast<int>(i);
    return -1;
}

SongData* SongDataManager::getSongById(int id) const
{
    return getSongAt(indexOfSong(id));
}

bool SongDataManager::loadSongFile(SongData* song)
{
    const std::string path = "tiles/" + song->getFileName();
    auto* files = engine::FileUtils::getInstance();
    // A song without a file name skips the lookup, so the bare folder "tiles/" is never searched
    // for.
    const std::string fullPath = song->getFileName().empty() ? std::string() : files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        engine::log("SongDataManager: song file %s not found", path.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(fullPath);
    // Encrypted files are decoded before parsing, because loadFromJson is given plain text in both
    // cases.
    if (song->getIsEncrypted())
        text = tavoParseData(text);
    std::string error;
    if (!song->loadFromJson(text, &error)) {
        engine::log("SongDataManager: song file %s does not load: %s", path.c_str(), error.c_str());
        return false;
    }
    // Set only on success. After a failure the song stays unloaded, and the next load request
    // tries the file again.
    song->setIsLoaded(true);
    return true;
}

SongData* SongDataManager::loadSong(int id)
{
    SongData* song = getSongById(id);
    // Current even if its file then fails to load, and the song is still returned in that case.
    // Callers that need the notes have to check getIsLoaded.
    _song = song;
    if (song && !song->getIsLoaded())
        loadSongFile(song);
    return song;
}

void SongDataManager::loadOneSong(int index)
{
    SongData* song = getSongAt(index);
    if (song == nullptr) {
        engine::log("SongDataManager: no song at position %d", index);
        return;
    }
    if (!song->getIsLoaded())
        loadSongFile(song);
    // Meant for loading one position after another: the last position triggers the totals, whether
    // or not its file had to be read or could be.
    if (index == static_cast<int>(_songs.size()) - 1) {
        countTotalStars();
        calculateStarsLevel();
    }
}

void SongDataManager::loadAllSongs()
{
    for (auto* song : _songs)
        if (!song->getIsLoaded())
            loadSongFile(song);
    countTotalStars();
    // Must follow the star count, because the current level is chosen by comparing _totalStarsNum
    // with each threshold.
    calculateStarsLevel();
}

SongData* SongDataManager::startLoadThemeTrialSong()
{
    if (_songs.empty())
        return nullptr;
    return loadSong(_songs.front()->getID());
}

int SongDataManager::getCurPlayingSongId() const
{
    return _song ? _song->getID() : 0;
}

void SongDataManager::countTotalStars()
{
    // Availability is judged against the stars counted so far, so a stars-locked song only
    // contributes once the songs before it have opened it.
    for (const auto* song : _songs)
        if (song->getBestTiles() > 0 && song->isAvailableForPlay(_totalStarsNum))
            _totalStarsNum += song->getStarCount();
}

void SongDataManager::calculateStarsLevel()
{
    // With star-unlock values 10, 30, 20 and 50 in catalogue order, the levels become 0, 10, 30,
    // 50; 20 is dropped because it is not above 30. A total of 35 then gives index 2, the level at
    // 30.
    _starsLevels.assign(1, 0);
    _curStarsLevelIndex = 0;
    int last = -1;
    for (const auto* song : _songs) {
        if (song->getUnlockType() != SONG_UNLOCK_TYPE_STARS || song->getUnlockVal() <= last)
            continue;
        last = song->getUnlockVal();
        _starsLevels.push_back(last);
        if (_totalStarsNum >= last)
            _curStarsLevelIndex = static_cast<int>(_starsLevels.size()) - 1;
    }
}

int SongDataManager::getCurLevelStars() const
{
    // setCurStarsLevelIndex accepts any int, so a negative index yields 0 and one past the end is
    // held to the last level.
    if (_curStarsLevelIndex < 0 || _starsLevels.empty())
        return 0;
    const std::size_t last = _starsLevels.size() - 1;
    const std::size_t index = static_cast<std::size_t>(_curStarsLevelIndex);
    return _starsLevels[index < last ? index : last];
}

int SongDataManager::getNextLevelStars() const
{
    if (_starsLevels.empty())
        return 0;
    if (_curStarsLevelIndex < 0)
        return _starsLevels.front();
    // At the top level there is no next threshold and the last one is returned again. With levels
    // 0, 10, 30, index 1 gives 30 and index 2 also gives 30.
    const std::size_t next = static_cast<std::size_t>(_curStarsLevelIndex) + 1;
    return next < _starsLevels.size() ? _starsLevels[next] : _starsLevels.back();
}

std::vector<SongData*> SongDataManager::getSongsByUnlockStars(int stars) const
{
    std::vector<SongData*> found;
    for (auto* song : _songs)
        if (song->getUnlockType() == SONG_UNLOCK_TYPE_STARS && song->getUnlockVal() == stars)
            found.push_back(song);
    return found;
}

void SongDataManager::saveIsLiked(int id, bool liked)
{
    SongData* song = getSongById(id);
    // An unchanged flag returns early, which spares a write to UserDefault.
    if (song == nullptr || song->getIsLiked() == liked)
        return;
    song->setIsLiked(liked);
    saveRecord(song);
}

void SongDataManager::saveIsLocked(int id, bool locked)
{
    SongData* song = getSongById(id);
    // Compares with the lock state that results from the current star total, not with the stored
    // flag, so a request that already matches that state writes nothing.
    if (song == nullptr || song->getIsLockedActually(_totalStarsNum) == locked)
        return;
    song->setIsLockedInDB(locked);
    saveRecord(song);
}

bool SongDataManager::saveBestRecord(int id, int tiles, int score, bool countStars)
{
    SongData* song = getSongById(id);
    // The two bests are independent: a run that improves only one of them is still saved, and the
    // other keeps its old value.
    if (song == nullptr || (tiles <= song->getBestTiles() && score <= song->getBestScore()))
        return false;
    bool levelReached = false;
    if (tiles > song->getBestTiles()) {
        if (countStars) {
            // The old star count is taken before setBestTiles below, so that the difference covers
            // only what this run adds. With levels 0, 10, 30, index 0 and a total of 9, going from
            // 1 star to 3 makes the total 11, which passes 10: the index becomes 1 and the method
            // returns true.
            const int oldStars = song->getStarCount();
            const int newStars = song->getStarCountByTiles(tiles);
            if (newStars > oldStars) {
                _totalStarsNum += newStars - oldStars;
                const std::size_t next = static_cast<std::size_t>(_curStarsLevelIndex) + 1;
                if (_curStarsLevelIndex >= 0 && next < _starsLevels.size() && _totalStarsNum >= _starsLevels[next]) {
                    ++_curStarsLevelIndex;
                    levelReached = true;
                }
            }
        }
        song->setBestTiles(tiles);
    }
    if (score > song->getBestScore())
        song->setBestScore(score);
    saveRecord(song);
    return levelReached;
}

void SongDataManager::setHomeSelectSong(SongData* song)
{
    // A null song clears only the selection in memory. The stored id remains and is used again by
    // the next init.
    _homeSelectSong = song;
    if (song == nullptr)
        return;
    engine::UserDefault::getInstance()->setIntegerForKey(kHomeSongKey, song->getID());
    // Posted last, so observers already find the new song in both the member and UserDefault.
    engine::NotificationCenter::getInstance()->postNotification(kHomeSongNotification);
}

SongData* SongDataManager::getNextSongAtOver(int id)
{
    const int count = static_cast<int>(_songs.size());
    // An unknown id gives -1, so the scan below starts at the first song. It does not wrap, and it
    // passes over songs locked by stars because only diamond and video songs are offered here.
    const int position = indexOfSong(id);
    for (int i = position + 1; i < count; ++i) {
        SongData* song = _songs[static_cast<std::size_t>(i)];
        const SONG_UNLOCK_TYPE type = song->getUnlockType();
        if ((type == SONG_UNLOCK_TYPE_DIAMOND || type == SONG_UNLOCK_TYPE_VIDEO) &&
            song->getIsLockedActually(_totalStarsNum))
            return song;
    }
    if (count == 0)
        return nullptr;
    int j = engine::random() % count;
    // Bounded walk: when every song carries this id there is nothing else to offer.
    for (int step = 0; step < count; ++step) {
        if (_songs[static_cast<std::size_t>(j)]->getID() != id)
            return _songs[static_cast<std::size_t>(j)];
        j = (j + 1) % count;
    }
    return nullptr;
}

SongData* SongDataManager::getNextSongForListen(int id, bool forward, bool random)
{
    const int count = static_cast<int>(_songs.size());
    if (count == 0)
        return nullptr;
    int j = 0;
    if (random) {
        j = engine::random();
    } else {
        const int position = indexOfSong(id);
        // Steps wrap at both ends. With five songs, forward from position 4 gives 5 % 5 = 0, and
        // backward from 0 gives -1, which becomes 4. An unknown id counts as position 0, so
        // forward from it gives position 1.
        j = (position < 0 ? 0 : position) + (forward ? 1 : -1);
        if (j < 0)
            j = count - 1;
    }
    return _songs[static_cast<std::size_t>(j % count)];
}

void SongDataManager::setBlockMoveSpeed(float speed)
{
    // Dividing the tile height by the speed gives the time per tile, and the song's ticks per tile
    // split that further: 284 / 568 / 4 = 0.125. The current song must be set first for this to
    // take effect.
    _blockMoveSpeed = speed;
    // An unloaded song has no tick unit and a speed of 0 no time per tick; both keep the old value.
    if (_song && speed > 0.0f && _song->getTickPerTile() > 0)
        _secondPerTick = _blockUnitHeight / speed / static_cast<float>(_song->getTickPerTile());
}

// ---- note playback ----

namespace {

constexpr const char* kNoteQueueKey = "note_queue";
// The queue counts this much per run whatever time really passed, so its timing is frame-exact
// on the manual clock and matches the 60 frames per second the field's motion assumes.
constexpr float kNoteQueueStep = 0.016f;
constexpr int kClickMelody[16] = {80, 82, 85, 78, 80, 82, 85, 78, 80, 82, 85, 87, 80, 82, 75, 78};

bool soundOn()
{
    return GameData::getInstance()->getIsVoiceEnable();
}

std::string noteFile(int noteId)
{
    char file[32];
    std::snprintf(file, sizeof file, "notes/%d.mp3", noteId);
    return file;
}

} // namespace

void SongDataManager::scheduleNoteQueue()
{
    // Registered with this as target, which is what lets destroyInstance remove it through
    // unscheduleAllForTarget.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { onBackgroundNotePlaying(dt); }, this, kNoteQueueStep, false, kNoteQueueKey);
}

void SongDataManager::playSongNote(SongNoteData* note)
{
    if (note == nullptr || !soundOn() || !SoundNotePlayer::getInstance()->getIsNotesPreloaded())
        return;
    engine::AudioEngine::play2d(noteFile(note->getNoteID()), false, 1.0f, 1.0f, 0.0f);
}

int SongDataManager::playEffect(const std::string& file)
{
    if (!soundOn())
        return 0;
    const int id = engine::AudioEngine::play2d(file, false, 1.0f, 1.0f, 0.0f);
    // A negative id from the engine is turned into 0, so callers have one value that means nothing
    // is playing.
    return id < 0 ? 0 : id;
}

void SongDataManager::stopEffect(int effectId)
{
    if (soundOn())
        engine::AudioEngine::stop(effectId);
}

void SongDataManager::playClickEffect()
{
    if (!soundOn() || !SoundNotePlayer::getInstance()->getIsNotesPreloaded())
        return;
    // The index is checked before use because setShortSongIndex takes any int. After the sixteenth
    // note it stands at 16 and returns to 0 only on the next click that sounds.
    if (_shortSongIndex >= 16 || _shortSongIndex < 0)
        _shortSongIndex = 0;
    engine::AudioEngine::play2d(noteFile(kClickMelody[_shortSongIndex]), false, 1.0f, 1.0f, 0.0f);
    _shortSongIndex += 1;
}

void SongDataManager::stopPlay()
{
    // Cleared before the notification, so observers that ask getIsListening already see false.
    _isListening = false;
    engine::NotificationCenter::getInstance()->postNotification("listen");
}

void SongDataManager::addWaitingNote(SongNoteData* note, float seconds)
{
    SoundWaitingForPlay* entry = SoundWaitingForPlay::create();
    if (entry == nullptr)
        return;
    entry->setWaitingTime(seconds);
    entry->setPlayingNote(note);
    // The list holds its own reference to each entry. It is given back when the note comes due or
    // when the list is cleared.
    entry->retain();
    _waitingList.push_back(entry);
}

void SongDataManager::onBackgroundNotePlaying(float)
{
    // From the newest entry back, so that erasing one never skips the next to visit.
    for (std::size_t i = _waitingList.size(); i-- > 0;) {
        SoundWaitingForPlay* entry = _waitingList[i];
        // A note queued for 0.05 s goes to 0.034, 0.018, 0.002 and then below zero, so it sounds
        // on the fourth run. A delay of zero or less sounds on the next run.
        entry->setWaitingTime(entry->getWaitingTime() - kNoteQueueStep);
        if (entry->getWaitingTime() <= 0.0f) {
            playSongNote(entry->getPlayingNote());
            _waitingList.erase(_waitingList.begin() + static_cast<std::ptrdiff_t>(i));
            // Released last, because the note to play is read from the entry.
            entry->release();
        }
    }
}

void SongDataManager::clearWaitingList()
{
    for (auto* entry : _waitingList)
        entry->release();
    _waitingList.clear();
}
