#pragma once

#include "engine/core/GameFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One directory entry exactly as the pack stores it (300 bytes). The slot word is 0 in
// the file; the loaded record is kept beside the directory, not in it.
struct SAudioEntry
{
    static constexpr size_t kNameBytes = 292;
    char m_name[kNameBytes];
    uint32_t m_offset; // absolute file offset of the record
    uint32_t m_slot;
};
static_assert(sizeof(SAudioEntry) == 300);

// A record read from the pack: a whole WAV (type 0) or Ogg Vorbis (type 1) file.
struct SAudioRecord
{
    static constexpr uint32_t kTypeWav = 0;
    static constexpr uint32_t kTypeOggVorbis = 1;

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
    uint32_t m_type = 0;
};

// The audio pack (".mvk") reader: a u32 count, the directory sorted by name (letters
// folded to lower case), records of u32 type, u32 size and the bytes. Records are
// found with a case-blind binary search and read at open or on first request; they
// stay owned by the reader (sounds decode from them and music streams read them in
// place), so the reader must outlive every sound made from it. A pack whose counts,
// offsets or sizes point past its end, whose names are not in order, or whose
// directory is cut short is refused; a pack of no records opens empty. Main thread or
// the loading thread, never both at once.
class CAudioLibrary : public CGameFile
{
public:
    explicit CAudioLibrary(bool loadOnDemand);
    ~CAudioLibrary() override;

    using CGameFile::Open;
    // Opens and reads the pack; false at the first failure (the reader is then empty).
    bool Open(const char* path);
    // After a failed Open of a pack that is there, what is wrong with it; empty when
    // the pack was not found (or Open succeeded).
    const std::string& DamageText() const { return m_damage; }
    // The entry of the name, compared case-blind (names are cut to 291 bytes), or null.
    const SAudioEntry* Find(const char* name) const;
    // The loaded record of the name, read on first use; null when the name is absent or
    // its record cannot be read (a later request tries again).
    SAudioRecord* GetRecord(const char* name);
    // Reads type, size and bytes at the file's position into the record (freeing what it
    // held); false when they run past the end of the file.
    bool ReadRecord(SAudioRecord* record, CGameFile* file);
    // Frees every record and empties the directory.
    void FreeRecords();

    size_t GetEntryCount() const { return m_directory.size(); }
    const SAudioEntry& GetEntry(size_t index) const { return m_directory[index]; }

private:
    bool ReadDirectory();

    std::vector<SAudioEntry> m_directory;
    std::vector<std::unique_ptr<SAudioRecord>> m_records; // one slot per entry
    bool m_loadOnDemand;
    std::string m_damage;
};
