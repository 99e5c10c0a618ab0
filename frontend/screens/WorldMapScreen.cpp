/*
 * Shows the map between levels and drives its small animations from two clocks that Enter sets to
 * 0. Update moves the menu switch, the trees and the clocks on; Draw works out the globe's tilt
 * and the arrow's size from the clocks and paints from back to front. The menu's level index
 * decides both the dot colours and the arrow's place. The menu, pointer and music helpers come
 * from the plain menu screen.
 */
#include "frontend/screens/WorldMapScreen.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"
#include "frontend/screens/MenuScreen.h"

#include <cmath>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kSecondTreeTurn = -0.31415924f;
constexpr float kSecondTreeScale = 0.6f;

// Moves an animation steps frames on, round its end, as that many frame changes would.
void Advance(CSpriteAnimation& animation, int32_t steps)
{
    const CMVSprite* sprite = animation.m_pSprite;
    if (sprite == nullptr || sprite->m_frameCount < 2)
        return;
    for (int32_t i = 0; i < steps; ++i)
    {
        CSprite* next = animation.m_pCurrentFrame != nullptr ? animation.m_pCurrentFrame->m_pNext : nullptr;
        animation.m_pCurrentFrame = next != nullptr ? next : sprite->m_pFirstFrame;
    }
    animation.m_frameIndex = steps % sprite->m_frameCount;
    animation.m_runningTime = static_cast<float>(animation.m_frameIndex);
}
} // namespace

// With level index 3, dots 0 to 2 are played, dot 3 is next and the later ones are drawn at about
// half alpha.
uint32_t CWorldMapScreen::DotColour(int32_t dot, int32_t levelIndex)
{
    if (dot < levelIndex)
        return kPlayedColour;
    return dot == levelIndex ? kNextColour : kAheadColour;
}

void CWorldMapScreen::Enter()
{
    m_menu.Load();
    m_pointer.Load(kMenuPointerName, -1, -1);
    m_map.Load(kMapName, 128, 128);
    m_dot.Load(kDotName, -1, -1);
    m_arrow.Load(kArrowName, -1, -1);
    m_globe.Load(kGlobeName, -1, -1);
    m_strip.Load(kStripName, -1, -1);
    m_tree.Load(kTreeName, -1, -1);
    // The tree sprite has to be loaded by now: Advance reads its frame count and walks its frames.
    m_trees[0].SetSprite(&m_tree);
    m_trees[1].SetSprite(&m_tree);
    Advance(m_trees[1], kTreeLead);
    m_font.Load();
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &m_font;
    StartMenuMusic(m_music);
    m_globeX = 600.0f;
    m_globeY = 125.0f;
    m_slowClock = 0.0f;
    m_fastClock = 0.0f;
    CMenu::SwitchTo(&m_menu, false);
    StartMenuInput();
}

void CWorldMapScreen::Leave()
{
    m_music.Stop();
    m_music.Release();
    Release();
}

void CWorldMapScreen::Release()
{
    m_menu.Unload();
    m_pointer.Release();
    // Cleared only while it is still this screen's font, so a font that another screen has set
    // stays in place.
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_pFont == &m_font)
        g_pGraphicsLayer->m_pFont = nullptr;
    m_music.Stop();
    m_music.Release();
    // The animations point into m_tree, so they let go of it before its frames are released.
    m_trees[0].SetSprite(nullptr);
    m_trees[1].SetSprite(nullptr);
    m_map.Release();
    m_dot.Release();
    m_arrow.Release();
    m_globe.Release();
    m_strip.Release();
    m_tree.Release();
    m_font.GetSprite()->Release();
}

void CWorldMapScreen::Update()
{
    CMenu::UpdateSwitch();
    m_trees[0].Update();
    m_trees[1].Update();
    const double frameTime = FrameClock().FrameTimeMs();
    m_slowClock = static_cast<float>(m_slowClock + frameTime * 0.001);
    SelectFirstItemIfNone();
    m_fastClock = static_cast<float>(m_fastClock + frameTime * 0.001 * 4.0);
}

void CWorldMapScreen::Draw()
{
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    if (graphics == nullptr || !graphics->BeginScene())
        return;
    m_map.Draw(0, 0);
    // The tilt swings 0.1 radians to either side, and one full swing takes 2 pi / 0.2, about 31
    // seconds.
    if (CSprite* globe = m_globe.m_pFirstFrame)
        globe->DrawOffsetRotated(TruncateToInt(m_globeX), TruncateToInt(m_globeY),
                                 std::sin(m_slowClock * 0.2f) * 0.1f, kWhite);
    if (CSprite* strip = m_strip.m_pFirstFrame)
        strip->DrawOffset(429, 1, kWhite);
    if (CSprite* tree = m_trees[0].GetFrame())
        tree->DrawOffset(165, 155, kWhite);
    if (CSprite* tree = m_trees[1].GetFrame())
        tree->DrawOffsetTransformed(210, 170, kSecondTreeTurn, kSecondTreeScale, kSecondTreeScale, kWhite);

    const int32_t next = m_menu.m_levelIndex;
    if (CSprite* dot = m_dot.m_pFirstFrame)
        for (int32_t k = 0; k < CWorldMapMenu::kDotCount; ++k)
            dot->DrawOffset(CWorldMapMenu::kDots[k][0], CWorldMapMenu::kDots[k][1], DotColour(k, next));
    CSprite* arrow = m_arrow.m_pFirstFrame;
    // The level index can lie outside the path; the check keeps it from reading past kDots, and no
    // arrow is drawn then.
    if (arrow != nullptr && next >= 0 && next < CWorldMapMenu::kDotCount)
    {
        // The size runs between 0.75 and 1, with a bob about every 0.79 seconds (pi / 4). The
        // offset from the dot scales with it: 7 right and 18 up at full size, 5.25 and 13.5 at the
        // smallest, before the sum is cut to whole pixels.
        const float s = std::fabs(std::sin(m_fastClock)) * 0.25f + 0.75f;
        arrow->DrawOffsetScaled(TruncateToInt(static_cast<float>(CWorldMapMenu::kDots[next][0]) + 7.0f * s),
                                TruncateToInt(static_cast<float>(CWorldMapMenu::kDots[next][1]) - 18.0f * s),
                                s, s, kWhite);
    }

    CMenu* active = CMenu::GetActiveMenu();
    // Only this screen's menu and its message box are drawn over the map, even when some other
    // menu is active.
    if (active != nullptr && (active == &m_menu || active == &m_menu.m_messageBox))
        active->Draw();
    DrawMenuPointer(m_pointer);
    graphics->EndScene();
    graphics->Present();
}

void CWorldMapScreen::OnMouseButtonDown(int button)
{
    // The world-map menu takes a click on the next dot itself.
    if (CMenu::GetActiveMenu() == &m_menu)
        m_menu.OnMouseDown(button);
    else
        CMenu::ForwardMouseDown(button);
}
