#pragma once

#include "frontend/menu/MenuDialog.h"
#include "frontend/persist/GameSettings.h"

#include <array>
#include <bitset>
#include <cstdint>

// The dialog that binds a keyboard key to each of the eight ship actions of the
// settings record. Choosing an action waits for the next key; a key that another
// action already has is swapped with it, so no key is ever bound twice. "OK" keeps the
// bindings, "Cancel" and Escape put back those of the moment the dialog was entered.
// The settings dialog owns it. Main thread only.
class CControlsMenu : public CMenuDialog
{
public:
    enum Item : int32_t
    {
        kDefaults = kKeyBindingCount, // items 0-7 are the actions
        kOk = 9,
        kCancel = 10,
        kItemCount = 11,
    };
    static constexpr const char* kTitle = "Controls Configuration";
    static constexpr const char* kWaitingCaption = "Press a Key...";
    // In the order of the settings record's bindings.
    static constexpr const char* kActionNames[kKeyBindingCount] = {
        "Left", "Right", "Forward", "Backward", "Fire", "Drop Item", "Drop Hatch", "Next Item"};

    // The record whose bindings the dialog edits; not owned, set before Load.
    void SetSettings(CGameSettings* settings) { m_pSettings = settings; }

    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void Back() override;
    void Load() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // The frame and items, then the action names right-aligned before their items.
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void OnEnter() override;

    int32_t m_waitingIndex = 0;
    bool m_waiting = false;
    std::array<int32_t, kKeyBindingCount> m_savedKeys{};

private:
    // Every action item captioned with the name of its key, centred again.
    void RefreshCaptions();
    void SetCaption(int32_t index, const char* caption);

    CGameSettings* m_pSettings = nullptr;
    // Keys that were down when the dialog was entered: they bind nothing until released.
    std::bitset<256> m_heldAtEnter;
};
