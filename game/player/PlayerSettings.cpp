/*
 * Keeps the player's progress between levels and turns it into a binary record and back. Write and
 * Read must handle the same fields in the same order, because the record carries no field names or
 * sizes apart from the list counts. Read first restores the defaults, then checks list sizes, ids
 * and indexes as it goes and stops at the first bad one, which can leave the object half filled.
 */
#include "game/player/PlayerSettings.h"

#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"

namespace
{
// Three 32-bit words: id, value and timer.
constexpr int64_t kEntryBytes = 12;

// Writes the count first, even when it is 0, so that ReadEntries knows how many entries follow.
bool WriteEntries(CGameFile& file, const std::vector<CWeaponEntry>& entries)
{
    if (!file.WriteU32(static_cast<uint32_t>(entries.size())))
        return false;
    for (const CWeaponEntry& entry : entries)
        if (!file.WriteI32(entry.id) || !file.WriteI32(entry.value) || !file.WriteI32(entry.timer))
            return false;
    return true;
}

// Reads a counted list whose ids must lie in [firstId, lastId]; for primaries the level
// (second word) must lie in 0-4. The count is checked against the bytes left before
// the list is sized. A count of 0 leaves the list as it was; count is
// the number read.
bool ReadEntries(CGameFile& file, std::vector<CWeaponEntry>& entries, int32_t firstId, int32_t lastId,
                 bool primary, uint32_t& count)
{
    count = 0;
    if (!file.ReadU32(count))
        return false;
    if (count == 0)
        return true;
    // The product is taken in 64 bits: a count of 400,000,000 needs 4,800,000,000 bytes, which
    // would wrap to a much smaller number in 32 bits and could pass the test.
    if (static_cast<int64_t>(count) * kEntryBytes > file.BytesLeft())
        return false;
    entries.assign(count, CWeaponEntry{});
    for (CWeaponEntry& entry : entries)
    {
        if (!file.ReadI32(entry.id) || !file.ReadI32(entry.value) || !file.ReadI32(entry.timer))
            return false;
        if (entry.id < firstId || entry.id > lastId)
            return false;
        if (primary && (entry.value < 0 || entry.value > CPlayerSettings::kMaxWeaponLevel))
            return false;
    }
    return true;
}

bool ReadIndex(CGameFile& file, int32_t& value, int32_t count)
{
    return file.ReadI32(value) && value >= 0 && value < count;
}
} // namespace

CPlayerSettings::CPlayerSettings()
{
    SetDefaults();
}

void CPlayerSettings::SetDefaults()
{
    m_lives = 3;
    m_totalScore = 0;
    m_health = 250;
    m_shield = 0;
    m_difficulty = 1;
    // Also sets both current indexes to 0, the primary one pointing at the basic gun.
    ResetLoadout();
    m_levelIndex = 0;
    m_savesLeft = 0;
    m_currentItem = 0;
}

void CPlayerSettings::ResetLoadout()
{
    m_primaryWeapons.clear();
    m_secondaryWeapons.clear();
    m_itemWeapons.clear();
    m_currentPrimary = 0;
    m_primaryWeapons.push_back(CWeaponEntry{kFirstPrimaryId, 0, 0});
    m_currentItem = 0;
}

void CPlayerSettings::ResetSavesLeft()
{
    m_savesLeft = m_difficulty == 2 ? 2 : -1;
}

bool CPlayerSettings::Write(CGameFile* file)
{
    LogLine("Writing Player Settings...\n");
    if (!file->WriteI32(m_lives) || !file->WriteI32(m_health) || !file->WriteI32(m_shield) ||
        !file->WriteI32(m_totalScore))
        return false;
    if (!WriteEntries(*file, m_primaryWeapons))
        return false;
    // An index is written only when there is an entry for it to name; Read uses the count to know
    // whether to expect it. Secondaries have no index at all.
    if (!m_primaryWeapons.empty() && !file->WriteI32(m_currentPrimary))
        return false;
    if (!WriteEntries(*file, m_secondaryWeapons) || !WriteEntries(*file, m_itemWeapons))
        return false;
    if (!m_itemWeapons.empty() && !file->WriteI32(m_currentItem))
        return false;
    return file->WriteI32(m_levelIndex) && file->WriteI32(m_difficulty) && file->WriteI32(m_savesLeft);
}

bool CPlayerSettings::Read(CGameFile* file)
{
    // Because the defaults come first, a stored primary count of 0 leaves the basic gun in the
    // list.
    SetDefaults();
    LogLine("Reading Player Settings...\n");
    if (!file->ReadI32(m_lives) || !file->ReadI32(m_health) || !file->ReadI32(m_shield) ||
        !file->ReadI32(m_totalScore))
        return false;
    uint32_t count = 0;
    if (!ReadEntries(*file, m_primaryWeapons, kFirstPrimaryId, kLastPrimaryId, true, count))
        return false;
    // The current index is stored only after a list that is not empty; else the default stands.
    if (count != 0 && !ReadIndex(*file, m_currentPrimary, static_cast<int32_t>(m_primaryWeapons.size())))
        return false;
    if (!ReadEntries(*file, m_secondaryWeapons, kFirstSecondaryId, kLastSecondaryId, false, count))
        return false;
    if (!ReadEntries(*file, m_itemWeapons, kFirstItemId, kLastItemId, false, count))
        return false;
    if (count != 0 && !ReadIndex(*file, m_currentItem, static_cast<int32_t>(m_itemWeapons.size())))
        return false;
    if (!ReadIndex(*file, m_levelIndex, kLevelCount) || !ReadIndex(*file, m_difficulty, kDifficultyCount))
        return false;
    // Taken as it stands, with no range check.
    return file->ReadI32(m_savesLeft);
}
