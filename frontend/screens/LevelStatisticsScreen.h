#pragma once

#include "engine/app/AppScreen.h"
#include "frontend/menus/StatisticsMenu.h"
#include "frontend/screens/MenuScreen.h"

class CGameManager;

// The screen of the level-statistics state: the statistics dialog on a black screen
// with the menu music, filled from the level just won when the state is entered (the
// level is still there then). Input reaches the dialog as the active menu. Main thread
// only.
class CLevelStatisticsScreen final : public CAppScreen
{
public:
    // The game whose level the statistics read; set before the state is entered. Not
    // owned.
    void SetGame(CGameManager* game)
    {
        m_pGame = game;
        m_menu.SetGame(game);
    }

    void Enter() override;
    // The music stops and everything is released.
    void Leave() override;
    // Harmless when nothing is loaded.
    void Release() { m_screen.Release(); }
    void Update() override { m_screen.Update(); }
    void Draw() override { m_screen.Draw(); }

    CStatisticsMenu m_menu;
    CMenuScreen m_screen{&m_menu};

private:
    CGameManager* m_pGame = nullptr;
};
