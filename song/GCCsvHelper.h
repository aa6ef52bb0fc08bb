#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads a small comma-separated file into a table of strings. The dialect is deliberately plain:
// a field may be wrapped in double quotes to hold a comma, but there are no escaped quotes and no
// line breaks inside fields. Blank lines are skipped, so row 0 is the first non-empty line.
class GCCsvHelper {
public:
    GCCsvHelper() = default;

    // Reads the file through the engine's search paths and appends its rows. Always true: a
    // missing file leaves the table empty.
    bool openAndResolveFile(const char* path);
    // Appends the rows of an already read text.
    void parseText(const std::string& text);

    // The field at a 0-based row and column, "" when there is none.
    std::string getData(std::size_t row, std::size_t column) const;
    std::size_t getRowCount() const { return _rows.size(); }
    // The widest row's field count.
    int getColumnCount() const { return _columnCount; }
    const std::vector<std::vector<std::string>>& getRows() const { return _rows; }

    // Cuts `text` at every `delimiter`, dropping empty pieces.
    static void rowSplit(std::vector<std::string>& rows, const std::string& text, char delimiter);
    // Splits one line into fields (a final carriage return is ignored).
    void fieldSplit(std::vector<std::string>& fields, std::string line) const;
    // Read the field that starts at `pos` into `field`; return where the next field starts.
    std::size_t getFieldWithQuoted(const std::string& line, std::string& field, std::size_t pos) const;
    std::size_t getFieldNoQuoted(const std::string& line, std::string& field, std::size_t pos) const;

private:
    std::string _separators = ",";
    std::vector<std::vector<std::string>> _rows;
    int _columnCount = 0;
};
