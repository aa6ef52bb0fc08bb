// The desktop program itself, driven headless through its automation protocol on the shipped songs.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

// Standard output and wait status of one finished program. The status stays -1 when the program
// could not be started, so a check for 0 fails.
struct ProgramRun {
    std::string output;
    int status = -1;
};

// Runs the program once with commands as its standard input and blocks until it exits. The fresh
// data directory keeps saved progress from leaking between runs, and error output is thrown away
// so that output holds standard output alone.
ProgramRun runProgram(const std::string& args, const std::string& commands) {
    const std::string dir = enginetest::makeTempDir("ombrelune-e2e");
    const std::string input = dir + "/commands.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(input) << commands;
    const std::string command = std::string(OMBRELUNE_BINARY_DIR) + "/bin/ombrelune --headless --assets " +
                                OMBRELUNE_ASSETS_DIR + " --data-dir " + dir + " " + args + " < " + input + " 2>/dev/null";
    ProgramRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        // Called after reading to the end of the output, so the program cannot get stuck on a full
        // pipe. The value is a wait status, 0 for a normal exit with code 0.
        run.status = ::pclose(pipe);
    }
    enginetest::removeTree(dir);
    return run;
}

TEST(DesktopProgramTest, AutoplayThroughTheDriverFinishesTheFirstSongWithFiveStars) {
    // Without --play the autoplay has to find its own way into the song. The wait counts game
    // time, stepped in frames, so 400 seconds do not take that long on the clock.
    const ProgramRun run = runProgram("--driver --seed 7",
                                      "{\"cmd\":\"autoplay\",\"on\":true}\n"
                                      "{\"cmd\":\"wait\",\"seconds\":400}\n"
                                      "{\"cmd\":\"game\"}\n"
                                      "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\"on\":true"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"stars\":5"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"finished\":true"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"scene\":\"GameOverScene\""), std::string::npos) << run.output;
}

// Nobody answers the revive dialog, so its countdown gives the run to the results.
TEST(DesktopProgramTest, AMissOrderedThroughTheDriverEndsTheRunAtThatTile) {
    const ProgramRun run = runProgram("--driver --play 102 --seed 7",
                                      "{\"cmd\":\"autoplay\",\"on\":true,\"miss_at\":10}\n"
                                      "{\"cmd\":\"wait\",\"seconds\":60}\n"
                                      "{\"cmd\":\"game\"}\n"
                                      "{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("\"miss_at\":10"), std::string::npos) << run.output;
    const size_t last = run.output.find("\"last\":{\"song\":102,");
    ASSERT_NE(last, std::string::npos) << run.output;
    // Cuts the output at the start of the result, so the next check cannot match text printed
    // earlier. Nine tiles are expected because the miss is ordered at the tenth.
    const std::string result = run.output.substr(last);
    EXPECT_NE(result.find("\"tiles\":9,\"stars\":0,\"finished\":false}"), std::string::npos) << result;
    EXPECT_NE(run.output.find("\"scene\":\"GameOverScene\""), std::string::npos) << run.output;
}

TEST(DesktopProgramTest, TheDemoPlaysARunToItsEndAndPrintsItsResult) {
    // The demo needs no commands, hence the empty input, and reports its result as plain text
    // instead of JSON.
    const ProgramRun run = runProgram("--demo --seed 3", "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("played to its end: score"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stars 5"), std::string::npos) << run.output;
}

// --play skips the loading scene, yet the run speaks the device's language.
TEST(DesktopProgramTest, ARunOpenedAtOnceFollowsTheLanguageOption) {
    const ProgramRun german = runProgram("--driver --play 101 --lang de",
                                         "{\"cmd\":\"wait\",\"seconds\":2}\n{\"cmd\":\"tree\"}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(german.status, 0);
    EXPECT_NE(german.output.find("\"Los!\""), std::string::npos) << german.output;
    // The counter-check: the same run in English must not show the German word, which ties the
    // word to the option.
    const ProgramRun english = runProgram("--driver --play 101 --lang en",
                                          "{\"cmd\":\"wait\",\"seconds\":2}\n{\"cmd\":\"tree\"}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(english.output.find("\"Los!\""), std::string::npos);
    EXPECT_NE(english.output.find("\"Start\""), std::string::npos) << english.output;
}

