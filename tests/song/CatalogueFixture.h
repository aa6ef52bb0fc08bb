#pragma once

#include "tests/support/EngineTest.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <memory>
#include <string>

class SongDataManager;

// A headless engine whose resources are a private folder of catalogue and song files, with the
// catalogue singleton dropped before and after each test so every test reads its own catalogue.
class CatalogueFixture : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the resource root ("db/song_list.csv", "tiles/x.json", ...).
    void writeFile(const std::string& relativePath, const std::string& text);
    // Writes the catalogue and returns the freshly read catalogue singleton.
    SongDataManager* openCatalogue(const std::string& csv);
    // Drops the singleton so that the next getInstance() reads files and records again.
    void reopen();

    void setString(const char* key, const std::string& value);
    std::string getString(const char* key) const;
    void setInt(const char* key, int value);
    int getInt(const char* key) const;

    int countLogLines(const std::string& text) const;
    // How often "home_song_sel" was posted.
    int homeSongPosts() const { return _homeSongPosts; }
    void seedRandom(unsigned seed) const;
    engine::Size visibleSize() const;

    std::string resourceRoot;

private:
    std::string _tempDir;
    std::unique_ptr<enginetest::LogCapture> _log;
    engine::Ref* _observer = nullptr;
    int _homeSongPosts = 0;
};
