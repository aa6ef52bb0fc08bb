/*
 * Turns comma-separated text into rows of string fields held in memory. A file is read whole,
 * rowSplit cuts it into lines, and fieldSplit walks along a line, choosing the quoted or unquoted
 * reader by the character at its position and moving on to the position that reader returns. Rows
 * are added to those already there and the column count only grows, so a second file extends the
 * same table. Rows keep their own lengths, and getData covers the gaps with empty strings.
 */
#include "song/GCCsvHelper.h"

#include "engine/io/FileUtils.h"
#include "platform/CPlatformDelegate.h"

#include <algorithm>

bool GCCsvHelper::openAndResolveFile(const char* path)
{
    // Checked before the log lines, since building a std::string from a null pointer is undefined.
    if (path == nullptr)
        return true;
    auto* platform = CPlatformDelegate::getInstance();
    platform->crashlyticsLog(std::string("GCCsvHelper::openAndResolveFile(") + path + ") start");
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (!fullPath.empty())
        parseText(files->getStringFromFile(fullPath));
    platform->crashlyticsLog(std::string("GCCsvHelper::openAndResolveFile(") + path + ") end");
    return true;
}

void GCCsvHelper::parseText(const std::string& text)
{
    std::vector<std::string> lines;
    rowSplit(lines, text, '\n');
    _rows.reserve(_rows.size() + lines.size());
    for (auto& line : lines) {
        // A blank line of a CR LF file is a lone carriage return; it vanishes like any blank
        // line, so both line endings give the same rows.
        if (line == "\r")
            continue;
        std::vector<std::string> fields;
        fieldSplit(fields, std::move(line));
        _columnCount = std::max(_columnCount, static_cast<int>(fields.size()));
        _rows.push_back(std::move(fields));
    }
}

std::string GCCsvHelper::getData(std::size_t row, std::size_t column) const
{
    if (row >= _rows.size() || column >= static_cast<std::size_t>(_columnCount))
        return std::string();
    const auto& fields = _rows[row];
    // Rows may be shorter than the widest one. After "a,b,c" and "d", column 2 of row 1 passes the
    // check above but has no field, so it reads as "".
    return column < fields.size() ? fields[column] : std::string();
}

void GCCsvHelper::rowSplit(std::vector<std::string>& rows, const std::string& text, char delimiter)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos)
            end = text.size();
        // Two delimiters in a row give end == start and no piece: "a\n\nb" yields "a" and "b".
        if (end > start)
            rows.emplace_back(text, start, end - start);
        // For the last piece end is the text's size, so start moves one past it and the loop ends.
        start = end + 1;
    }
}

// Takes the line by value because it trims it. For "a,,b" the positions are 0, 2 and 3, giving
// "a", "" and "b"; an empty line gives no fields at all.
void GCCsvHelper::fieldSplit(std::vector<std::string>& fields, std::string line) const
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::string field;
        const std::size_t next =
            line[pos] == '"' ? getFieldWithQuoted(line, field, pos) : getFieldNoQuoted(line, field, pos);
        fields.push_back(std::move(field));
        // A separator as the line's last character still closes a field: the empty one after it.
        if (next == line.size() && _separators.find(line.back()) != std::string::npos)
            fields.emplace_back();
        pos = next;
    }
}

// Expects an opening quote at pos. For "a,b",c with its quotes, open is 1 and the closing quote is
// at 4, so the field is a,b; the separator is found at 5 and 6 is returned, where c starts.
std::size_t GCCsvHelper::getFieldWithQuoted(const std::string& line, std::string& field, std::size_t pos) const
{
    const std::size_t open = pos + 1;
    // The last character is never content: an unclosed field stops short of it.
    const std::size_t last = line.empty() ? 0 : line.size() - 1;
    std::size_t close = open < last ? line.find('"', open) : std::string::npos;
    if (close == std::string::npos || close > last)
        close = last;
    field = open < close ? line.substr(open, close - open) : std::string();
    if (close >= last)
        return line.size();
    // The search starts behind the closing quote, so commas inside the quotes do not split the
    // field. Text between that quote and the next separator is dropped.
    const std::size_t separator = line.find_first_of(_separators, close + 1);
    return separator == std::string::npos ? line.size() : separator + 1;
}

std::size_t GCCsvHelper::getFieldNoQuoted(const std::string& line, std::string& field, std::size_t pos) const
{
    const std::size_t separator = line.find_first_of(_separators, pos);
    if (separator == std::string::npos) {
        field = line.substr(pos);
        return line.size();
    }
    field = line.substr(pos, separator - pos);
    return separator + 1;
}
