#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "game/player/PlayerSettings.h"

class CGameFile;

// One save slot: whether it holds a game, the name of the saved game's file in the save
// folder ("game%d.dat"), the thumbnail shown for it, the date text of the save and the
// player's state at that moment. The menus read and write the fields directly; the
// thumbnail is made by CSaveGameManager::LoadAll. Main thread only.
//
// Slot file ("slot%d.dat"), little-endian: the game file name and the date text as
// strings (an i32 count and that many bytes), then the player-settings record.
class CSaveSlot
{
public:
    CSaveSlot() = default;
    CSaveSlot(const CSaveSlot&) = delete;
    CSaveSlot& operator=(const CSaveSlot&) = delete;

    // Empty: default player settings, both texts cleared, the thumbnail released.
    void MakeEmpty();

    // The slot file's fields in order; false at the first that could not be written.
    bool Write(CGameFile& file);
    // Reads the slot file's fields. True: the texts and the player settings are the
    // file's and the slot is not empty. False (a short file, a count past the end, a
    // record out of range): the slot is left exactly as it was. The thumbnail is not
    // touched either way.
    bool Read(CGameFile& file);

    bool m_empty = true;
    CGameString m_gameFile;
    CMVSprite m_thumbnail;
    CGameString m_date;
    CPlayerSettings m_playerSettings;
};