// The reward offer of the results screen is drawn with the C library's generator; --seed fixes it too.
TEST(DesktopProgramTest, TheSeedFixesTheResultsScreensRewardOffer) {
    // An early miss is a short way to the results screen, where the offer is recognised by its
    // node type in the tree dump. Returns an empty string when no such node is found.
    auto offerWithSeed = [](int seed) {
        const ProgramRun run = runProgram("--driver --play 102 --seed " + std::to_string(seed),
                                          "{\"cmd\":\"autoplay\",\"on\":true,\"miss_at\":10}\n"
                                          "{\"cmd\":\"wait\",\"seconds\":60}\n{\"cmd\":\"tree\"}\n{\"cmd\":\"quit\"}\n");
        std::smatch found;
        return std::regex_search(run.output, found, std::regex("GameOverRewardItem[A-Za-z]+")) ? found.str()
                                                                                               : std::string();
    };
    auto offersOfSeeds = [&] {
        std::vector<std::string> offers;
        for (int seed = 1; seed <= 4; ++seed) offers.push_back(offerWithSeed(seed));
        return offers;
    };
    const std::vector<std::string> first = offersOfSeeds();
    // A clock-seeded draw would change with the second the program starts in.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::vector<std::string> second = offersOfSeeds();
    // Checked first, since two lists of empty strings would also compare equal below.
    EXPECT_EQ(std::count(first.begin(), first.end(), std::string()), 0) << "a run did not reach the results screen";
    EXPECT_EQ(first, second);
    // The set drops duplicates, so a size above 1 means the seed really influences the draw. An
    // offer that never changed would pass the equality check alone.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u) << "four seeds drew the same offer";
}

// Every song of the catalogue can be played to its end by a perfect player: the autoplay player, which
// taps each tile as it reaches the lower quarter, finishes both passes of each one with five stars.
TEST(DesktopProgramTest, EveryShippedSongPlaysToItsEndWithFiveStars) {
    std::ifstream catalogue(std::string(OMBRELUNE_ASSETS_DIR) + "/db/song_list.csv");
    ASSERT_TRUE(catalogue.good());
    std::string line;
    std::getline(catalogue, line);  // the header
    int songs = 0;
    while (std::getline(catalogue, line)) {
        const size_t first = line.find(',');
        if (first == std::string::npos) continue;
        // The id is the second column. In "3,101,x" the commas are at 1 and 5, so three characters
        // from position 2 give "101". Without a second comma the length becomes huge and substr
        // takes the rest of the line.
        const std::string id = line.substr(first + 1, line.find(',', first + 1) - first - 1);
        const ProgramRun run = runProgram("--driver --seed 1 --play " + id,
                                          "{\"cmd\":\"autoplay\",\"on\":true}\n{\"cmd\":\"wait\",\"seconds\":900}\n"
                                          "{\"cmd\":\"game\"}\n{\"cmd\":\"quit\"}\n");
        // The comma after the id matters: it keeps song 10 from matching the result of song 101.
        const size_t last = run.output.find("\"last\":{\"song\":" + id + ",");
        ASSERT_NE(last, std::string::npos) << "song " << id << ": " << run.output;
        EXPECT_NE(run.output.find("\"stars\":5,\"finished\":true}", last), std::string::npos)
            << "song " << id << ": " << run.output.substr(last, 120);
        ++songs;
    }
    // Guards against a catalogue that is empty or cut short, with which the loop would pass after
    // playing few songs or none.
    EXPECT_GE(songs, 40);
}

TEST(DesktopProgramTest, AnUnknownSongIdIsRefused) {
    // The id has to be one the catalogue lacks; the refusal shows as a non-zero status.
    const ProgramRun run = runProgram("--demo --play 999999", "");
    EXPECT_NE(run.status, 0);
}

}  // namespace
