/*
 * Collects named sound files and lays them out as one pack image. Add keeps the names unique
 * without regard to case, so the same comparison gives Build a sorted order without ties. Build
 * works out the full size first and then writes the count, directory and records into a zeroed
 * buffer at computed positions.
 */
#include "tools/AudioPackWriter.h"

#include "tools/WholeFile.h"

#include <algorithm>
#include <cstdio>

namespace tools
{
namespace
{
int FoldCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
} // namespace

int CompareNoCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Compared as unsigned bytes, so those above 0x7F sort after the ASCII letters instead of
        // turning negative.
        const int d = FoldCase(static_cast<unsigned char>(a[i])) - FoldCase(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    // Equal up to the shorter length, so the shorter name goes first: "gun" before "Gun2".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool AudioPackWriter::Add(const std::string& name, uint32_t type, std::vector<uint8_t> bytes)
{
    if (name.size() >= kNameBytes || name.find('\0') != std::string::npos)
        return false;
    for (const Entry& e : m_entries)
        if (CompareNoCase(e.name, name) == 0)
            return false;
    m_entries.push_back({name, type, std::move(bytes)});
    return true;
}

std::vector<uint8_t> AudioPackWriter::Build() const
{
    // Pointers are sorted, which moves no sound bytes and leaves m_entries in the order added.
    std::vector<const Entry*> sorted;
    for (const Entry& e : m_entries)
        sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return CompareNoCase(a->name, b->name) < 0; });

    size_t total = 4 + kEntryBytes * sorted.size();
    for (const Entry* e : sorted)
        total += 8 + e->bytes.size();
    // The zeros already supply the padding of the names and the last word of each directory entry,
    // which nothing below writes.
    std::vector<uint8_t> out(total, 0);

    PutU32(out, 0, static_cast<uint32_t>(sorted.size()));
    size_t recordAt = 4 + kEntryBytes * sorted.size();
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        const Entry& e = *sorted[i];
        const size_t entryAt = 4 + kEntryBytes * i;
        std::copy(e.name.begin(), e.name.end(), out.begin() + static_cast<std::ptrdiff_t>(entryAt));
        PutU32(out, entryAt + kNameBytes, static_cast<uint32_t>(recordAt));
        PutU32(out, recordAt, e.type);
        PutU32(out, recordAt + 4, static_cast<uint32_t>(e.bytes.size()));
        std::copy(e.bytes.begin(), e.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(recordAt + 8));
        // The 8 bytes are the type and size words. With 2 entries the first record is at 604; if
        // it holds 100 bytes, the second is at 712.
        recordAt += 8 + e.bytes.size();
    }
    return out;
}

bool AudioPackWriter::Write(const std::string& path) const
{
    return WriteWholeFile(path, Build());
}
} // namespace tools
