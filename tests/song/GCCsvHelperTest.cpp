/*
 * Pins down how CSV text becomes a table of strings: a line split into fields, a text split into
 * rows, and parsed texts read back by row and column. Both indexes start at 0, and a header line
 * counts as a row like the others. Parsing adds to what the helper already holds, so the tests
 * that parse start from a new one.
 */
#include "song/GCCsvHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Fields = std::vector<std::string>;

TEST(GCCsvHelper, SplitsFieldsOfOneLine)
{
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"a,b\r", {"a", "b"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"x,y\"", {"x,y"}},
        {"\"x\",", {"x", ""}},
        // No unescaping: a doubled quote ends the field at its first quote.
        {"\"say \"\"hi\"\"\",2", {"say ", "2"}},
        // Characters between a closing quote and the next separator belong to no field.
        {"\"a\"b,c", {"a", "c"}},
        // An unclosed quote stops short of the line's last character.
        {"\"abc", {"ab"}},
        {"1,\"", {"1", ""}},
        {"", {}},
        {"\r", {}},
    };
    GCCsvHelper csv;
    for (const auto& c : cases) {
        // Starts empty for each case, so the result does not depend on whether fieldSplit clears
        // the vector or appends to it.
        Fields fields;
        csv.fieldSplit(fields, c.line);
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST(GCCsvHelper, RowSplitDropsEmptyLines)
{
    Fields rows;
    GCCsvHelper::rowSplit(rows, "\n\na\n\nb\nc", '\n');
    EXPECT_EQ(rows, (Fields{"a", "b", "c"}));
}

TEST(GCCsvHelper, CarriageReturnLineEndsReadLikeLineFeeds)
{
    GCCsvHelper lf;
    lf.parseText("id,name\n1,\"Ode, to joy\"\n\n2,Air\n");
    GCCsvHelper crlf;
    // Cut at the line feeds, the blank line here still holds a lone \r, yet it must add no row.
    crlf.parseText("id,name\r\n1,\"Ode, to joy\"\r\n\r\n2,Air\r\n");
    ASSERT_EQ(lf.getRows(), crlf.getRows());
    EXPECT_EQ(crlf.getRowCount(), 3u);
    EXPECT_EQ(crlf.getData(1, 1), "Ode, to joy");
    EXPECT_EQ(crlf.getData(2, 1), "Air");
}

TEST(GCCsvHelper, MissingCellsReadEmpty)
{
    GCCsvHelper csv;
    csv.parseText("a,b,c,d\n1,2\n");
    EXPECT_EQ(csv.getColumnCount(), 4);
    EXPECT_EQ(csv.getData(1, 1), "2");
    EXPECT_EQ(csv.getData(1, 2), "");
    EXPECT_EQ(csv.getData(1, 3), "");
    EXPECT_EQ(csv.getData(0, 3), "d");
    EXPECT_EQ(csv.getData(0, 4), "");
    EXPECT_EQ(csv.getData(2, 0), "");
    EXPECT_EQ(csv.getData(99, 0), "");
}

TEST(GCCsvHelper, FilesAppendToTheTable)
{
    GCCsvHelper csv;
    csv.parseText("a\n");
    csv.parseText("b,c\n");
    EXPECT_EQ(csv.getRowCount(), 2u);
    // The later row is the wider one, so the first row does not fix the count.
    EXPECT_EQ(csv.getColumnCount(), 2);
    EXPECT_EQ(csv.getData(1, 1), "c");
}
