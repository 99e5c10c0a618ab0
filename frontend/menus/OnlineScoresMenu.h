#pragma once

#include "engine/net/NetSettings.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuMessageBox.h"
#include "frontend/menus/ScoreExchange.h"
#include "frontend/menus/ScoreUpdateWorker.h"
#include "frontend/persist/GameSettings.h"

#include <array>
#include <cstdint>

// The dialog of the online table of the settings record, and the door to the score
// server: "Update" fetches the server's table, merges the player's local scores that
// beat its lowest places, sends those and stores the new table, on a worker thread.
// While the update runs the dialog shows a pulsing waiting text and takes no choice;
// once the main thread has taken the worker's result (CollectUpdate, every frame) the
// table is stored, or nothing is when an upload failed, or a message box asks whether
// to try again when the server could not be reached. "Local" goes back to the parent
// (the top-scores dialog) and "Ok" closes both. The own rows of the player pulse.
class COnlineScoresMenu : public CMenuDialog
{
public:
    enum Item : int32_t
    {
        kLocal = 0,
        kUpdate = 1,
        kOk = 2,
    };
    static constexpr const char* kTitle = "Online High Scores";
    static constexpr const char* kUnreachableText =
        "Unable to connect, please make sure you are online. Try again?";
    // The message box's question code of the "Try again?" question.
    static constexpr int32_t kTryAgainQuestion = 0;
    static constexpr const char* kWaitingLines[3] = {
        "Updating Hiscores from Server,", "this may take several minutes,", "Please be patient..."};

    COnlineScoresMenu();

    // The record whose tables the dialog shows and updates (the application's); set
    // before Load. Not owned.
    void SetSettings(CGameSettings* settings) { m_pSettings = settings; }
    // Where updates go; the environment's network settings until set.
    void SetNetSettings(const CNetSettings& settings) { m_netSettings = settings; }

    // The message box, the frame, the three buttons, then the own rows marked.
    void Load() override;
    // Ends an update under way (its result is dropped), then releases everything.
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 3; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Draw() override;
    // Nothing while busy.
    void OnItemSelected(int32_t index) override;
    // Escape: "Ok", unless busy.
    void Back() override;
    // OK to the "Try again?" question starts the update again.
    void OnChildClosed(CMenu* child) override;

    // Disables the three buttons and hands the local table to the worker; nothing while
    // busy or without a settings record.
    void StartUpdate();
    // Main thread, once a frame: applies a finished update's result once this dialog is
    // the active menu again (a switch under way first completes).
    void CollectUpdate();
    bool IsBusy() const { return m_busy; }
    // Flags the online rows equal in name (as sent) and score to a local entry that is
    // not a placeholder.
    void MarkLocalEntries();

    bool m_busy = false;
    CMenuMessageBox m_messageBox;
    int32_t m_chosenItem = -1; // kLocal or kOk once chosen
    float m_pulsePhase = 0.0f;
    // The table of the last update as received and merged.
    COnlineScoreTable m_received{};
    std::array<uint8_t, kHighScoreCount> m_localFlags{};

private:
    void EnableItems(bool enabled);

    CGameSettings* m_pSettings = nullptr;
    CNetSettings m_netSettings = CNetSettings::FromEnvironment();
    CScoreUpdateWorker m_worker;
};
