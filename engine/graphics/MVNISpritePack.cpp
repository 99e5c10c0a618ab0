/*
 * Looks up sprite records by name in an open pack file and moves the file position to them. Lookup
 * and SeekToEntry both load the directory on demand through ReadDirectory, and the sprite's own
 * Read then continues from the position SeekToEntry set. Everything shares that one file position,
 * so no other read or seek may come between the seek and the record read.
 */
#include "engine/graphics/MVNISpritePack.h"

#include "engine/core/GameLog.h"

#include <cstring>

MVNISpritePack::MVNISpritePack(bool createTextures) : m_createTextures(createTextures ? 1 : 0) {}

MVNISpritePack::~MVNISpritePack()
{
    FreeDirectory();
}

void MVNISpritePack::Close()
{
    CGameFile::Close();
    FreeDirectory();
}

void MVNISpritePack::FreeDirectory()
{
    m_directory.clear();
    m_directory.shrink_to_fit();
    m_count = 0;
    m_directoryRead = false;
}

uint32_t MVNISpritePack::ReadCount()
{
    uint32_t count = 0;
    if (Seek(0) != 0 || !ReadU32(count))
        return 0;
    return count;
}

bool MVNISpritePack::ReadDirectory()
{
    FreeDirectory();
    ++m_directoryReads;
    if (!IsOpen())
        return false;
    const uint32_t count = ReadCount();
    // The product is taken in 64 bits because a large count times 280 would wrap in 32. BytesLeft
    // is asked after the count was read, so the four header bytes are already excluded.
    if (static_cast<uint64_t>(count) * kEntryBytes > static_cast<uint64_t>(BytesLeft()))
        return false;
    std::vector<uint8_t> block(static_cast<size_t>(count) * kEntryBytes);
    if (count > 0 && !Read(block.data(), block.size()))
        return false;
    m_directory.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* raw = block.data() + static_cast<size_t>(i) * kEntryBytes;
        Entry& entry = m_directory[i];
        std::memcpy(entry.name, raw, kNameBytes);
        entry.name[kNameBytes - 1] = '\0';
        // Assembled low byte first, whatever the machine's byte order: bytes 10 02 00 00 (hex)
        // give 0x210, or 528.
        entry.offset = static_cast<uint32_t>(raw[276]) | static_cast<uint32_t>(raw[277]) << 8 |
                       static_cast<uint32_t>(raw[278]) << 16 | static_cast<uint32_t>(raw[279]) << 24;
    }
    m_count = static_cast<int32_t>(count);
    m_directoryRead = true;
    return true;
}

int32_t MVNISpritePack::Find(const CGameString& name) const
{
    for (int32_t i = 0; i < m_count; ++i)
    {
        const char* entryName = m_directory[static_cast<size_t>(i)].name;
        if (name.EqualsNoCase(entryName) || name.SameFileName(entryName))
            return i;
    }
    return -1;
}

int32_t MVNISpritePack::Lookup(const CGameString& name)
{
    // A failed read leaves the flag false, so the next lookup tries the file again; until then
    // m_count is 0 and Find returns -1.
    if (!m_directoryRead)
        ReadDirectory();
    return Find(name);
}

bool MVNISpritePack::SeekToEntry(int32_t index)
{
    if (!m_directoryRead)
        ReadDirectory();
    if (index < 0 || index >= m_count)
        return false;
    const Entry& entry = m_directory[static_cast<size_t>(index)];
    if (static_cast<int64_t>(entry.offset) >= static_cast<int64_t>(GetSize()) ||
        Seek(static_cast<long>(entry.offset)) != 0)
        return false;
    LogLinef("MVNISpritePack:: Loading Texture from Pack: '%s'\n", entry.name);
    return true;
}

void MVNISpritePack::LogDamagedRecord(int32_t index) const
{
    // The index is checked again because ReadSprite also comes here after SeekToEntry has refused
    // it.
    const char* name = index >= 0 && index < m_count ? m_directory[static_cast<size_t>(index)].name : "";
    LogLinef("MVNISpritePack:: Unable to read the damaged record '%s'!\n", name);
}

namespace
{
MVNISpritePack* s_pCurrentArtPack = nullptr;
} // namespace

MVNISpritePack* CurrentArtPack()
{
    return s_pCurrentArtPack;
}

void SetCurrentArtPack(MVNISpritePack* pack)
{
    s_pCurrentArtPack = pack;
}
