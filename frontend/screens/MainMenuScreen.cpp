#include "frontend/screens/MainMenuScreen.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputLayer.h"
#include "frontend/screens/MenuScreen.h"

#include <cstdio>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The four neighbours of the centre tile (768 x 768, centred by its offset on the
// screen centre): where each one's top-left corner goes, and the screen centre
// relative to that corner, about which it turns with the centre tile.
struct TilePlacement
{
    int32_t x, y, centreX, centreY;
};
constexpr TilePlacement kNeighbours[4] = {
    {16, 684, 384, -384},   // below
    {16, -852, 384, 1152},  // above
    {784, -84, -384, 384},  // right
    {-752, -84, 1152, 384}, // left
};
} // namespace

CMainMenuScreen::CMainMenuScreen()
{
    // Built before the graphics layer exists: the switch cannot fade.
    CMenu::SwitchTo(&m_mainMenu, false);
}

void CMainMenuScreen::Enter()
{
    m_mainMenu.Load();
    m_pointer.Load(kMenuPointerName, -1, -1);
    m_font.Load();
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &m_font;
    StartMenuMusic(m_music);
    m_background.Load(kBackgroundName, -1, -1);
    m_backgroundAngle = 0.0;
    StartMenuInput();
    m_idleTime = 0.0;
}

void CMainMenuScreen::Leave()
{
    m_music.Stop();
    m_music.Release();
    Release();
}

void CMainMenuScreen::Release()
{
    m_mainMenu.Unload();
    m_pointer.Release();
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = nullptr;
    m_music.Stop();
    m_music.Release();
    m_background.Release();
    m_font.GetSprite()->Release();
}

void CMainMenuScreen::Update()
{
    CMenu::UpdateSwitch();
    m_mainMenu.m_topScoresMenu.Update();
    const double frameTime = FrameClock().FrameTimeMs();
    // An online update may take minutes with no input; the attract mode would take the
    // menus away under it.
    if (!m_mainMenu.m_topScoresMenu.IsOnlineUpdateRunning())
        m_idleTime += frameTime;
    SelectFirstItemIfNone();
    m_backgroundAngle += frameTime * 0.001 * 0.02;
    if (m_idleTime > kIdleLimitMs)
    {
        if (m_idleAction)
            m_idleAction();
        m_idleTime = 0.0;
    }
}

void CMainMenuScreen::DrawBackground()
{
    CSprite* tile = m_background.m_pFirstFrame;
    if (tile == nullptr)
        return;
    const auto angle = static_cast<float>(m_backgroundAngle);
    tile->DrawOffsetRotated(400, 300, angle, kWhite);
    for (const TilePlacement& p : kNeighbours)
        tile->DrawRotated(p.x, p.y, p.centreX, p.centreY, angle, kWhite);
}

void CMainMenuScreen::Draw()
{
    if (g_pGraphicsLayer == nullptr || !g_pGraphicsLayer->BeginScene())
        return;
    DrawBackground();
    if (CMenu::GetActiveMenu() != nullptr)
        CMenu::GetActiveMenu()->Draw();
    DrawMenuPointer(m_pointer);
    if (g_pInputLayer != nullptr && g_pInputLayer->m_keyboard.IsKeyDown(kKeyFrameRate) &&
        g_pApplication != nullptr)
    {
        char text[48];
        std::snprintf(text, sizeof text, "Frame Rate: %d", static_cast<int>(g_pApplication->m_fps));
        g_pGraphicsLayer->DrawText(20, 20, text, 255);
    }
    g_pGraphicsLayer->EndScene();
    g_pGraphicsLayer->Present();
}

void CMainMenuScreen::OnKeyDown(int key)
{
    CMenu::ForwardKeyDown(key);
    m_idleTime = 0.0;
}

void CMainMenuScreen::OnKeyUp(int key)
{
    CMenu::ForwardKeyUp(key);
    m_idleTime = 0.0;
}

void CMainMenuScreen::OnMouseMove(int dx, int dy)
{
    CMenu::ForwardMouseMove(dx, dy);
    m_idleTime = 0.0;
}

void CMainMenuScreen::OnMouseButtonDown(int button)
{
    CMenu::ForwardMouseDown(button);
    m_idleTime = 0.0;
}

void CMainMenuScreen::OnMouseButtonUp(int button)
{
    CMenu::ForwardMouseUp(button);
    m_idleTime = 0.0;
}
