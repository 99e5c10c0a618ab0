#pragma once

#include "engine/app/AppScreen.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioStream.h"
#include "frontend/menus/MainMenu.h"
#include "game/hud/FontImpact.h"

#include <functional>

// The screen of the main-menu state: a slowly turning tiled star background, the menu
// music, the main menu or one of its sub-menus, the pointer in full screen, and an idle
// timer that runs the idle action after more than 60 s without input (not counting
// while an online score update runs). Each update also hands a finished online score
// update to its dialog. Built with the
// application object, whose state changes enter and leave it. Main thread only.
class CMainMenuScreen final : public CAppScreen
{
public:
    static constexpr const char* kBackgroundName = "SBackTileable";
    static constexpr double kIdleLimitMs = 60000.0;
    static constexpr int kKeyFrameRate = 87; // F11

    // Makes the main menu the active menu at once.
    CMainMenuScreen();

    // Loads the main menu with its sub-menus, the pointer, the font (set on the graphics
    // layer), the music (playing, repeated) and the background.
    void Enter() override;
    // Leaving the state: the music stops, then everything is released.
    void Leave() override;
    // Unloads everything Enter loaded; harmless when nothing is loaded.
    void Release();
    void Update() override;
    void Draw() override;

    // Input goes to the active menu and restarts the idle time.
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonDown(int button) override;
    void OnMouseButtonUp(int button) override;

    // What runs after more than 60 s without input (the attract demo, once the
    // application has one); nothing while unset.
    void SetIdleAction(std::function<void()> action) { m_idleAction = std::move(action); }

    CMainMenu m_mainMenu;
    CFontImpact m_font;
    CMVSprite m_pointer;
    double m_backgroundAngle = 0.0; // radians
    double m_idleTime = 0.0;        // milliseconds since the last input
    CMVSprite m_background;
    CMVNAudioStream m_music;

private:
    void DrawBackground();
    std::function<void()> m_idleAction;
};
