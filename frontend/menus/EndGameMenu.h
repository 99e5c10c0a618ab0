#pragma once

#include "frontend/menu/Menu.h"

#include <cstdint>
#include <functional>

// The one button of the end-of-game screen, "End Game", which can be chosen (also with
// Escape) only once the screen has been shown for five seconds; it then runs the end
// action (the application's way back to the main menu with the final score). Main
// thread only.
class CEndGameMenu : public CMenu
{
public:
    static constexpr const char* kCaption = "End Game";
    static constexpr float kLockMs = 5000.0f;

    void SetEndAction(std::function<void()> action) { m_endAction = std::move(action); }

    // The button at (605, 540), disabled, and the time since loading back to 0.
    void Load() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 1; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // Draws the button, then counts the frame's time towards unlocking it.
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    void Back() override;

    bool IsUnlocked() const { return m_time > kLockMs; }

    float m_time = 0.0f; // milliseconds since loading

private:
    std::function<void()> m_endAction;
};
