#pragma once

#include "song/BaseDataModel.h"
#include "song/SongTypes.h"

#include <string>
#include <vector>

class SongTileData;
class MultiLanguageName;

// One song of the catalogue: its catalogue entry, its stored record and, once its file is loaded,
// its tiles. Ticks are the song's time unit; TickPerTile ticks make one standard tile.
class SongData : public BaseDataModel {
public:
    static SongData* create();
    SongData();
    ~SongData() override;

    // Builds the tiles from a song file's JSON text. On any failure the song is left exactly as
    // it was; on success the tiles replace whatever the song held before, so a second load never
    // duplicates them. The caller sets IsLoaded. `error`, when given, receives the reason of a failure.
    bool loadFromJson(const std::string& json, std::string* error = nullptr);
    // Compact JSON with "bpm", "tickPerTile", "author" and the tiles' "start", "duration", "notes".
    std::string toJson() const;

    // The kept tiles in file order; the song holds a reference to each.
    const std::vector<SongTileData*>& getTileList() const { return _tiles; }
    SongTileData* getTileAt(int index) const;

    // Stars for a number of tiles played: 3 for one pass, 4 for one and a half, 5 for two.
    // A song without tiles earns none.
    int getStarCountByTiles(int tiles) const;
    // Stars of BestTiles.
    int getStarCount() const;
    int getNextStarCount(int tiles) const;
    // Tiles still to play for the next star (or for the fifth), never below 0.
    int getNextStarMoreTilesNeed(int tiles) const;

    // Lock and availability against the catalogue's total stars; the overloads take the total
    // explicitly, for the catalogue's own counting.
    bool getIsLockedActually() const;
    bool getIsLockedActually(int totalStars) const;
    bool isAvailableForPlay() const;
    bool isAvailableForPlay(int totalStars) const;

    // Display texts of the title and author in the current language, "" when absent.
    std::string getTitle() const;
    std::string getAuthor() const;

    virtual int getID() const { return _id; }
    virtual void setID(int id) { _id = id; }
    virtual int getTilesCount() const { return _tilesCount; }
    virtual void setTilesCount(int count) { _tilesCount = count; }
    virtual float getBeatsPerMinute() const { return _beatsPerMinute; }
    virtual void setBeatsPerMinute(float bpm) { _beatsPerMinute = bpm; }
    virtual int getTickPerTile() const { return _tickPerTile; }
    virtual void setTickPerTile(int ticks) { _tickPerTile = ticks; }
    virtual int getIsFirstSong() const { return _isFirstSong; }
    virtual void setIsFirstSong(int first) { _isFirstSong = first; }
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    virtual const std::string& getFileName() const { return _fileName; }
    virtual void setFileName(const std::string& name) { _fileName = name; }
    virtual int getMaxScore() const { return _maxScore; }
    virtual void setMaxScore(int score) { _maxScore = score; }
    virtual SONG_UNLOCK_TYPE getUnlockType() const { return _unlockType; }
    virtual void setUnlockType(SONG_UNLOCK_TYPE type) { _unlockType = type; }
    virtual int getUnlockVal() const { return _unlockVal; }
    virtual void setUnlockVal(int value) { _unlockVal = value; }
    virtual bool getIsLoaded() const { return _isLoaded; }
    virtual void setIsLoaded(bool loaded) { _isLoaded = loaded; }
    virtual MultiLanguageName* getSongLanguage() const { return _songLanguage; }
    virtual void setSongLanguage(MultiLanguageName* name);
    virtual MultiLanguageName* getAuthorName() const { return _authorName; }
    virtual void setAuthorName(MultiLanguageName* name);
    virtual bool getIsEncrypted() const { return _isEncrypted; }
    virtual void setIsEncrypted(bool encrypted) { _isEncrypted = encrypted; }
    virtual int getBestScore() const { return _bestScore; }
    virtual void setBestScore(int score) { _bestScore = score; }
    virtual int getBestTiles() const { return _bestTiles; }
    virtual void setBestTiles(int tiles) { _bestTiles = tiles; }
    virtual bool getIsLiked() const { return _isLiked; }
    virtual void setIsLiked(bool liked) { _isLiked = liked; }
    virtual bool getIsLockedInDB() const { return _isLockedInDB; }
    virtual void setIsLockedInDB(bool locked) { _isLockedInDB = locked; }

private:
    void releaseTiles();

    std::vector<SongTileData*> _tiles;
    int _id = 0;
    int _tilesCount = 0;
    float _beatsPerMinute = 0.0f;
    int _tickPerTile = 0;
    int _isFirstSong = 0;
    int _index = 0;
    std::string _fileName;
    int _maxScore = 0;
    SONG_UNLOCK_TYPE _unlockType = SONG_UNLOCK_TYPE_FREE;
    int _unlockVal = 0;
    bool _isLoaded = false;
    MultiLanguageName* _songLanguage = nullptr;
    MultiLanguageName* _authorName = nullptr;
    bool _isEncrypted = false;
    int _bestScore = 0;
    int _bestTiles = 0;
    bool _isLiked = false;
    bool _isLockedInDB = true;
};
