// CSV reader on arbitrary text: every row read has fields, and every cell lookup is safe.
#include "song/GCCsvHelper.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    GCCsvHelper csv;
    csv.parseText(text);
    std::size_t cells = 0;
    for (std::size_t row = 0; row <= csv.getRowCount(); ++row) {
        const std::size_t width = row < csv.getRowCount() ? csv.getRows()[row].size() : 0;
        for (std::size_t column = 0; column <= width; ++column)
            cells += csv.getData(row, column).size();
    }
    if (!csv.getData(0, static_cast<std::size_t>(csv.getColumnCount())).empty())
        __builtin_trap();
    // Fields are pieces of the text, never more of it than there is.
    if (cells > size)
        __builtin_trap();
    for (const auto& row : csv.getRows())
        if (row.empty() || row.size() > static_cast<std::size_t>(csv.getColumnCount()))
            __builtin_trap();
    return 0;
}
