#pragma once

#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuMessageBox.h"

#include <cstdint>
#include <functional>

// The two buttons of the world map: Continue (also Escape, and a click on the next
// level's dot) plays the next level; Abort asks first, and once confirmed gives the
// game up. The confirmation box always returns here: a confirmed abort leaves the map
// itself, so the box is never handed to another menu. Main thread only.
class CWorldMapMenu : public CMenu
{
public:
    enum Item : int32_t
    {
        kContinue = 0,
        kAbort = 1,
        kItemCount = 2,
    };
    static constexpr int32_t kAbortQuestion = 1;
    static constexpr const char* kAbortText =
        "You will lose all unsaved progress, are you sure you wish to abort?";
    // The path of dots over the map, one a level index, in back-buffer pixels.
    static constexpr int32_t kDotCount = 22;
    static constexpr int32_t kDots[kDotCount][2] = {
        {80, 209},  {107, 209}, {481, 108}, {132, 194}, {159, 186}, {194, 192}, {219, 203}, {242, 218},
        {263, 235}, {335, 350}, {360, 362}, {386, 380}, {411, 402}, {441, 413}, {472, 409}, {500, 393},
        {521, 102}, {557, 112}, {588, 136}, {618, 121}, {655, 110}, {697, 124}};
    // A click nearer than this to the next level's dot in both directions continues.
    static constexpr int32_t kDotReach = 8;

    CWorldMapMenu();

    // What Continue does (the application's start of the level) and what a confirmed
    // abort does (the application's way back to the main menu); nothing while unset.
    void SetContinueAction(std::function<void()> action) { m_continueAction = std::move(action); }
    void SetAbortAction(std::function<void()> action) { m_abortAction = std::move(action); }

    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Back() override { OnItemSelected(kContinue); }
    void OnItemSelected(int32_t index) override;
    void OnChildClosed(CMenu* child) override;
    // A left click on the next level's dot continues; any other press is the base's.
    void OnMouseDown(int button) override;

    // Whether the pointer lies on the next level's dot.
    bool IsOnNextDot(int32_t x, int32_t y) const;

    int32_t m_levelIndex = 0; // the next level to play
    CMenuMessageBox m_messageBox;

private:
    std::function<void()> m_continueAction;
    std::function<void()> m_abortAction;
};
