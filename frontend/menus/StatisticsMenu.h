#pragma once

#include "frontend/menu/MenuDialog.h"
#include "frontend/menus/SaveMenu.h"
#include "frontend/persist/ScreenCapture.h"

#include <cstdint>
#include <functional>
#include <string>

class CGameManager;

// The dialog after a won level (before the last): seven lines of statistics revealed
// one a second with a second's pause after each, a total score counted up beside
// them, and Next Level and Restart Level. Next Level (and Escape) adds the full level
// bonus whatever the count-up shows, advances the player to the next level, saves the
// game automatically into the automatic-save slot with a picture of this screen, and
// leaves for the world map; Restart Level leaves for it to play the level again. The
// application fills the statistics when it shows the dialog. Main thread only.
class CStatisticsMenu : public CMenuDialog
{
public:
    static constexpr int32_t kNextLevel = 0;
    static constexpr int32_t kRestartLevel = 1;
    static constexpr int32_t kItemCount = 2;
    static constexpr int32_t kLineCount = 7;
    static constexpr float kRevealMs = 1000.0f;
    static constexpr float kPauseMs = 1000.0f;
    static constexpr const char* kAutoSavingText = "Auto-Saving...";
    static constexpr const char* kCaptureFailedText = "Unable to create Static Texture for screen shot!\n";

    // The game whose player record Next Level advances and saves; set before use. Not
    // owned.
    void SetGame(CGameManager* game) { m_pGame = game; }
    void SetSaveFolderSource(SaveFolderSource source) { m_folderSource = std::move(source); }
    // What follows either choice: the world map. Nothing while unset.
    void SetLeaveAction(std::function<void()> action) { m_leaveAction = std::move(action); }

    // The layout; the reveal from its start.
    void Load() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Back() override { OnItemSelected(kNextLevel); }
    // Advances the reveal and the count-up by the frame time, then draws.
    void Draw() override;
    void OnItemSelected(int32_t index) override;

    // The statistics of the level just won, from its enemies at the start and left, its
    // playing time, its score, the player's level index and difficulty.
    void Fill(int32_t levelIndex, int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs,
              int32_t levelScore, int32_t difficulty);
    // Line 0-6 as it reads now ("" for others).
    std::string LineText(int32_t line) const;
    // The bonus the statistics earn, as the game manager computes it.
    int32_t LevelBonus() const;
    // Saves the player record into the automatic-save slot with the screen as shown,
    // showing "Auto-Saving..." meanwhile. False when the save failed (logged).
    bool AutoSaveGame();

    int32_t m_levelNumber = 0;
    int32_t m_rankIndex = 0;
    int32_t m_efficiency = 0;
    int32_t m_killedPercent = 0;
    int32_t m_enemiesKilled = 0;
    int32_t m_seconds = 0;
    int32_t m_levelScore = 0;
    float m_displayedTotal = 0.0f;
    int32_t m_difficulty = 0;
    float m_revealTimer = 0.0f;
    int32_t m_linesShown = 0;
    bool m_pausing = false;
    float m_pauseTimer = 0.0f;
    int32_t m_subtotal = 0;

private:
    void Advance(float dt);

    CGameManager* m_pGame = nullptr;
    SaveFolderSource m_folderSource;
    std::function<void()> m_leaveAction;
};
