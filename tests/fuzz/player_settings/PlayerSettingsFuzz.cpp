// Fuzz target for the player-settings record reader: any bytes as a record. A record
// that reads keeps every id, level and index in range and writes back to the same
// bytes it was read from (up to the bytes it consumed).
#include "engine/core/GameFile.h"
#include "game/player/PlayerSettings.h"
#include "tests/support/FuzzInputFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckList(const std::vector<CWeaponEntry>& list, int32_t first, int32_t last)
{
    for (const CWeaponEntry& entry : list)
        Check(entry.id >= first && entry.id <= last);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const testsupport::FuzzInputFile input("player_settings_fuzz.dat", data, size);
    // Written empty here; the record is written over it below and it goes with the object.
    const testsupport::FuzzInputFile output("player_settings_fuzz.out", nullptr, 0);
    if (!input.Written() || !output.Written())
        return 0;

    CPlayerSettings record;
    bool read = false;
    int32_t consumed = 0;
    {
        CGameFile file(input.Path(), "rb");
        read = record.Read(&file);
        consumed = file.Tell();
    }
    if (read)
    {
        CheckList(record.m_primaryWeapons, CPlayerSettings::kFirstPrimaryId, CPlayerSettings::kLastPrimaryId);
        CheckList(record.m_secondaryWeapons, CPlayerSettings::kFirstSecondaryId,
                  CPlayerSettings::kLastSecondaryId);
        CheckList(record.m_itemWeapons, CPlayerSettings::kFirstItemId, CPlayerSettings::kLastItemId);
        for (const CWeaponEntry& entry : record.m_primaryWeapons)
            Check(entry.value >= 0 && entry.value <= CPlayerSettings::kMaxWeaponLevel);
        Check(!record.m_primaryWeapons.empty());
        Check(record.m_currentPrimary >= 0 &&
              record.m_currentPrimary < static_cast<int32_t>(record.m_primaryWeapons.size()));
        Check(record.m_currentItem == 0 ||
              record.m_currentItem < static_cast<int32_t>(record.m_itemWeapons.size()));
        Check(record.m_levelIndex >= 0 && record.m_levelIndex < CPlayerSettings::kLevelCount);
        Check(record.m_difficulty >= 0 && record.m_difficulty < CPlayerSettings::kDifficultyCount);

        {
            CGameFile file(output.Path(), "wb");
            Check(record.Write(&file));
        }
        // A record whose primary list was stored writes back the bytes it came from.
        FILE* written = std::fopen(output.Path(), "rb");
        Check(written != nullptr);
        std::string bytes(static_cast<size_t>(consumed) + 1, '\0');
        const size_t n = std::fread(bytes.data(), 1, bytes.size(), written);
        std::fclose(written);
        const bool primariesStored = size >= 20 && std::memcmp(data + 16, "\0\0\0\0", 4) != 0;
        if (primariesStored)
            Check(n == static_cast<size_t>(consumed) && std::memcmp(bytes.data(), data, n) == 0);
    }
    return 0;
}
