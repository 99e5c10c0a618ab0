/*
 * Fills the statistics dialog from the game's level each time the screen is entered, after the
 * inner menu screen has been entered; without a game the dialog is left unfilled.
 */
#include "frontend/screens/LevelStatisticsScreen.h"

#include "game/manager/GameManager.h"

void CLevelStatisticsScreen::Enter()
{
    m_screen.Enter();
    if (m_pGame == nullptr)
        return;
    const CLevel& level = m_pGame->m_level;
    m_menu.Fill(m_pGame->m_playerSettings.m_levelIndex, level.m_enemiesAtStart, level.CountEnemies(),
                level.m_elapsedMs, level.m_levelScore, m_pGame->m_playerSettings.m_difficulty);
}

void CLevelStatisticsScreen::Leave()
{
    m_screen.Leave();
    m_screen.Release();
}
