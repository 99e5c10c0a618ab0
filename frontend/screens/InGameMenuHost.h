#pragma once

#include "engine/graphics/MVSprite.h"
#include "frontend/menus/InGameMenu.h"
#include "game/manager/InGameMenuHost.h"

#include <cstdint>

// The game manager's side of the in-game menu: loads the menu and its pointer when
// play is paused by Escape, completes its switches, draws whichever of its dialogs is
// active (with the pointer in full screen) and unloads it all when play resumes or
// ends. The Escape that opened the menu is not taken by the menu as well. Main thread
// only.
class CInGameMenuHost final : public IInGameMenuHost
{
public:
    void Enter() override;
    // Harmless when nothing is loaded.
    void Leave() override;
    void Update() override;
    void Draw() override;
    int32_t GetMenuResult() const override { return m_menu.m_result; }

    // Input of play while the menu is open, for the active menu.
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonDown(int button) override;
    void OnMouseButtonUp(int button) override;

    CMVSprite m_pointer;
    CInGameMenu m_menu;
};
