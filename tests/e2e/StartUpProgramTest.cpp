// The desktop program's start, as the app starts: the loading scene, the terms on a first start in
// the consent region, and the run of the first song after it; driven headless through the driver.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

// Runs the built program as a child process, feeds it one JSON command per line and checks its
// replies by index, so that out[i] answers command i. Every test has a temporary data directory of
// its own, shared by the runs within that test, which lets a second start see what the first one
// stored. The scene named in a reply shows how far the start has got, and the java_calls reply
// shows which platform calls were made on the way.
class StartUpProgramTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = enginetest::makeTempDir("ombrelune-start"); }
    void TearDown() override { enginetest::removeTree(dataDir); }

    // The program's replies to `commands`, one line each; the data directory is kept between runs.
    std::vector<std::string> run(const std::string& args, const std::string& commands) {
        const std::string input = dataDir + "/commands.txt";
        // The temporary stream closes at the end of this statement, so the commands are fully
        // written before the program starts reading them.
        std::ofstream(input) << commands;
        // A pipe opened for reading carries only the replies, so the commands come from a file.
        // Error output is dropped to keep log lines from shifting the reply indices.
        const std::string command = std::string(OMBRELUNE_BINARY_DIR) + "/bin/ombrelune --headless --driver --assets " +
                                    OMBRELUNE_ASSETS_DIR + " --data-dir " + dataDir + " " + args + " < " + input +
                                    " 2>/dev/null";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
            status = ::pclose(pipe);
        }
        std::remove(input.c_str());
        std::vector<std::string> replies;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) replies.push_back(line);
        return replies;
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        // The search resumes one character after each match, so overlapping matches count too:
        // "aa" is found twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::string dataDir;
    // The wait status of the last run, 0 only for a normal exit with code 0. It starts at -1, so a
    // first run that could not be launched does not pass for a success.
    int status = -1;
};

TEST_F(StartUpProgramTest, OutsideTheConsentRegionLoadingGoesOnToTheFirstSongsRun) {
    const std::vector<std::string> out = run("--country us",
                                             "{\"cmd\":\"frames\",\"n\":1}\n"
                                             "{\"cmd\":\"wait\",\"seconds\":10}\n"
                                             "{\"cmd\":\"java_calls\"}\n"
                                             "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(status, 0);
    // The quit command is answered as well, hence four replies to four commands.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NE(out[0].find("\"scene\":\"LoadingScene\""), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("\"scene\":\"GameScene\""), std::string::npos) << out[1];
    EXPECT_EQ(count(out[2], "\"method\":\"initAds\""), 1u) << out[2];
}

TEST_F(StartUpProgramTest, AFirstStartInTheConsentRegionWaitsForTheTermsOnlyOnce) {
    const std::vector<std::string> first = run("--country de",
                                  "{\"cmd\":\"wait\",\"seconds\":10}\n"
                                  "{\"cmd\":\"java_calls\"}\n"
                                  "{\"cmd\":\"tap_node\",\"name\":\"terms_of_use\"}\n"
                                  "{\"cmd\":\"frames\",\"n\":2}\n"
                                  "{\"cmd\":\"tap_node\",\"name\":\"terms_accept\"}\n"
                                  "{\"cmd\":\"frames\",\"n\":3}\n"
                                  "{\"cmd\":\"java_calls\"}\n"
                                  "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(first.size(), 8u);
    // Replies 0 to 3 cover ten seconds of waiting and the tap on the terms link. Opening the terms
    // does not count as accepting them, so loading must still be held.
    for (int i : {0, 1, 2, 3}) {
        EXPECT_NE(first[static_cast<size_t>(i)].find("\"scene\":\"LoadingScene\""), std::string::npos) << first[i];
    }
    EXPECT_EQ(first[1].find("initAds"), std::string::npos) << "no ads before acceptance: " << first[1];
    EXPECT_NE(first[2].find("\"ok\":true"), std::string::npos) << "no terms link to tap: " << first[2];
    EXPECT_NE(first[4].find("\"ok\":true"), std::string::npos) << "no accept button to tap: " << first[4];
    EXPECT_NE(first[5].find("\"scene\":\"GameScene\""), std::string::npos) << first[5];
    // Taken after the acceptance, this list still holds the page opened by the earlier tap on the
    // link, along with the single start of the ads.
    const std::string& calls = first[6];
    EXPECT_NE(calls.find("\"method\":\"openWebUrl\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("terms.html"), std::string::npos) << calls;
    EXPECT_EQ(count(calls, "\"method\":\"initAds\""), 1u) << calls;

    // The acceptance is kept: the next start goes straight on.
    const std::vector<std::string> second = run("--country de",
                                                "{\"cmd\":\"wait\",\"seconds\":10}\n"
                                                "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[0].find("\"scene\":\"GameScene\""), std::string::npos) << second[0];
}

}  // namespace
