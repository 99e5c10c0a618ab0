#pragma once

#include "frontend/menu/MenuDialog.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>

// The dialog of New Game: Newbie, Normal or Brutal, with a line under the dialog that
// describes the selected one. A choice (Escape counts as Normal) is kept in the chosen
// difficulty, told to the parent, which starts the new game, and the parent becomes
// the active menu again at once. A child of the main menu. Main thread only.
class CDifficultyMenu : public CMenuDialog
{
public:
    enum Difficulty : int32_t
    {
        kNewbie = 0,
        kNormal = 1,
        kBrutal = 2,
        kDifficultyCount = 3,
    };
    static constexpr const char* kTitle = "Difficulty Level";
    static constexpr const char* kPrompt = "Please select the level of difficulty";
    static const char* const kDescriptions[kDifficultyCount];

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kDifficultyCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void Back() override { OnItemSelected(kNormal); }

    int32_t m_chosenDifficulty = kNormal;
    CFontSmallBlueScreen m_smallFont;
};
