#pragma once

#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuPrompt.h"
#include "frontend/menus/OnlineScoresMenu.h"
#include "frontend/persist/GameSettings.h"

#include <cstdint>

// The dialog of the local table of the 15 best scores, and the door to the online
// table. When a finished game's total earns a place, StartNameEntry opens it with its
// name prompt on top; the name typed (OK with some text) goes into the table and its
// row pulses until another entry takes its place. "Online" opens the online dialog,
// "Ok" and Escape go back to the parent (the main menu). Main thread only.
class CTopScoresMenu : public CMenuDialog
{
public:
    enum Item : int32_t
    {
        kOnline = 0,
        kOk = 1,
    };
    static constexpr const char* kTitle = "Local High Scores";
    static constexpr const char* kPromptMessage =
        "Congratulations you achieved a top score, please type in your name!";
    // The characters a name in the table keeps.
    static constexpr int32_t kNameLength = 19;

    CTopScoresMenu();

    // The record whose tables the dialogs show and change (the application's); set
    // before Load. Not owned.
    void SetSettings(CGameSettings* settings);

    // The frame and the two buttons, the prompt and the online dialog.
    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 2; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    // A pending name entry opens the prompt at once.
    void OnEnter() override;
    void OnChildClosed(CMenu* child) override;

    // Where a finished game goes once the application state is the main menu again:
    // when finalScore enters the local table, this dialog becomes the active menu at
    // once with the name prompt on top, and the result is true; otherwise nothing
    // changes and the caller shows the main menu.
    bool StartNameEntry(int32_t finalScore);

    // Main thread, once a frame: a finished online update reaches the online dialog.
    void Update() { m_onlineScoresMenu.CollectUpdate(); }
    // While an online update runs the player just waits: nothing counts as idle.
    bool IsOnlineUpdateRunning() const { return m_onlineScoresMenu.IsBusy(); }

    bool m_nameEntryPending = false;
    int32_t m_newEntryPlace = -1; // the row that pulses; -1 for none
    CMenuPrompt m_namePrompt;
    COnlineScoresMenu m_onlineScoresMenu;
    int32_t m_scoreToEnter = 0;
    float m_pulsePhase = 0.0f;

private:
    CGameSettings* m_pSettings = nullptr;
};
