#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/persist/SaveGameManager.h"
#include "frontend/persist/ScreenCapture.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>
#include <functional>

class CGameManager;

// Where the saved games are kept: the save folder, made when missing.
using SaveFolderSource = std::function<CGameString()>;

// The Save dialog of the in-game menu: the running game saved into one of seven slots
// as its three files, the level as it is now ("game<n>.dat"), the picture of the
// screen as it was when the dialog was loaded ("screenshot<n>.dat") and the slot file
// with the date and the player's state. A save is whole or not at all: one that fails
// leaves the slot's old files as they were, uses up no save and is logged, and the game
// resumes either way. With saves limited (Hard) the dialog shows how many are left.
// Escape is Cancel. Main thread only.
class CSaveMenu : public CMenuDialog
{
public:
    static constexpr int32_t kSlotItemCount = 7;
    static constexpr int32_t kCancel = 7;
    static constexpr int32_t kItemCount = 8;
    static constexpr const char* kTitle = "Save Game";
    static constexpr const char* kCaptureFailedText = "Unable to create Static Texture for screen shot!\n";

    // The game saved, its level and player record; set before Load. Not owned.
    void SetGame(CGameManager* game) { m_pGame = game; }
    void SetSaveFolderSource(SaveFolderSource source) { m_folderSource = std::move(source); }

    // The layout, the pictures, the save folder and the picture of the screen; a
    // screen that cannot be taken is fatal.
    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // The slots read again, each caption its number or "Empty Slot".
    void OnEnter() override;
    void OnLeave() override { m_saves.Clear(); }
    void Back() override { OnItemSelected(kCancel); }
    void Draw() override;
    // A slot: the game saved into it, then back (the game resumes); Cancel: back.
    void OnItemSelected(int32_t index) override;

    // The save into slot (0-6). False when it failed (nothing of the slot changed).
    bool SaveToSlot(int32_t slot);

    // Set when the last choice saved the game (or tried to): the game then resumes.
    bool m_resumeChosen = false;
    CSaveGameManager m_saves;
    CGameString m_folder;
    CScreenCapture m_capture;
    CMVSprite m_emptySave;
    CFontSmallBlueScreen m_font;

private:
    CGameManager* m_pGame = nullptr;
    SaveFolderSource m_folderSource;
    // The pulse of the saves-left line, shared by every save dialog of the process.
    static double s_savesLeftPhase;
};

// The date of a save as it is stored, in the C library's asctime form
// ("Sun Sep 16 01:03:52 1973\n"), of the local time now.
CGameString SaveDateNow();
