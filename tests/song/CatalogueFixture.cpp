/*
 * Gives each catalogue test its own resource folder, captured log and count of "home_song_sel"
 * posts, and takes them down again afterwards. A test writes its files first and then has the
 * SongDataManager singleton dropped, so that the next getInstance() builds it from those files.
 * Stored settings go through UserDefault and can be prepared in the same way before reopening.
 */
#include "tests/song/CatalogueFixture.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "song/SongDataManager.h"

#include <fstream>

namespace {

// Has no behaviour of its own; it is the identity under which the notification is registered and
// later removed.
struct Observer : engine::Ref {};

} // namespace

void CatalogueFixture::SetUp()
{
    EngineTest::SetUp();
    // Drops a singleton left over from earlier, which would still hold another catalogue.
    SongDataManager::destroyInstance();
    _tempDir = enginetest::makeTempDir("ombrelune-songs");
    ASSERT_FALSE(_tempDir.empty());
    // The resources sit one level down, so a test can place a file just outside them.
    resourceRoot = _tempDir + "/res";
    ASSERT_TRUE(engine::FileUtils::createDirectory(resourceRoot + "/db"));
    ASSERT_TRUE(engine::FileUtils::createDirectory(resourceRoot + "/tiles"));
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot);
    files->setSearchPaths({});
    engine::setLogToStderr(false);
    _log = std::make_unique<enginetest::LogCapture>();
    _observer = new Observer();
    // The callback captures the fixture, so it has to be removed before the fixture is destroyed.
    engine::NotificationCenter::getInstance()->addObserver(
        _observer, [this](engine::Ref*) { ++_homeSongPosts; }, "home_song_sel");
}

void CatalogueFixture::TearDown()
{
    SongDataManager::destroyInstance();
    // Removal needs the observer's pointer, so it comes before the release, which gives up the
    // reference held since new.
    engine::NotificationCenter::getInstance()->removeAllObservers(_observer);
    _observer->release();
    _log.reset();
    engine::setLogToStderr(true);
    enginetest::removeTree(_tempDir);
    EngineTest::TearDown();
}

void CatalogueFixture::writeFile(const std::string& relativePath, const std::string& text)
{
    const std::string path = resourceRoot + "/" + relativePath;
    // Binary mode keeps line ends as given. The stream creates no folders: "db" and "tiles" exist
    // from set-up, others must be made first.
    std::ofstream(path, std::ios::binary) << text;
    // Drops remembered file lookups, so that a file written after an earlier lookup is found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

SongDataManager* CatalogueFixture::openCatalogue(const std::string& csv)
{
    writeFile("db/song_list.csv", csv);
    reopen();
    return SongDataManager::getInstance();
}

void CatalogueFixture::reopen()
{
    SongDataManager::destroyInstance();
}

void CatalogueFixture::setString(const char* key, const std::string& value)
{
    engine::UserDefault::getInstance()->setStringForKey(key, value);
}

std::string CatalogueFixture::getString(const char* key) const
{
    return engine::UserDefault::getInstance()->getStringForKey(key, "");
}

void CatalogueFixture::setInt(const char* key, int value)
{
    engine::UserDefault::getInstance()->setIntegerForKey(key, value);
}

int CatalogueFixture::getInt(const char* key) const
{
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
}

int CatalogueFixture::countLogLines(const std::string& text) const
{
    int count = 0;
    // Counts lines, so a line that contains the text twice adds one.
    for (const auto& line : _log->lines())
        if (line.find(text) != std::string::npos)
            ++count;
    return count;
}

void CatalogueFixture::seedRandom(unsigned seed) const
{
    engine::seedRandom(seed);
}

engine::Size CatalogueFixture::visibleSize() const
{
    return engine::Director::getInstance()->getVisibleSize();
}
