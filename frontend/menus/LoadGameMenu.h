#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVSprite.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuMessageBox.h"
#include "frontend/menus/SaveMenu.h"
#include "frontend/persist/SaveGameManager.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>
#include <functional>

class CPlayerSettings;

// The Load Game dialog, of the main menu and of the in-game menu: the eight slots (the
// seven saves and the automatic save) with their thumbnails, dates and levels. Choosing
// a full slot unloads the whole menu tree it belongs to and hands the slot's player
// state to the load action, which resumes the saved level (a player save) or opens the
// world map (the automatic save). From the in-game menu a confirmation comes first.
// A slot that cannot be read, or a save whose game file is missing, shows as empty.
// Escape is Cancel. Main thread only.
class CLoadGameMenu : public CMenuDialog
{
public:
    static constexpr int32_t kSlotItemCount = CSaveGameManager::kSlotCount;
    static constexpr int32_t kCancel = 8;
    static constexpr int32_t kItemCount = 9;
    static constexpr const char* kTitle = "Load Game";
    static constexpr const char* kConfirmText =
        "You will lose all unsaved progress, are you sure you wish to load?";

    // What loads a saved game: the slot, the player state it holds and the path of its
    // game file (the automatic save names none that exists). Runs after the menus were
    // unloaded, with no menu active.
    using LoadAction =
        std::function<void(int32_t slot, const CPlayerSettings& player, const CGameString& gameFile)>;

    CLoadGameMenu();

    void SetSaveFolderSource(SaveFolderSource source) { m_folderSource = std::move(source); }
    void SetLoadAction(LoadAction action) { m_loadAction = std::move(action); }
    // Whether a load asks first (the running game would be lost): set by the in-game menu.
    void SetConfirmFirst(bool confirm) { m_confirmFirst = confirm; }

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // After a confirmed question: the load. Otherwise the slots read again.
    void OnEnter() override;
    void Back() override { OnItemSelected(kCancel); }
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void OnChildClosed(CMenu* child) override;

    // Loads the slot's game: the menu tree unloaded, then the load action.
    void LoadGame(int32_t slot);

    CSaveGameManager m_saves;
    CGameString m_folder;
    bool m_pendingLoad = false;
    CMenuMessageBox m_messageBox;
    int32_t m_pendingSlot = 0;
    CMVSprite m_emptySave;
    CFontSmallBlueScreen m_font;

private:
    SaveFolderSource m_folderSource;
    LoadAction m_loadAction;
    bool m_confirmFirst = false;
};
