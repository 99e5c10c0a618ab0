#pragma once

#include "engine/app/AppScreen.h"
#include "engine/app/ApplicationManager.h"
#include "engine/sound/AudioLibrary.h"
#include "frontend/app/AppState.h"
#include "frontend/app/InputRouting.h"
#include "frontend/app/SettingsGraphics.h"
#include "frontend/menu/MenuForwarder.h"
#include "frontend/menu/MenuInput.h"
#include "frontend/persist/GameSettings.h"
#include "frontend/screens/MainMenuScreen.h"

#include <array>

// The game's application object: keeps the application state word, runs the leave
// and enter actions of a state change, and routes the per-frame hook and the input
// notifications to the object that owns the current state. Main thread only.
class CTarnixApplicationManager : public CApplicationManager
{
public:
    explicit CTarnixApplicationManager(ModuleInstance instance);
    ~CTarnixApplicationManager() override;

    void InitializeLights() override {}
    // The base set-up, then the settings read again (now measuring the video memory
    // when there is no settings file) and applied to the layers, then the art pack and
    // the sound-effects pack opened (either missing is fatal) and the latter handed to
    // the sound layer, then the main menu.
    void Setup(int width, int height, int bitsPerPixel, const char* title, bool depthBuffer) override;
    void OnRelease() override { SaveSettings(); }
    int32_t OnEvent(int32_t code, int32_t a, int32_t b) override;

    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonUp(int button) override;
    void OnMouseButtonDown(int button) override;
    void OnJoystickMove(int x, int y) override;
    void OnJoystickButtonUp(int button) override;
    void OnJoystickButtonDown(int button) override;
    void OnFrame() override;

    // Leave actions of the current state, store, enter actions of the new one; both run
    // even when the new state is the current one.
    void SetState(int32_t newState);
    int32_t GetState() const { return m_state; }

    // The object that owns a state and the menu framework's input; the screens register
    // themselves as they are built (tests register their own). Not owned.
    void SetStateOwner(int32_t state, CAppScreen* owner);
    void SetMenuInput(CMenuInput* menuInput) { m_pMenuInput = menuInput; }

    // Reads the settings file of the per-user folder; without one the settings record
    // detects its defaults (which needs the graphics layer).
    void LoadSettings();
    // Writes the settings file safely: a write that fails leaves the previous file as it
    // was. False when nothing was saved (a file that cannot be made is skipped silently).
    bool SaveSettings();

    // The owner of the main-menu state; its construction makes the main menu the
    // active menu.
    CMainMenuScreen m_mainMenuScreen;
    // Read on demand for the whole run; the sound layer finds every sound in it, so it
    // outlives the layers (they go in the release step, before the members).
    CAudioLibrary m_soundEffects{true};
    CGameSettings m_settings;

private:
    CAppInputReceiver* ReceiverOf(InputNotification notification) const;
    static bool HasLeaveAndEnterActions(int32_t state);
    // Gamma, vertical sync, texture colour depth, full screen, the two volumes and the
    // sound distances, on the layers that exist.
    void ApplySettings();

    int32_t m_state = kNoAppState;
    std::array<CAppScreen*, kAppStateCount> m_owners{};
    CMenuInput* m_pMenuInput = nullptr;
    CMenuForwarder m_menuForwarder;
    CSettingsGraphics m_settingsGraphics;
};
