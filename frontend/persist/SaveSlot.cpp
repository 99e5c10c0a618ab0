/*
 * Empties a slot and defines the order of its file. Write and Read handle the same three fields in
 * the same order, so a change to one needs the same change in the other.
 */
#include "frontend/persist/SaveSlot.h"

#include "engine/core/GameFile.h"

void CSaveSlot::MakeEmpty()
{
    m_empty = true;
    m_playerSettings.SetDefaults();
    m_date.Clear();
    m_gameFile.Clear();
    m_thumbnail.Release();
}

bool CSaveSlot::Write(CGameFile& file)
{
    return m_gameFile.Write(file) && m_date.Write(file) && m_playerSettings.Write(&file);
}

bool CSaveSlot::Read(CGameFile& file)
{
    // Read aside first, so that a damaged file never leaves a half-read slot.
    CGameString gameFile;
    CGameString date;
    CPlayerSettings playerSettings;
    if (!gameFile.Read(file) || !date.Read(file) || !playerSettings.Read(&file))
        return false;
    // The flag is not stored in the file: a record that reads whole is what makes the slot full.
    m_empty = false;
    m_gameFile = std::move(gameFile);
    m_date = std::move(date);
    m_playerSettings = std::move(playerSettings);
    return true;
}
