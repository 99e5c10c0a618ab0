/*
 * Reads a table file into memory and scans it line by line, returning the first type that lists
 * the wanted extension. LookUpMimeType does the file work and hands the text to MimeTypeFromTable,
 * which cuts lines into words as views of that text and copies only the type it returns. Nothing
 * is kept between calls, so each lookup reads the file again.
 */
#include "platform/http/MimeTypes.h"

#include <cstdio>

namespace platform
{
namespace
{
// The system table is about 60 KB; anything far beyond that is not a table.
constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

bool IsBlank(char c)
{
    // A carriage return counts as blank, so a table with CRLF line ends does not leave one stuck
    // to the last extension.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Splits off the next blank-separated word of line; empty at its end.
std::string_view NextWord(std::string_view& line)
{
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
}
} // namespace

std::string MimeTypeFromTable(std::string_view table, std::string_view extension)
{
    if (extension.empty())
        return {};
    while (!table.empty())
    {
        const size_t lineEnd = table.find('\n');
        std::string_view line = table.substr(0, lineEnd);
        // The last line may have no newline; lineEnd is then npos, and lineEnd + 1 would wrap to 0
        // and loop forever.
        table.remove_prefix(lineEnd == std::string_view::npos ? table.size() : lineEnd + 1);
        const size_t comment = line.find('#');
        if (comment != std::string_view::npos)
            line = line.substr(0, comment);
        // NextWord also shortens line: "text/html html htm" yields "text/html" and leaves " html
        // htm" for the loop below.
        const std::string_view type = NextWord(line);
        if (type.empty())
            continue;
        for (std::string_view word = NextWord(line); !word.empty(); word = NextWord(line))
            if (SameNoCase(word, extension))
                return std::string(type);
    }
    return {};
}

std::string LookUpMimeType(std::string_view extension, const char* tablePath)
{
    FILE* file = std::fopen(tablePath, "rb");
    if (file == nullptr)
        return {};
    std::string table;
    char chunk[4096];
    size_t got = 0;
    // A table over the limit is cut off there, not refused, and after a read error whatever had
    // arrived is still searched.
    while (table.size() < kMaxTableBytes && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        table.append(chunk, got);
    std::fclose(file);
    return MimeTypeFromTable(table, extension);
}
} // namespace platform
