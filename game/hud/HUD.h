#pragma once

#include "engine/core/GameString.h"

#include <cstdint>
#include <span>

class IHudLevel;
struct SHudShip;

// The head-up display over the running level, in pixels of the 800 x 600 view: the
// main panel (health and shield bars, lives), the score panel, the weapons panel (the
// current weapons with their level pips, upgrade time and ammunition), the info line
// for short messages, the info bar that slides in from below with an optional arrow at
// a point of the level, the big centre message, the boss bar, the word "  PAUSE  " and
// the pointer of the mouse navigation. The panels slide into place after Init.
//
// The game manager owns the one HUD and hands it to the level (CLevel::SetHud), which
// points the HUD at itself, initialises it when the level starts, and gives it to the
// objects that post messages. Its class-wide sprites, sound and the sprites of the four
// game fonts (GameFonts.h) are loaded on the loading thread with the level and released
// at the level's end. Texts posted here are drawn through the fonts' glyph lookup, never
// used as a format. Everything else on the main thread.
class CHUD
{
public:
    static constexpr float kMainPanelStart = 256.0f;
    static constexpr float kScorePanelStart = 33.0f;
    static constexpr float kWeaponsPanelStart = 120.0f;
    static constexpr float kInfoBarHidden = 128.0f; // offset of the bar fully below its place
    static constexpr float kInfoBarHoldMs = 10000.0f;
    static constexpr float kMessageMs = 3000.0f; // the info line and the big message
    static constexpr float kNavigationMs = 3000.0f;
    static constexpr float kNavigationRange = 150.0f;
    static constexpr int32_t kWeaponIconCount = 18; // weapon ids 1-18
    static constexpr int32_t kPipCount = 4;         // one per upgrade level
    static constexpr const char* kPauseText = "  PAUSE  ";
    static constexpr const char* kBossText = "Boss";

    enum InfoBarState : int32_t
    {
        kInfoBarOff = 0,
        kInfoBarSlidingIn = 1,
        kInfoBarShown = 2,
        kInfoBarSlidingOut = 3,
    };

    CHUD();
    ~CHUD();
    CHUD(const CHUD&) = delete;
    CHUD& operator=(const CHUD&) = delete;

    // The class-wide sprites, the weapon icons and the four font sprites, each at its
    // stored size, unless already loaded; the 1 x 1 white bar frame in any case. A name
    // missing from the art pack is fatal. May run on the loading thread.
    static void LoadSprites();
    // "Button43.wav" from the sound layer's audio pack, unless already loaded.
    static void LoadSounds();
    // Releases the sound, every HUD sprite and icon, the font sprites and the bar frame.
    static void UnloadResources();
    // The art-pack names of the panels, the arrow and the pointer; of the weapon icons
    // by weapon id from 1; the audio-pack name of the info bar's chime.
    static std::span<const char* const> SpriteNames();
    static std::span<const char* const> IconNames();
    static const char* SoundName();

    // Panels back off screen to slide in, timers and the info bar reset, the boss bar
    // off; the level and the texts stay.
    void Init();

    // The bottom info line (pick-ups, gates, cheat codes), fading in and out over 3 s.
    void ShowInfo(const char* text);
    // The info bar slides in with text and the chime; a bar already up restarts its
    // 10 s hold instead of sliding again. With a point (level pixels) an arrow points at
    // it while the bar is fully shown.
    void ShowInfoBar(const char* text);
    void ShowInfoBar(const char* text, float pointX, float pointY);
    // The big centre message, fading in and out over 3 s.
    void ShowMessage(const char* text);
    // The boss bar stays on until the next Init.
    void ShowBossBar();
    void SetBossHealth(int32_t health, int32_t maximum);
    // Starts the info bar sliding out unless it is hidden.
    void SlideOutInfoBar();
    // Moves the navigation pointer by the mouse movement, keeping it within 150 pixels
    // of the ship; after 3 s without movement it restarts from the ship's heading. The
    // game manager then turns the ship to m_navigationAngle.
    void OnMouseMove(int32_t dx, int32_t dy);

    // Once a frame after the level's update, by the frame clock's time.
    void Update();
    // Once a frame after the level is drawn, inside the shared sprite batch.
    void Draw();

    bool IsInfoBarHidden() const { return m_infoBarState == kInfoBarOff; }

    IHudLevel* m_pLevel = nullptr;                   // not owned; set by the level the HUD is handed to
    float m_mainPanelOffset = kMainPanelStart;       // pixels still left of its place
    float m_scorePanelOffset = kScorePanelStart;     // pixels still above its place
    float m_weaponsPanelOffset = kWeaponsPanelStart; // pixels still below its place
    float m_clock = 0.0f;                            // seconds since Init, pulses the level pip
    float m_navigationTimer = 0.0f;                  // ms left of the pointer's showing
    int32_t m_navigationX = 0;                       // the pointer from the ship, pixels
    int32_t m_navigationY = 0;
    float m_navigationLength = 0.0f;        // at most 150
    float m_navigationAngle = 0.0f;         // radians
    float m_infoBarOffset = kInfoBarHidden; // 0 (in place) to 128 (below)
    float m_infoBarHold = 0.0f;             // ms fully shown
    int32_t m_infoBarState = kInfoBarOff;
    float m_infoBarPointX = 0.0f; // level pixels
    float m_infoBarPointY = 0.0f;
    bool m_infoBarHasPoint = false;
    float m_infoLineTimer = kMessageMs; // ms since ShowInfo, stops at 3000
    CGameString m_infoLineText;
    CGameString m_infoBarText;
    CGameString m_bigMessageText;
    float m_bigMessageTimer = kMessageMs; // ms since ShowMessage, stops at 3000
    bool m_bossBarShown = false;
    int32_t m_bossHealth = 0;
    int32_t m_bossMaximum = 0;

private:
    // The elements in their drawing order; ship is null when the level has none.
    void DrawMainPanel(const SHudShip* ship) const;
    void DrawScorePanel() const;
    void DrawWeaponsPanel(const SHudShip* ship) const;
    void DrawInfoLine() const;
    void DrawInfoBar() const;
    void DrawBigMessage() const;
    void DrawBossBar() const;
    void DrawNavigationPointer(const SHudShip& ship) const;
};
