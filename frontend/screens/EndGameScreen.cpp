/*
 * Runs a slide show, rolling credits and a menu side by side. Update moves two independent clocks
 * by the frame time: m_slideTime counts up and steps m_slide, m_scroll counts down and starts
 * over. Draw changes neither; it turns the first into the picture's alpha and the second into a
 * height on the screen. Enter loads everything and resets both clocks, and Release gives it all
 * back, including the graphics layer's pointer to m_font.
 */
#include "frontend/screens/EndGameScreen.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/screens/MenuScreen.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kPanelColour = 0x80FFFFFFu;
constexpr int32_t kPanelX = 584;
constexpr int32_t kPanelY = 275;
constexpr int32_t kPanelWidth = 220;
constexpr int32_t kPanelHeight = 305;
constexpr int32_t kPictureY = 134;
constexpr int32_t kCreditsX = 400;
constexpr int32_t kCreditsTop = 50;
constexpr int32_t kCreditStep = 30;
constexpr int32_t kAlignCentre = 2;

// IsCreditHeader compares these with kCredits character by character, so a title changed in one
// list must be changed in the other, or it is drawn in the name colour.
const char* const kHeaders[] = {"Credits",
                                "Project Leader",
                                "Lead Artist",
                                "Programers",
                                "3D Modeling & Graphics",
                                "Level Design",
                                "Music & SFX",
                                "Special Thanks for the Beta testing Team"};
} // namespace

// Listed from top to bottom, with empty strings as blank lines. kCreditCount must match the number
// of entries: with fewer, the rest would be null pointers, which Draw and IsCreditHeader read
// through.
const char* const CEndGameScreen::kCredits[kCreditCount] = {"Credits",
                                                            "",
                                                            "Project Leader",
                                                            "Adrian Morvane",
                                                            "",
                                                            "Lead Artist",
                                                            "Lena Varga",
                                                            "",
                                                            "Programers",
                                                            "Adrian Morvane",
                                                            "Tomas Reinholt",
                                                            "",
                                                            "3D Modeling & Graphics",
                                                            "Lena Varga",
                                                            "Oskar Lindqvist",
                                                            "",
                                                            "Level Design",
                                                            "Tomas Reinholt",
                                                            "Mira Castell",
                                                            "Jonas Hale",
                                                            "Adrian Morvane",
                                                            "",
                                                            "Music & SFX",
                                                            "Morvane Studios Sound Department",
                                                            "",
                                                            "Special Thanks for the Beta testing Team",
                                                            "Elias Brandt",
                                                            "Nora Quist",
                                                            "Viktor Lund"};

bool CEndGameScreen::IsCreditHeader(int32_t line)
{
    if (line < 0 || line >= kCreditCount)
        return false;
    for (const char* header : kHeaders)
        if (std::strcmp(kCredits[line], header) == 0)
            return true;
    return false;
}

// Rises over the first 3000 ms, stays at 255, and falls over the last 3000 ms. At 1500 ms the
// result is half of 255, about 127; at 13500 ms it is 1 - 1500 / 3000, again about half. The clamp
// covers times outside the slide, such as a negative one.
int32_t CEndGameScreen::SlideAlpha(float slideTime)
{
    int32_t alpha = 255;
    if (slideTime < kSlideFadeMs)
        alpha = TruncateToInt(slideTime / kSlideFadeMs * 255.0f);
    else if (slideTime > kSlideMs - kSlideFadeMs)
        alpha = TruncateToInt((1.0f - (slideTime - (kSlideMs - kSlideFadeMs)) / kSlideFadeMs) * 255.0f);
    if (alpha < 0)
        return 0;
    return alpha > 255 ? 255 : alpha;
}

