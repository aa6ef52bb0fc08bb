/*
 * Checks that the key-value store survives restarts, damaged files and a killed process. A restart
 * is played by destroying the singleton and fetching it again, which makes the new instance load
 * what is on disk. The fixture's helpers look at the data directory directly, without going
 * through the store. The last test forks a child process that writes until it is killed, then
 * opens the same store from the parent.
 */
#include "engine/io/UserDefault.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/io/FileUtils.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class UserDefaultTest : public EngineTest {
protected:
    std::string storePath() const { return dataDir + "/" + UserDefault::kFileName; }
    std::vector<std::string> filesInDataDir() const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dataDir.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            ::closedir(d);
        }
        return names;
    }
    // Binary mode keeps the bytes exact for comparison. A file that does not exist yet yields an
    // empty string, which the polling loop in the kill test relies on.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(UserDefaultTest, ValuesKeepTypesAndDefaultsAcrossARestart) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("diamonds_sec", 7), 7);
    EXPECT_EQ(ud->getStringForKey("game_lang", "en"), "en");
    ud->setBoolForKey("voice_enable", true);
    ud->setIntegerForKey("diamonds_sec", -42);
    ud->setFloatForKey("f", 0.25f);
    // One third has no exact short decimal form, so the check after the restart fails if too few
    // digits are written.
    ud->setDoubleForKey("d", 1.0 / 3.0);
    ud->setStringForKey("key_code", "124;142;127;129");
    ud->setStringForKey("quote", "a \"b\"\n\\c");
    ud->setIntegerForKey("gone", 1);
    ud->deleteValueForKey("gone");

    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->getBoolForKey("voice_enable"));
    EXPECT_EQ(ud->getIntegerForKey("diamonds_sec"), -42);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f"), 0.25f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(ud->getStringForKey("key_code"), "124;142;127;129");
    EXPECT_EQ(ud->getStringForKey("quote"), "a \"b\"\n\\c");
    EXPECT_FALSE(ud->hasKey("gone"));
    EXPECT_EQ(ud->getIntegerForKey("gone", 5), 5);
    // Reading under another type converts.
    EXPECT_EQ(ud->getStringForKey("diamonds_sec"), "-42");
    EXPECT_EQ(ud->getIntegerForKey("f"), 0);
}

TEST_F(UserDefaultTest, CorruptStoreIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "{\"diamonds_sec\": 12, \"trunc";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // store loads it.
    std::ofstream(storePath(), std::ios::binary) << garbage;
    enginetest::LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    // The key is still legible in the damaged text, yet the default has to come back: nothing is
    // salvaged.
    EXPECT_EQ(ud->getIntegerForKey("diamonds_sec", -1), -1);
    EXPECT_TRUE(capture.contains("moved to"));
    std::string aside;
    for (const std::string& n : filesInDataDir()) {
        if (n.find(".corrupt") != std::string::npos) aside = n;
    }
    ASSERT_FALSE(aside.empty()) << "the damaged file must be kept";
    EXPECT_EQ(readFile(dataDir + "/" + aside), garbage);

    // The next corrupt file does not overwrite the first one kept aside.
    ud->setIntegerForKey("x", 1);
    UserDefault::destroyInstance();
    std::ofstream(storePath(), std::ios::binary) << "not json";
    UserDefault::getInstance();
    int kept = 0;
    for (const std::string& n : filesInDataDir()) kept += n.find(".corrupt") != std::string::npos;
    EXPECT_EQ(kept, 2);
}

TEST_F(UserDefaultTest, StoreSurvivesAKillInTheMiddleOfABurstOfWrites) {
    // Each value is big enough that a write takes a while, so the kill lands inside one.
    auto blobFor = [](int n) { return std::string(200000, static_cast<char>('a' + n % 26)) + std::to_string(n); };
    for (int round = 0; round < 3; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until the signal, so it cannot return into the test runner
        // and run the remaining tests a second time.
        if (child == 0) {
            UserDefault* ud = UserDefault::getInstance();
            // Carries on from the last saved counter, so the numbers rise across the rounds.
            int start = ud->getIntegerForKey("counter", 0);
            for (int n = start + 1;; ++n) {
                // Two keys in one store: a torn file would show them out of step.
                ud->setStringForKey("blob", blobFor(n));
                ud->setIntegerForKey("counter", n);
            }
        }
        // Wait until a finished write holds both keys (files only ever appear whole, by rename), then
        // kill the child in the middle of its burst.
        const std::string path = storePath();
        // At most 2000 waits of 5 ms, about 10 s. In later rounds the file already holds the key
        // and the loop ends at once.
        for (int waited = 0; waited < 2000 && readFile(path).find("\"counter\"") == std::string::npos; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The delay grows per round, 20, 45 and 70 ms, so the kills land at different points of
        // the burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 25 * round));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        // The child is reaped before the store is opened, so it can no longer be writing while the
        // parent reads.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        enginetest::LogCapture capture;
        UserDefault::destroyInstance();
        UserDefault* ud = UserDefault::getInstance();
        EXPECT_FALSE(capture.contains("unreadable")) << "round " << round;
        int counter = ud->getIntegerForKey("counter", -1);
        ASSERT_GE(counter, 1) << "the child never finished a write; round " << round;
        // If the saved counter is 7, the kill came either before blob 8 was saved or between blob
        // 8 and counter 8.
        std::string blob = ud->getStringForKey("blob");
        // The blob is written before the counter, so it is the counter's or the next one's.
        EXPECT_TRUE(blob == blobFor(counter) || blob == blobFor(counter + 1)) << "round " << round;
        UserDefault::destroyInstance();
    }
}
