#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// Writes an audio pack (".mvk"): a u32 entry count, the directory of 300-byte entries
// (292-byte zero-padded name, u32 absolute record offset, u32 slot 0) sorted by a
// case-blind byte comparison, then the records back to back, each a u32 type
// (0 WAV, 1 Ogg Vorbis), a u32 size and the file's bytes. All integers little-endian.
class AudioPackWriter
{
public:
    static constexpr uint32_t kTypeWav = 0;
    static constexpr uint32_t kTypeOggVorbis = 1;
    static constexpr size_t kNameBytes = 292;
    static constexpr size_t kEntryBytes = 300;

    // Adds a record; the bytes are copied. A name must leave room for its zero byte
    // (at most 291 bytes) and must not be in the pack yet (compared case-blind);
    // otherwise nothing is added and false is returned.
    bool Add(const std::string& name, uint32_t type, std::vector<uint8_t> bytes);

    // The whole pack image, entries sorted.
    std::vector<uint8_t> Build() const;
    // Build() written to path; false when the file cannot be written completely.
    bool Write(const std::string& path) const;

private:
    struct Entry
    {
        std::string name;
        uint32_t type;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> m_entries;
};

// The pack's order: bytes compared with ASCII letters folded to lower case.
int CompareNoCase(const std::string& a, const std::string& b);
} // namespace tools
