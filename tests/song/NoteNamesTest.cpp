/*
 * Checks the mapping between piano key numbers and note names in both directions, and the edges of
 * the table. A number outside the table gives an empty name and an unknown name gives -1, so
 * neither lookup needs a range check first.
 */
#include "song/NoteNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(NoteNames, NamedKeysOfThePiano)
{
    const std::pair<int, const char*> cases[] = {
        {0, "A-2"},  {1, "#A-2"}, {2, "B-2"}, {3, "C-1"},  {4, "#C-1"}, {14, "B-1"},  {15, "C-0"},
        {26, "B-0"}, {27, "c"},   {28, "#c"}, {38, "b"},   {39, "c1"},  {50, "b1"},   {51, "c2"},
        {81, "#f4"}, {86, "b4"},  {87, "c5"}, {88, "empty"}, {89, "mute"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_STREQ(getNoteName(id), name) << id;
        EXPECT_EQ(getNoteIdByName(name), id) << name;
    }
}

TEST(NoteNames, OctavesRepeatTheTwelveStepOrder)
{
    // From C-1 (3) up to b4 (86) every name is the step name plus its octave's suffix.
    const char* steps[] = {"C", "#C", "D", "#D", "E", "F", "#F", "G", "#G", "A", "#A", "B"};
    const char* suffixes[] = {"-1", "-0", "", "1", "2", "3", "4"};
    for (int id = 3; id <= 86; ++id) {
        // Id 27 gives (27 - 3) / 12 = 2 and step 0: "c" with an empty suffix, the first octave in
        // lower case.
        const int octave = (id - 3) / 12;
        std::string expected = steps[(id - 3) % 12];
        if (octave >= 2)
            for (auto& c : expected)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        expected += suffixes[octave];
        EXPECT_EQ(getNoteName(id), expected) << id;
    }
}

TEST(NoteNames, TableIsDistinctAndBounded)
{
    std::set<std::string> names;
    for (int id = 0; id < kNoteNameCount; ++id)
        names.insert(getNoteName(id));
    // A set drops repeats, so equal sizes mean that no name is shared by two ids.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kNoteNameCount));
    EXPECT_STREQ(getNoteName(-1), "");
    EXPECT_STREQ(getNoteName(kNoteNameCount), "");
    EXPECT_EQ(getNoteIdByName("H"), -1);
}
