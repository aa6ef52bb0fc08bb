#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

class SongData;
class SongNoteData;
class SoundWaitingForPlay;

// The song catalogue: every song of "db/song_list.csv" with its stored record
// ("song_record_<id>" = "locked;bestTiles;bestScore;liked"), song files loaded on demand, the
// player's total stars and the star levels they open, the home screen's song ("song_home") and
// the play field's constants. One instance for the whole process.
class SongDataManager : public engine::Ref {
public:
    static SongDataManager* getInstance();
    // Drops the instance so the next getInstance() reads the catalogue afresh; the game never
    // calls it, tests do between cases.
    static void destroyInstance();

    bool init();

    // ---- the catalogue ----
    const std::vector<SongData*>& getSongList() const { return _songs; }
    SongData* getSongAt(int index) const;
    SongData* getSongById(int id) const;
    // Makes the song current, reading its file the first time; unknown ids make no song current.
    SongData* loadSong(int id);
    // Reads the file of the song at that position if needed; after the last position it counts
    // the total stars and the star levels.
    void loadOneSong(int index);
    void loadAllSongs();
    SongData* startLoadThemeTrialSong();
    int getCurPlayingSongId() const;

    // ---- stars and levels ----
    // Levels are 0 followed by each star-unlock value larger than every earlier one.
    void calculateStarsLevel();
    const std::vector<int>& getStarsLevels() const { return _starsLevels; }
    int getCurLevelStars() const;
    int getNextLevelStars() const;
    std::vector<SongData*> getSongsByUnlockStars(int stars) const;

    // ---- records ----
    void saveRecord(SongData* song);
    void saveIsLiked(int id, bool liked);
    void saveIsLocked(int id, bool locked);
    // Keeps a run's bests; true when the new stars reached the next star level.
    bool saveBestRecord(int id, int tiles, int score, bool countStars);

    // ---- what to play next ----
    // A locked song after this one to offer, else a random other song; nullptr when the
    // catalogue holds no other song.
    SongData* getNextSongAtOver(int id);
    // The song before or after, or a random one; nullptr on an empty catalogue.
    SongData* getNextSongForListen(int id, bool forward, bool random);

    float getSecondPerTick() const { return _secondPerTick; }

    virtual bool getIsListening() const { return _isListening; }
    virtual void setIsListening(bool listening) { _isListening = listening; }
    virtual int getShortSongIndex() const { return _shortSongIndex; }
    virtual void setShortSongIndex(int index) { _shortSongIndex = index; }
    virtual int getSongCount() const { return _songCount; }
    virtual void setSongCount(int count) { _songCount = count; }
    virtual SongData* getSong() const { return _song; }
    virtual void setSong(SongData* song) { _song = song; }
    virtual float getBlockUnitWidth() const { return _blockUnitWidth; }
    virtual void setBlockUnitWidth(float width) { _blockUnitWidth = width; }
    virtual float getBlockUnitHeight() const { return _blockUnitHeight; }
    virtual void setBlockUnitHeight(float height) { _blockUnitHeight = height; }
    virtual bool getIsEndlessModeSupport() const { return _isEndlessModeSupport; }
    virtual void setIsEndlessModeSupport(bool support) { _isEndlessModeSupport = support; }
    virtual float getBlockMoveSpeed() const { return _blockMoveSpeed; }
    // Also fixes SecondPerTick for the current song.
    virtual void setBlockMoveSpeed(float speed);
    virtual bool getIsCurrentDailyChallenge() const { return _isCurrentDailyChallenge; }
    virtual void setIsCurrentDailyChallenge(bool daily) { _isCurrentDailyChallenge = daily; }
    virtual SongData* getHomeSelectSong() const { return _homeSelectSong; }
    // Also stores the song's id under "song_home" and posts "home_song_sel".
    virtual void setHomeSelectSong(SongData* song);
    virtual int getTotalStarsNum() const { return _totalStarsNum; }
    virtual void setTotalStarsNum(int stars) { _totalStarsNum = stars; }
    virtual int getCurStarsLevelIndex() const { return _curStarsLevelIndex; }
    virtual void setCurStarsLevelIndex(int index) { _curStarsLevelIndex = index; }

    // ---- note playback: the sample player, the queue of delayed notes, the click melody ----
    // (their state: IsListening and ShortSongIndex above)
    // Every sound below is silent while the wallet's sound switch is off.
    // Plays "notes/<id>.mp3" once the note samples are loaded.
    void playSongNote(SongNoteData* note);
    // The effect's id, 0 when silent.
    int playEffect(const std::string& file);
    void stopEffect(int effectId);
    // The next note of the 16-note click melody that every button plays.
    void playClickEffect();
    void stopPlay();
    // Queues a note to sound after `seconds`; the queue counts 0.016 s per run.
    void addWaitingNote(SongNoteData* note, float seconds);
    // One run of the queue (scheduled every 0.016 s by init).
    void onBackgroundNotePlaying(float dt);
    const std::vector<SoundWaitingForPlay*>& getWaitingList() const { return _waitingList; }
    // Drops every queued note without playing it.
    void clearWaitingList();

private:
    SongDataManager();
    ~SongDataManager() override;

    void readCatalogue();
    void readRecord(SongData* song);
    bool loadSongFile(SongData* song);
    void countTotalStars();
    int indexOfSong(int id) const;
    void scheduleNoteQueue();

    static SongDataManager* _instance;

    std::vector<SongData*> _songs;
    std::vector<SoundWaitingForPlay*> _waitingList; // owned, in the order queued
    std::vector<int> _starsLevels{0};
    float _secondPerTick = 0.0f;

    bool _isListening = false;
    int _shortSongIndex = 0;
    int _songCount = 0;
    SongData* _song = nullptr;
    float _blockUnitWidth = 0.0f;
    float _blockUnitHeight = 0.0f;
    bool _isEndlessModeSupport = false;
    float _blockMoveSpeed = 0.0f;
    bool _isCurrentDailyChallenge = false;
    SongData* _homeSelectSong = nullptr;
    int _totalStarsNum = 0;
    int _curStarsLevelIndex = 0;
};