void CEndGameScreen::Enter()
{
    m_menu.Load();
    m_pointer.Load(kMenuPointerName, -1, -1);
    for (int32_t i = 0; i < kSlideCount; ++i)
    {
        // Names run from "Shot1" to "Shot7", which fit the eight bytes with their ending zero.
        char name[8];
        std::snprintf(name, sizeof name, "Shot%d", static_cast<int>(i + 1));
        m_slides[i].Load(name, 128, 128);
    }
    m_font.Load();
    m_smallFont.Load();
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &m_font;
    StartMenuMusic(m_music);
    m_slide = 0;
    m_slideTime = 0.0f;
    m_scroll = kScrollStart;
    StartMenuInput();
    CMenu::SwitchTo(&m_menu, false);
    m_panel.CreateBlank(kPanelWidth, kPanelHeight, 0);
}

void CEndGameScreen::Leave()
{
    m_music.Stop();
    m_music.Release();
    Release();
}

void CEndGameScreen::Release()
{
    for (CMVHugeSprite& slide : m_slides)
        slide.Release();
    m_menu.Unload();
    m_pointer.Release();
    // Cleared only while it still points at this screen's font, so a font that another screen has
    // set since is left in place.
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_pFont == &m_font)
        g_pGraphicsLayer->m_pFont = nullptr;
    m_music.Stop();
    m_music.Release();
    m_font.GetSprite()->Release();
    m_smallFont.GetSprite()->Release();
    m_panel.Release();
}

void CEndGameScreen::Update()
{
    CMenu::UpdateSwitch();
    SelectFirstItemIfNone();
    const double frameTime = FrameClock().FrameTimeMs();
    m_slideTime = static_cast<float>(m_slideTime + frameTime);
    m_scroll = static_cast<float>(m_scroll - frameTime);
    // m_scroll is in milliseconds and the limit in pixels, hence the scaling. The offset runs from
    // 45000 * 0.0133 = 600 down to -900, which takes about 112.5 s. The last line, 28, then stands
    // at 50 + 30 * 28 - 900 = -10, so the credits have left the top before they start over.
    if (m_scroll * kScrollScale < kScrollEnd)
        m_scroll = kScrollStart;
    // The time past the limit is dropped, so each picture starts its fade from exactly 0. The
    // remainder brings the last picture back to the first.
    if (m_slideTime > kSlideMs)
    {
        m_slide = (m_slide + 1) % kSlideCount;
        m_slideTime = 0.0f;
    }
}

void CEndGameScreen::Draw()
{
    CGraphicsLayer* graphics = g_pGraphicsLayer;
    if (graphics == nullptr)
        return;
    graphics->Clear(true, false, kBlack, 1.0f);
    // When the scene does not begin, the frame is given up before anything is drawn, ended or
    // presented.
    if (!graphics->BeginScene())
        return;
    // The alpha goes into the top byte over a white tint, so 127 gives 0x7FFFFFFF: the colours
    // stay as they are and only the opacity changes.
    const auto alpha = static_cast<uint32_t>(SlideAlpha(m_slideTime));
    if (m_slide >= 0 && m_slide < kSlideCount)
        m_slides[m_slide].DrawTinted(0, kPictureY, (alpha << 24) | 0x00FFFFFFu);
    for (int32_t i = 0; i < kCreditCount; ++i)
    {
        // Blank lines are not drawn but still use up their 30 pixels, because the height is worked
        // out from i.
        if (kCredits[i][0] == '\0')
            continue;
        const int32_t y =
            TruncateToInt(m_scroll * kScrollScale + static_cast<float>(kCreditsTop + kCreditStep * i));
        m_smallFont.DrawTextAligned(kCreditsX, y, kCredits[i],
                                    IsCreditHeader(i) ? kHeaderColour : kNameColour, kAlignCentre);
    }
    m_panel.DrawTinted(kPanelX, kPanelY, kPanelColour);
    if (CMenu::GetActiveMenu() == &m_menu)
        m_menu.Draw();
    // Drawn last, so that the pointer lies over the panel and the menu.
    DrawMenuPointer(m_pointer);
    graphics->EndScene();
    graphics->Present();
}
