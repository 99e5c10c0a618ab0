#pragma once

#include "engine/graphics/MVSprite.h"
#include "frontend/menu/MenuCheckBox.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/menus/ControlsMenu.h"
#include "frontend/persist/GameSettings.h"

#include <cstdint>

// The dialog of the display, sound and detail options of the settings record. The
// three sliders (gamma, music and effects volume) act at once while dragged; the check
// boxes and option groups take effect on "OK"; "Cancel" and Escape put back what was
// there when the dialog was entered. "Controls" opens the key bindings, which return
// here. Opened from the in-game menu, only full screen, vertical sync, gravity, the
// sliders and the key bindings can change. The settings file is not written here.
// Main thread only.
class CSettingsMenu : public CMenuDialog
{
public:
    enum Item : int32_t
    {
        kControls = 0,
        kDefaults = 1,
        kOk = 2,
        kCancel = 3,
        kItemCount = 4,
    };
    // The boxes, in this order.
    enum Box : int32_t
    {
        kVSync,
        kFullScreen,
        kParticlesHigh,
        kParticlesMedium,
        kParticlesLow,
        kParticlesOff,
        kGraphicsHigh,
        kGraphicsMedium,
        kGraphicsLow,
        kAnimationHigh,
        kAnimationMedium,
        kAnimationLow,
        kMiddleLayer,
        kBackground,
        kColour16,
        kColour32,
        kGravity,
        kBoxCount,
    };
    static constexpr const char* kTitle = "Settings";
    static constexpr const char* kKnobName = "Slider";
    static constexpr const char* kTrackName = "MenuSliderBar";
    static constexpr int32_t kGammaRange = 250;
    static constexpr int32_t kVolumeRange = 100;

    CSettingsMenu();

    // The record the dialog edits (and its controls dialog); not owned, set before Load.
    void SetSettings(CGameSettings* settings);
    // Set before Load for the instance the in-game menu opens: the detail, layer and
    // colour boxes are disabled there.
    void SetInGame(bool inGame) { m_inGame = inGame; }

    // The value of a slider for a pointer rel x pixels right of the dialog's left:
    // (rel x - 214) x range / 164, truncated towards zero, within 0..range.
    static int32_t SliderValue(int32_t relX, int32_t range);

    void OnMouseDown(int button) override;
    void OnMouseUp(int button) override;
    void OnMouseMove(int dx, int dy) override;
    void Back() override;
    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return kItemCount; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    void Draw() override;
    void OnItemSelected(int32_t index) override;
    // A fresh entry saves the values Cancel puts back and shows the record in the
    // boxes; coming back from the controls dialog goes on with the same editing.
    void OnEnter() override;

    CMVSprite m_knobSprite;
    CMVSprite m_trackSprite;
    bool m_draggingGamma = false;
    bool m_draggingMusic = false;
    bool m_draggingEffects = false;
    CControlsMenu m_controls;
    CMenuCheckBox m_boxes[kBoxCount];
    int32_t m_savedGamma = 0;
    int32_t m_savedMusicVolume = 0;
    int32_t m_savedEffectsVolume = 0;
    int32_t m_savedParticleDetail = 0;
    int32_t m_savedAnimationDetail = 0;
    bool m_savedMiddleLayer = false;
    bool m_savedBackground = false;
    bool m_savedVSync = false;
    bool m_savedGravity = false;

protected:
    // Whether the sound layer has a device; without one the volume sliders are dimmed
    // and take no presses.
    virtual bool SoundPresent() const;

private:
    // Every box checked from the record.
    void CheckBoxesFromSettings();
    // The slider values pushed to the graphics and sound layers.
    void ApplyGamma();
    void ApplyMusicVolume();
    void ApplyEffectsVolume();
    // Vertical sync to the graphics layer, full screen to the application.
    void ApplyDisplay();
    // Takes the slider value of the pointer while its slider is dragged.
    void DragTo(int32_t relX);
    void DrawTrack(int32_t y, bool dimmed);
    void DrawKnob(int32_t value, int32_t range, int32_t y, bool dimmed);

    CGameSettings* m_pSettings = nullptr;
    bool m_inGame = false;
    bool m_inControls = false;
};
