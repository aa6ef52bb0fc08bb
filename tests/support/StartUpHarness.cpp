/*
 * Prepares a first start of the game with fresh start-up singletons, an in-process Java side, a
 * recording audio backend and a fixed date. SetUp resets the engine before the singletons, and
 * TearDown undoes the global hooks before the base fixture shuts the engine down. Tests can lay
 * replacement resources over the shipped ones, then drive loading with stepLoading or stepUntil,
 * which wait for the texture thread so that results do not depend on decoding speed.
 */
#include "tests/support/StartUpHarness.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/java/JavaBridge.h"
#include "engine/render/TextureCache.h"
#include "gameplay/SongKeyboardManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/GDPRChecker.h"
#include "platform/SoundNotePlayer.h"
#include "platform/UxAdsDelegate.h"
#include "progression/LocalDate.h"
#include "progression/SignInManager.h"
#include "resources/LoadingManager.h"
#include "song/SongDataManager.h"
#include "tests/support/GameAssets.h"
#include "tests/support/TestClock.h"

namespace enginetest {

// Runs at both ends of a test, so nothing passes between this fixture and others in the same
// process.
void StartUpTest::resetSingletons() {
    LoadingManager::destroyInstance();
    SongDataManager::destroyInstance();
    SongKeyboardManager::destroyInstance();
    SongKeyboardManager::setKeyboardModeSupportForTest(false);
    SoundNotePlayer::destroyInstance();
    SignInManager::destroyInstance();
    GDPRChecker::destroyInstance();
    UxAdsDelegate::destroyInstance();
    CPlatformDelegate::destroyInstance();
}

void StartUpTest::SetUp() {
    EngineTest::SetUp();
    auto recorder = std::make_unique<engine::RecordingAudioBackend>();
    _audio = recorder.get();
    engine::AudioEngine::setBackend(std::move(recorder));
    useGamePictures();
    resetSingletons();
    // The bridge keeps a pointer to this fixture's member, so TearDown must detach it before the
    // fixture is destroyed.
    engine::JavaBridge::setInstance(&java);
    setCountry("us");
    setToday(2026, 3, 10);
}

void StartUpTest::TearDown() {
    // The singletons go while the Java side is still attached, so calls they make on the way out
    // still reach it.
    resetSingletons();
    engine::JavaBridge::setInstance(nullptr);
    LocalDate::setClock(nullptr);
    _audio = nullptr;
    engine::AudioEngine::end();
    EngineTest::TearDown();
    if (!_overrideDir.empty()) removeTree(_overrideDir);
}

void StartUpTest::setCountry(const std::string& code) {
    java.registerStatic("com/ombrelune/engine/EngineHelper", "getCurrentCountry", "()Ljava/lang/String;",
                        [code](const engine::JavaArgs&) { return engine::JavaValue(code); });
}

std::vector<std::string> StartUpTest::takeCallsTo(const std::string& classPath) {
    std::vector<std::string> methods;
    // takeCalls drains the calls to all classes, so those to other classes are lost to later
    // takes.
    for (const engine::JavaCall& call : java.takeCalls()) {
        if (call.classPath == classPath) methods.push_back(call.method);
    }
    return methods;
}

void StartUpTest::overrideResource(const std::string& relativePath, const std::string& bytes) {
    if (_overrideDir.empty()) {
        _overrideDir = makeTempDir("ombrelune-override");
        engine::FileUtils::getInstance()->addSearchPath(_overrideDir, true);
    }
    std::string path = _overrideDir;
    std::string::size_type start = 0;
    // Creates each parent folder in turn: "db/song_list.csv" makes only "db", as the last part has
    // no slash after it. mkdir failing on an existing folder is harmless, so its result is
    // ignored.
    for (std::string::size_type slash; (slash = relativePath.find('/', start)) != std::string::npos; start = slash + 1) {
        path += "/" + relativePath.substr(start, slash - start);
        ::mkdir(path.c_str(), 0755);
    }
    // The temporary stream is flushed and closed at the end of this statement, before anything
    // reads the file.
    std::ofstream(_overrideDir + "/" + relativePath, std::ios::binary) << bytes;
    // The search paths are unchanged, so the reader's cache of resolved names must be dropped by hand.
    engine::FileUtils::getInstance()->addSearchPath(_overrideDir, true);
}

void StartUpTest::useCatalogueOf(int songs) {
    std::istringstream shipped(engine::FileUtils::getInstance()->getStringFromFile("db/song_list.csv"));
    std::string header;
    std::getline(shipped, header);
    std::vector<std::string> files;
    for (std::string line; std::getline(shipped, line);) {
        // index,id,title,author,file,unlock_type,unlock_val,encrypted: keep the file and its encoding.
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        // A row with a comma inside its title splits into more than eight fields and is skipped,
        // as are encrypted songs.
        if (fields.size() == 8 && fields[7] == "0") files.push_back(fields[4]);
    }
    ASSERT_FALSE(files.empty()) << "the shipped catalogue lists no plain song file";
    std::string csv = header + "\n";
    // Files are reused in rotation: three songs over two files take the first, second and first
    // again, with ids 1000, 1001 and 1002.
    for (int i = 0; i < songs; ++i) {
        csv += std::to_string(i + 1) + "," + std::to_string(1000 + i) + ",Song " + std::to_string(i) + ",Someone," +
               files[static_cast<size_t>(i) % files.size()] + ",0,0,0\n";
    }
    overrideResource("db/song_list.csv", csv);
}

// The namespace qualifier is needed, because an unqualified call would find this member and
// recurse.
std::time_t StartUpTest::localNoon(int year, int month, int day) { return enginetest::localNoon(year, month, day); }

void StartUpTest::setToday(int year, int month, int day) {
    const std::time_t noon = localNoon(year, month, day);
    // The clock returns a captured value, so game time of day stands still however many frames are
    // stepped.
    LocalDate::setClock([noon] { return noon; });
}

void StartUpTest::stepLoading() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Waiting first lets the following frame deliver the finished textures.
    if (textures->getPendingAsyncCount() > 0) {
        EXPECT_TRUE(textures->waitForAsyncLoads(10.0)) << "the texture loader did not finish in 10 s";
    }
    step(1);
}

bool StartUpTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no step; the
    // final check covers the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        stepLoading();
    }
    return done();
}

}  // namespace enginetest
