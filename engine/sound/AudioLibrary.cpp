/*
 * Turns a pack file into a directory in memory plus one record slot per entry, both indexed alike.
 * Opening checks the whole directory before a record is read; then either the records are loaded
 * and the file closed, or the file stays open and GetRecord fills slots as names are asked for.
 * Find relies on the order that ReadDirectory enforces. Record pointers handed out stay valid
 * until FreeRecords, which a new Open also calls.
 */
#include "engine/sound/AudioLibrary.h"

#include <cstring>

namespace
{
constexpr size_t kEntryBytes = sizeof(SAudioEntry);

// The runtime's case-blind compare: bytes with ASCII letters folded to lower case.
int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        int ca = static_cast<unsigned char>(*a);
        int cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z')
            ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z')
            cb += 'a' - 'A';
        // Two zero bytes end the loop with 0; a shorter name sorts first, as "ab" against "abc"
        // gives 0 - 99 = -99.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}
} // namespace

CAudioLibrary::CAudioLibrary(bool loadOnDemand) : m_loadOnDemand(loadOnDemand) {}

CAudioLibrary::~CAudioLibrary()
{
    FreeRecords();
}

bool CAudioLibrary::Open(const char* path)
{
    FreeRecords();
    m_damage.clear();
    if (!Open(path, "rb"))
    {
        if (std::strncmp(GetErrorText(), "Not a regular", 13) == 0)
            m_damage = "it is not a regular file";
        return false;
    }
    if (!ReadDirectory())
    {
        m_damage = "its directory is damaged";
        FreeRecords();
        Close();
        return false;
    }
    // The file stays open here because GetRecord seeks in it later.
    if (m_loadOnDemand)
        return true;
    for (size_t i = 0; i < m_directory.size(); ++i)
    {
        auto record = std::make_unique<SAudioRecord>();
        if (Seek(static_cast<long>(m_directory[i].m_offset)) != 0 || !ReadRecord(record.get(), this))
        {
            m_damage = std::string("its record '") + m_directory[i].m_name + "' is cut off";
            FreeRecords();
            Close();
            return false;
        }
        m_records[i] = std::move(record);
    }
    Close();
    return true;
}

bool CAudioLibrary::ReadDirectory()
{
    uint32_t count = 0;
    if (!ReadU32(count))
        return false;
    // The directory must fit in the file before anything is sized by the count.
    if (static_cast<uint64_t>(count) * kEntryBytes > static_cast<uint64_t>(BytesLeft()))
        return false;
    m_directory.assign(count, SAudioEntry{});
    m_records.resize(count);
    // A pack of no records has no directory block to read.
    if (count > 0 && !Read(m_directory.data(), count * kEntryBytes))
        return false;
    const int64_t fileSize = GetSize();
    for (size_t i = 0; i < m_directory.size(); ++i)
    {
        SAudioEntry& entry = m_directory[i];
        // The terminator is forced because a stored name may fill all 292 bytes, and the compares
        // stop only at a zero or a difference.
        entry.m_name[SAudioEntry::kNameBytes - 1] = '\0';
        entry.m_slot = 0;
        // A record needs at least its type and size words inside the file.
        if (static_cast<int64_t>(entry.m_offset) + 8 > fileSize)
            return false;
        // The binary search only works on a directory in strictly ascending order.
        if (i > 0 && CompareNoCase(m_directory[i - 1].m_name, entry.m_name) >= 0)
            return false;
    }
    return true;
}

const SAudioEntry* CAudioLibrary::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    char key[SAudioEntry::kNameBytes] = {};
    // At most 291 bytes are copied into the zeroed key, so it stays terminated; a longer name is
    // cut just as stored names are.
    std::strncpy(key, name, sizeof key - 1);
    size_t low = 0;
    size_t high = m_directory.size();
    while (low < high)
    {
        const size_t middle = low + (high - low) / 2;
        const int order = CompareNoCase(key, m_directory[middle].m_name);
        if (order == 0)
            return &m_directory[middle];
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

SAudioRecord* CAudioLibrary::GetRecord(const char* name)
{
    const SAudioEntry* entry = Find(name);
    if (entry == nullptr)
        return nullptr;
    // The entry's position in the directory, by pointer difference, is also its slot in m_records.
    std::unique_ptr<SAudioRecord>& slot = m_records[static_cast<size_t>(entry - m_directory.data())];
    if (slot)
        return slot.get();
    if (!IsOpen())
        return nullptr;
    auto record = std::make_unique<SAudioRecord>();
    // On failure the slot is still empty, so the next request reads again; the half-read record is
    // dropped.
    if (Seek(static_cast<long>(entry->m_offset)) != 0 || !ReadRecord(record.get(), this))
        return nullptr;
    slot = std::move(record);
    return slot.get();
}

bool CAudioLibrary::ReadRecord(SAudioRecord* record, CGameFile* file)
{
    record->m_data.reset();
    record->m_size = 0;
    uint32_t type = 0;
    uint32_t size = 0;
    if (!file->ReadU32(type) || !file->ReadU32(size))
        return false;
    // Tested before allocating, so that a damaged size word cannot ask for up to 4 GB.
    if (static_cast<int64_t>(size) > file->BytesLeft())
        return false;
    auto data = std::make_unique<uint8_t[]>(size);
    if (!file->Read(data.get(), size))
        return false;
    // The record takes its new contents only after the full read; on failure it stays empty, with
    // its old type.
    record->m_data = std::move(data);
    record->m_size = size;
    record->m_type = type;
    return true;
}

void CAudioLibrary::FreeRecords()
{
    m_records.clear();
    m_directory.clear();
}
