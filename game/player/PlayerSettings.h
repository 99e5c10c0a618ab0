#pragma once

#include <cstdint>
#include <vector>

class CGameFile;

// One weapon of the loadout: a primary is {weapon id, level 0-4, upgrade timer in ms},
// a secondary or an item {weapon id, ammunition, 0}.
struct CWeaponEntry
{
    int32_t id = 0;
    int32_t value = 0;
    int32_t timer = 0;

    bool operator==(const CWeaponEntry&) const = default;
};

// The player's state carried from level to level: lives, health, shield, the game's
// total score, the next level, the difficulty, the saves left in the level and the
// weapon loadout. Copies are deep. Stored inside save slots and attract-mode
// recordings (Write / Read), little-endian 32-bit words throughout.
class CPlayerSettings
{
public:
    // Weapon ids of each list and the upgrade levels of a primary.
    static constexpr int32_t kFirstPrimaryId = 1;
    static constexpr int32_t kLastPrimaryId = 7;
    static constexpr int32_t kFirstSecondaryId = 8;
    static constexpr int32_t kLastSecondaryId = 13;
    static constexpr int32_t kFirstItemId = 14;
    static constexpr int32_t kLastItemId = 18;
    static constexpr int32_t kMaxWeaponLevel = 4;
    static constexpr int32_t kLevelCount = 3;
    static constexpr int32_t kDifficultyCount = 3;

    CPlayerSettings();

    void SetDefaults();
    // Only the basic gun at level 0, nothing else.
    void ResetLoadout();
    // 2 saves on difficulty 2, unlimited (-1) otherwise.
    void ResetSavesLeft();

    // False at the first field that could not be written.
    bool Write(CGameFile* file);
    // Starts from the defaults. False at the first field that could not be read, or
    // that is out of range (a list longer than the file, a weapon id that does not
    // belong to its list, a level above 4, a current index outside its list, a level
    // index or difficulty outside 0-2); the fields read before it keep their values,
    // and callers discard such a record.
    bool Read(CGameFile* file);

    bool operator==(const CPlayerSettings&) const = default;

    int32_t m_lives = 3;
    int32_t m_health = 250;
    int32_t m_shield = 0;
    int32_t m_totalScore = 0;
    int32_t m_levelIndex = 0; // 0, 1 or 2: the level played next
    int32_t m_difficulty = 1; // 0, 1 or 2
    int32_t m_savesLeft = 0;  // -1 unlimited
    int32_t m_currentPrimary = 0;
    std::vector<CWeaponEntry> m_primaryWeapons;
    std::vector<CWeaponEntry> m_secondaryWeapons;
    std::vector<CWeaponEntry> m_itemWeapons;
    int32_t m_currentItem = 0;
};
