#pragma once

#include "engine/app/AppScreen.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioStream.h"
#include "frontend/menus/EndGameMenu.h"
#include "game/hud/FontImpact.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>

// The screen after the last level: the seven story pictures one after another (each
// fading in over 3 s, shown 9 s and fading out over 3 s), the credits rising up the
// screen and starting again from below, and the End Game button on a half-transparent
// backing. Main thread only.
class CEndGameScreen : public CAppScreen
{
public:
    static constexpr int32_t kSlideCount = 7;
    static constexpr float kSlideMs = 15000.0f;
    static constexpr float kSlideFadeMs = 3000.0f;
    static constexpr float kScrollStart = 45000.0f;
    static constexpr float kScrollScale = 0.013333334f;
    static constexpr float kScrollEnd = -900.0f; // pixels above the start, after scaling
    static constexpr int32_t kCreditCount = 29;
    static const char* const kCredits[kCreditCount];
    static constexpr uint32_t kHeaderColour = 0xFFFF942Bu; // red 255, green 148, blue 43
    static constexpr uint32_t kNameColour = 0xFFFFFFFFu;

    // The menu, the pointer, the pictures, both fonts (the standard one set on the
    // graphics layer) and the music loaded; the first picture, the credits below the
    // screen, the menu active at once and the backing made.
    void Enter() override;
    // The music stopped, then everything released.
    void Leave() override;
    // Harmless when nothing is loaded.
    void Release();
    void Update() override;
    void Draw() override;

    // The picture's alpha at a time into its slide (0-255).
    static int32_t SlideAlpha(float slideTime);
    // Whether credits line i is a header (drawn in the header colour).
    static bool IsCreditHeader(int32_t line);

    CFontImpact m_font;
    CFontSmallBlueScreen m_smallFont;
    CMVSprite m_pointer;
    CSprite m_panel;
    int32_t m_slide = 0;
    float m_slideTime = 0.0f;
    float m_scroll = kScrollStart;
    CMVHugeSprite m_slides[kSlideCount];
    CMVNAudioStream m_music;
    CEndGameMenu m_menu;
};
