#pragma once

#include "engine/core/GameFile.h"
#include "engine/core/GameString.h"

#include <cstdint>
#include <vector>

// The reader of the art pack (".mvt"): a read-only file of named sprite records. The
// directory (a u32 count, then that many 280-byte entries of a zero-terminated
// 276-byte name and the u32 absolute offset of the record) is read at the first
// lookup and kept until the file is closed. A lookup finds the first entry whose name,
// or whose file-name part, equals the name or its file-name part, ignoring case; the
// record readers then read the sprite from the file positioned at its record.
//
// A damaged pack fails cleanly: a count larger than the file refuses the directory,
// names without a terminator end at the field's end, and an entry whose offset lies
// past the end of the file is never read. Used from the main thread and from the
// loading thread, never from both at once (the file position is shared).
class MVNISpritePack : public CGameFile
{
public:
    static constexpr size_t kNameBytes = 276;
    static constexpr size_t kEntryBytes = 280;

    struct Entry
    {
        char name[kNameBytes]; // always zero-terminated
        uint32_t offset;
    };

    // createTextures: frames read through this reader get their device textures at
    // once (the game passes 1); otherwise they keep their pixels.
    explicit MVNISpritePack(bool createTextures);
    ~MVNISpritePack() override;

    // Closes the file and forgets the directory.
    void Close() override;

    // The header word at offset 0; 0 when it cannot be read.
    uint32_t ReadCount();
    // Forgets any directory and reads it again. False, leaving no directory, when the
    // count does not fit in the file or the block cannot be read.
    bool ReadDirectory();
    // Index of the first matching entry of the directory read so far, -1 when absent.
    int32_t Find(const CGameString& name) const;

    // Reads the directory when there is none yet, then Find.
    int32_t Lookup(const CGameString& name);
    // Reads the directory when there is none yet, seeks to the record of the entry and
    // logs "MVNISpritePack:: Loading Texture from Pack: '<name>'". False (nothing
    // logged) for an index outside the directory or an offset past the end of the file.
    bool SeekToEntry(int32_t index);

    // The sprite reads its record through this reader: sprite.Read(pack, create
    // textures, target width, target height); a huge sprite: huge.Read(pack). The
    // record reader's own result is not passed on, but a record that cannot be read
    // (cut off, or starting beyond the end of the pack) is logged.
    template <class Sprite>
    void ReadSprite(Sprite& sprite, int32_t index, int32_t targetWidth, int32_t targetHeight)
    {
        if (!SeekToEntry(index) || !sprite.Read(*this, m_createTextures != 0, targetWidth, targetHeight))
            LogDamagedRecord(index);
    }
    template <class HugeSprite> void ReadHugeSprite(HugeSprite& sprite, int32_t index)
    {
        if (!SeekToEntry(index) || !sprite.Read(*this))
            LogDamagedRecord(index);
    }
    // False exactly when the name is not in the pack. A target of (-1, -1) is the
    // stored size.
    template <class Sprite>
    bool LoadSprite(Sprite& sprite, const CGameString& name, int32_t targetWidth, int32_t targetHeight)
    {
        const int32_t index = Lookup(name);
        if (index < 0)
            return false;
        ReadSprite(sprite, index, targetWidth, targetHeight);
        return true;
    }
    template <class HugeSprite> bool LoadHugeSprite(HugeSprite& sprite, const CGameString& name)
    {
        const int32_t index = Lookup(name);
        if (index < 0)
            return false;
        ReadHugeSprite(sprite, index);
        return true;
    }

    bool GetCreateTextures() const { return m_createTextures != 0; }
    bool HasDirectory() const { return m_directoryRead; }
    int32_t GetEntryCount() const { return m_count; }
    const Entry& GetEntry(int32_t index) const { return m_directory[static_cast<size_t>(index)]; }
    // How many times the directory was read (tests).
    int32_t GetDirectoryReads() const { return m_directoryReads; }

private:
    void FreeDirectory();
    void LogDamagedRecord(int32_t index) const;

    uint8_t m_createTextures;
    std::vector<Entry> m_directory;
    int32_t m_count = 0;
    bool m_directoryRead = false;
    int32_t m_directoryReads = 0;
};

// The pack sprites load their records from by name (CMVSprite::Load, CMVHugeSprite::Load):
// the application's, set while it exists; null otherwise, and a load by name then fails.
MVNISpritePack* CurrentArtPack();
void SetCurrentArtPack(MVNISpritePack* pack);
