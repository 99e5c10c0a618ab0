/*
 * Edits the game settings record through sliders, check boxes and buttons. The sliders write to
 * the record and the engine at once, while the boxes are only a pending choice until OK copies
 * them over. OnEnter therefore saves the values that Cancel has to put back, and refreshes the
 * boxes unless the player returns from the key bindings. Defaults changes the record immediately
 * and then redraws the boxes from it.
 */
#include "frontend/menus/SettingsMenu.h"

#include "engine/app/ApplicationManager.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/SoundLayer.h"

namespace
{
constexpr int32_t kSliderLeft = 214;   // rel x of a slider's value 0
constexpr int32_t kSliderLength = 164; // pixels from value 0 to the range's end
constexpr int32_t kTrackX = 218;
constexpr uint32_t kOpaque = 0xFFFFFFFFu;
constexpr uint32_t kDimmed = 0x80FFFFFFu;

// One slider's vertical layout, relative to the dialog's top. The limits themselves are outside
// the press area: gamma takes 24 to 54, music 57 to 87 and effects 90 to 120, so no y belongs to
// two sliders.
struct SliderRow
{
    int32_t trackY;
    int32_t knobY;
    int32_t top; // rel y strictly between top and bottom presses the slider
    int32_t bottom;
};
constexpr SliderRow kGammaRow = {32, 22, 23, 55};
constexpr SliderRow kMusicRow = {66, 55, 56, 88};
constexpr SliderRow kEffectsRow = {100, 88, 89, 121};

struct BoxPlace
{
    const char* caption;
    int32_t x;
    int32_t y;
    bool boxLeft;
};
// Indexed by box number, so the order here must follow the box constants; a swapped row would give
// a box another one's caption and place.
const BoxPlace kBoxPlaces[CSettingsMenu::kBoxCount] = {
    {"Enable V-Sync", 216, 163, false},
    {"FullScreen", 24, 163, false},
    {"High", 265, 247, true},
    {"Medium", 265, 270, true},
    {"Low", 265, 293, true},
    {"Off", 265, 316, true},
    {"High", 109, 307, true},
    {"Medium", 109, 330, true},
    {"Low", 109, 353, true},
    {"High", 109, 417, true},
    {"Medium", 109, 440, true},
    {"Low", 109, 463, true},
    {"Middle Layer", 44, 222, true},
    {"Background", 44, 245, true},
    {"16 Bit", 217, 129, true},
    {"32 Bit", 316, 129, true},
    {"Enable Gravity", 216, 196, false},
};

// An option group: its boxes in order and the setting value each stands for.
struct OptionGroup
{
    // The boxes of a group must have consecutive numbers, since they are reached as first + i.
    int32_t first;
    int32_t count;
    // Sized for the largest group. Shorter groups leave the rest at 0, which is not read because
    // loops stop at count.
    int32_t values[4];
};
// The values fall as the boxes go down the screen: the first box, High, stands for 3 and the last,
// Off, for 0.
constexpr OptionGroup kParticleGroup = {CSettingsMenu::kParticlesHigh, 4, {3, 2, 1, 0}};
constexpr OptionGroup kGraphicsGroup = {CSettingsMenu::kGraphicsHigh, 3, {2, 1, 0}};
constexpr OptionGroup kAnimationGroup = {CSettingsMenu::kAnimationHigh, 3, {2, 1, 0}};
constexpr OptionGroup kColourGroup = {CSettingsMenu::kColour16, 2, {1, 2}};
constexpr OptionGroup kGroups[] = {kParticleGroup, kGraphicsGroup, kAnimationGroup, kColourGroup};

const char* const kNames[CSettingsMenu::kItemCount] = {"GenericButton", "GenericButton", "GenericButton",
                                                       "GenericButton"};
const char* const kHighlightNames[CSettingsMenu::kItemCount] = {"GenericButton_h", "GenericButton_h",
                                                                "GenericButton_h", "GenericButton_h"};
const char* const kCaptions[CSettingsMenu::kItemCount] = {"Controls", "Defaults", "OK", "Cancel"};
constexpr int32_t kItemY[CSettingsMenu::kItemCount] = {364, 393, 423, 453};
constexpr int32_t kItemX = 229;

// The value of the group's checked box, or current when none is checked.
int32_t CheckedValue(const CMenuCheckBox* boxes, const OptionGroup& group, int32_t current)
{
    for (int32_t i = 0; i < group.count; ++i)
        if (boxes[group.first + i].IsChecked())
            return group.values[i];
    return current;
}

void CheckGroup(CMenuCheckBox* boxes, const OptionGroup& group, int32_t value)
{
    // A value that no box stands for leaves the whole group unchecked. CheckedValue then returns
    // the current setting, so OK keeps such a value instead of replacing it.
    for (int32_t i = 0; i < group.count; ++i)
        boxes[group.first + i].SetChecked(group.values[i] == value);
}

void DrawLabel(int32_t x, int32_t y, const char* text)
{
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->DrawText(x, y, text, 255);
}
} // namespace

CSettingsMenu::CSettingsMenu()
{
    m_controls.SetParent(this);
}

void CSettingsMenu::SetSettings(CGameSettings* settings)
{
    // The key bindings dialog works on the same record. It has to be set before Load for the boxes
    // to start out with its values, since CheckBoxesFromSettings does nothing without it.
    m_pSettings = settings;
    m_controls.SetSettings(settings);
}

int32_t CSettingsMenu::SliderValue(int32_t relX, int32_t range)
{
    // Multiplying first keeps the precision of the whole-number division. With a range of 100,
    // relX 296 gives 82 * 100 / 164 = 50. Positions beside the track are clamped: 211 gives -1 and
    // becomes 0, 386 gives 104 and becomes 100.
    const int32_t value = (relX - kSliderLeft) * range / kSliderLength;
    if (value < 0)
        return 0;
    return value > range ? range : value;
}

bool CSettingsMenu::SoundPresent() const
{
    return g_pSoundLayer != nullptr && g_pSoundLayer->IsAvailable();
}

const char* const* CSettingsMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CSettingsMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CSettingsMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CSettingsMenu::Load()
{
    CMenuDialog::Load();
    // The frame is set before the items and boxes are placed, because their positions are computed
    // from m_left and m_top.
    SetRect(200, 72, 440, 516);
    m_title.Assign(kTitle);
    m_knobSprite.Load(kKnobName, -1, -1);
    m_trackSprite.Load(kTrackName, -1, -1);
    for (int32_t i = 0; i < kItemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemX;
        item.m_y = m_top + kItemY[i];
        item.m_caption.Assign(kCaptions[i]);
    }
    for (int32_t i = 0; i < kBoxCount; ++i)
    {
        const BoxPlace& place = kBoxPlaces[i];
        m_boxes[i].Init(m_left + place.x, m_top + place.y, place.caption, place.boxLeft);
        // In play the game has set up its level for the details, layers and colour depth.
        m_boxes[i].m_enabled = !m_inGame || i == kFullScreen || i == kVSync || i == kGravity;
        m_boxes[i].Load();
    }
    // Runs after every box has been through Init and Load, so the checks set here are not followed
    // by any further setup of the boxes.
    CheckBoxesFromSettings();
    m_controls.Load();
}

void CSettingsMenu::Unload()
{
    CMenuDialog::Unload();
    m_knobSprite.Release();
    m_trackSprite.Release();
    m_controls.Unload();
    for (CMenuCheckBox& box : m_boxes)
        box.Unload();
}

void CSettingsMenu::CheckBoxesFromSettings()
{
    if (m_pSettings == nullptr)
        return;
    // Only the boxes are copied from the record. The sliders have no state of their own: Draw
    // reads their values from the record each time.
    const CGameSettings& s = *m_pSettings;
    m_boxes[kVSync].SetChecked(s.m_vsync);
    m_boxes[kFullScreen].SetChecked(s.m_fullScreen);
    m_boxes[kMiddleLayer].SetChecked(s.m_middleLayer);
    m_boxes[kBackground].SetChecked(s.m_background);
    m_boxes[kGravity].SetChecked(s.m_gravity);
    CheckGroup(m_boxes, kParticleGroup, s.m_particleDetail);
    CheckGroup(m_boxes, kGraphicsGroup, s.m_graphicsDetail);
    CheckGroup(m_boxes, kAnimationGroup, s.m_animationDetail);
    CheckGroup(m_boxes, kColourGroup, s.m_colourDepth);
}

void CSettingsMenu::OnEnter()
{
    // A button released while another menu was active would not have reached OnMouseUp here, and
    // the slider would go on following the pointer.
    m_draggingGamma = m_draggingMusic = m_draggingEffects = false;
    if (m_pSettings == nullptr)
        return;
    // Every entry saves the values Cancel puts back, the return from the key bindings
    // too: what the sliders did before the player went there stays.
    const bool backFromControls = m_inControls;
    // Cleared at once so that it counts for this one return; the next ordinary entry refreshes the
    // boxes again.
    m_inControls = false;
    const CGameSettings& s = *m_pSettings;
    m_savedGamma = s.m_gamma;
    m_savedMusicVolume = s.m_musicVolume;
    m_savedEffectsVolume = s.m_effectsVolume;
    m_savedVSync = s.m_vsync;
    m_savedGravity = s.m_gravity;
    m_savedParticleDetail = s.m_particleDetail;
    m_savedAnimationDetail = s.m_animationDetail;
    m_savedMiddleLayer = s.m_middleLayer;
    m_savedBackground = s.m_background;
    // Boxes changed and cancelled last time must not show (and be applied by OK); boxes
    // changed before the key bindings are still pending.
    if (!backFromControls)
        CheckBoxesFromSettings();
}

void CSettingsMenu::ApplyGamma()
{
    if (g_pGraphicsLayer != nullptr && m_pSettings != nullptr)
        g_pGraphicsLayer->SetGamma(static_cast<uint32_t>(m_pSettings->m_gamma));
}

void CSettingsMenu::ApplyMusicVolume()
{
    // The record holds the volume in percent and the sound layer takes a fraction: 50 becomes 0.5.
    if (g_pSoundLayer != nullptr && m_pSettings != nullptr)
        g_pSoundLayer->SetMusicVolume(static_cast<float>(m_pSettings->m_musicVolume) * 0.01f);
}

void CSettingsMenu::ApplyEffectsVolume()
{
    if (g_pSoundLayer != nullptr && m_pSettings != nullptr)
        g_pSoundLayer->SetSoundVolume(static_cast<float>(m_pSettings->m_effectsVolume) * 0.01f);
}

void CSettingsMenu::ApplyDisplay()
{
    // Pushes the two display switches from the record to the engine, so callers have to update the
    // record first.
    if (m_pSettings == nullptr)
        return;
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->SetVSync(m_pSettings->m_vsync);
    if (g_pApplication != nullptr)
        g_pApplication->SetFullScreen(m_pSettings->m_fullScreen);
}

void CSettingsMenu::DragTo(int32_t relX)
{
    if (m_pSettings == nullptr)
        return;
    // At most one slider follows the pointer, and only its x matters: once pressed, the drag goes
    // on even when the pointer leaves the row. Without a drag the call does nothing, which lets
    // OnMouseMove call it for every movement.
    if (m_draggingGamma)
    {
        m_pSettings->m_gamma = SliderValue(relX, kGammaRange);
        ApplyGamma();
    }
    else if (m_draggingMusic)
    {
        m_pSettings->m_musicVolume = SliderValue(relX, kVolumeRange);
        ApplyMusicVolume();
        // The drag owns the press: it is no click on an item when it ends over one.
        TakeLeftPress();
    }
    else if (m_draggingEffects)
    {
        m_pSettings->m_effectsVolume = SliderValue(relX, kVolumeRange);
        ApplyEffectsVolume();
    }
}

void CSettingsMenu::OnMouseDown(int button)
{
    const int32_t relX = GetPointerX() - m_left;
    const int32_t relY = GetPointerY() - m_top;
    // The press area, 211 to 386, reaches a few pixels past both ends of the track, which runs
    // from 214 to 378. The lowest and highest values can so be hit without aiming exactly.
    if (button == 0 && !IsLeftPressTaken() && relX > 210 && relX < 387)
    {
        // Without sound the two volume sliders cannot be grabbed, which matches their dimmed look
        // in Draw.
        const bool sound = SoundPresent();
        if (relY > kGammaRow.top && relY < kGammaRow.bottom)
            m_draggingGamma = true;
        else if (relY > kMusicRow.top && relY < kMusicRow.bottom && sound)
            m_draggingMusic = true;
        else if (relY > kEffectsRow.top && relY < kEffectsRow.bottom && sound)
            m_draggingEffects = true;
        if (m_draggingGamma || m_draggingMusic || m_draggingEffects)
        {
            // The press itself already moves the knob to the pointer; no movement is needed.
            DragTo(relX);
            TakeLeftPress();
        }
    }
    for (int32_t i = 0; i < kBoxCount; ++i)
    {
        if (!m_boxes[i].OnMouseDown(button, GetPointerX(), GetPointerY()))
            continue;
        // An option of a group is chosen, never cleared by a second click.
        for (const OptionGroup& group : kGroups)
        {
            if (i < group.first || i >= group.first + group.count)
                continue;
            // The state of every box in the group is set outright, whatever the click did to the
            // box itself. Clicking Medium while High is checked clears High and checks Medium;
            // clicking Medium again leaves it checked. The record is not touched until OK.
            for (int32_t j = group.first; j < group.first + group.count; ++j)
                m_boxes[j].SetChecked(j == i);
        }
    }
    // Comes last, so a press that a slider took is already marked as taken when the base class
    // handles it.
    CMenu::OnMouseDown(button);
}

void CSettingsMenu::OnMouseMove(int dx, int dy)
{
    CMenu::OnMouseMove(dx, dy);
    // The pointer position is read after the base class has dealt with the movement.
    DragTo(GetPointerX() - m_left);
}

void CSettingsMenu::OnMouseUp(int button)
{
    if (button == 0)
        m_draggingGamma = m_draggingMusic = m_draggingEffects = false;
    // Every box hears of the release, not just the one under the pointer, so none is left waiting
    // for it.
    for (CMenuCheckBox& box : m_boxes)
        box.OnMouseUp(button, GetPointerX(), GetPointerY());
    CMenu::OnMouseUp(button);
}

void CSettingsMenu::Back()
{
    // Leaving by Back undoes the changes just as the Cancel button does.
    OnItemSelected(kCancel);
}

void CSettingsMenu::OnItemSelected(int32_t index)
{
    if (m_pSettings == nullptr)
        return;
    CGameSettings& s = *m_pSettings;
    switch (index)
    {
    case kControls:
        // Set before the switch, so that the OnEnter which follows the return keeps the boxes the
        // player had changed but not yet confirmed.
        m_inControls = true;
        SwitchTo(&m_controls, true);
        break;
    case kDefaults:
        // This overwrites the record straight away, but the values saved in OnEnter are untouched,
        // so Cancel can still put those back.
        s.ApplyRecommended();
        if (m_inGame)
        {
            // The layers and the particle and animation details stay as they were in
            // a level; graphics detail and colour depth take the recommended values.
            s.SetLayers(m_savedMiddleLayer, m_savedBackground);
            s.SetParticleDetail(m_savedParticleDetail);
            s.SetAnimationDetail(m_savedAnimationDetail);
        }
        ApplyDisplay();
        ApplyGamma();
        ApplyEffectsVolume();
        ApplyMusicVolume();
        // Needed because OK copies the boxes into the record: boxes left at their old state would
        // undo the defaults just applied.
        CheckBoxesFromSettings();
        s.SetGravity(s.m_gravity);
        break;
    case kOk:
        // The switch back starts first; the parent may read the record only later.
        CMenu::Back();
        // The slider values are not copied here, since dragging has already stored them. VSync and
        // full screen are plain fields and reach the engine only through ApplyDisplay below, which
        // is why it follows the assignments.
        s.m_vsync = m_boxes[kVSync].IsChecked();
        s.m_fullScreen = m_boxes[kFullScreen].IsChecked();
        s.SetGravity(m_boxes[kGravity].IsChecked());
        // The current value is the fallback for a group with no box checked.
        s.SetParticleDetail(CheckedValue(m_boxes, kParticleGroup, s.m_particleDetail));
        s.SetGraphicsDetail(CheckedValue(m_boxes, kGraphicsGroup, s.m_graphicsDetail));
        s.SetAnimationDetail(CheckedValue(m_boxes, kAnimationGroup, s.m_animationDetail));
        s.SetColourDepth(CheckedValue(m_boxes, kColourGroup, s.m_colourDepth));
        s.SetLayers(m_boxes[kMiddleLayer].IsChecked(), m_boxes[kBackground].IsChecked());
        ApplyDisplay();
        break;
    case kCancel:
        // The record is restored completely before the Apply calls, because those read from it;
        // called earlier, they would send the dragged values to the engine once more.
        s.m_vsync = m_savedVSync;
        s.m_gamma = m_savedGamma;
        s.m_musicVolume = m_savedMusicVolume;
        s.m_effectsVolume = m_savedEffectsVolume;
        s.SetParticleDetail(m_savedParticleDetail);
        s.SetAnimationDetail(m_savedAnimationDetail);
        s.SetLayers(m_savedMiddleLayer, m_savedBackground);
        s.SetGravity(m_savedGravity);
        ApplyGamma();
        ApplyEffectsVolume();
        ApplyMusicVolume();
        ApplyDisplay();
        // Must be the base version: this class's Back leads to this same case and would never
        // return.
        CMenu::Back();
        break;
    default:
        break;
    }
}

void CSettingsMenu::DrawTrack(int32_t y, bool dimmed)
{
    if (m_trackSprite.m_pFirstFrame != nullptr)
        m_trackSprite.m_pFirstFrame->DrawTinted(m_left + kTrackX, m_top + y, dimmed ? kDimmed : kOpaque);
}

void CSettingsMenu::DrawKnob(int32_t value, int32_t range, int32_t y, bool dimmed)
{
    // The reverse of SliderValue: 50 of 100 gives an offset of 82 pixels. Rounding affects only
    // the picture, as the value is not read back from the knob. range must not be 0. A dimmed knob
    // rests at the left end whatever the stored volume.
    const int32_t offset = dimmed ? 0 : value * kSliderLength / range;
    if (m_knobSprite.m_pFirstFrame != nullptr)
        m_knobSprite.m_pFirstFrame->DrawTinted(m_left + kSliderLeft + offset, m_top + y,
                                               dimmed ? kDimmed : kOpaque);
}

void CSettingsMenu::Draw()
{
    CMenuDialog::Draw();
    // Asked anew for every frame, so the labels and dimming follow the sound layer if its state
    // changes while the dialog is open.
    const bool noSound = !SoundPresent();
    DrawTrack(kGammaRow.trackY, false);
    DrawTrack(kMusicRow.trackY, noSound);
    DrawTrack(kEffectsRow.trackY, noSound);
    DrawLabel(m_left + 24, m_top + 27, "Gamma");
    DrawLabel(m_left + 24, m_top + 61, noSound ? "Music Volume (X)" : "Music Volume");
    DrawLabel(m_left + 24, m_top + 95, noSound ? "SFX Volume (X)" : "SFX Volume");
    // Without a record the tracks and labels still appear, but there is no value to place a knob
    // by.
    if (m_pSettings != nullptr)
    {
        DrawKnob(m_pSettings->m_gamma, kGammaRange, kGammaRow.knobY, false);
        DrawKnob(m_pSettings->m_musicVolume, kVolumeRange, kMusicRow.knobY, noSound);
        DrawKnob(m_pSettings->m_effectsVolume, kVolumeRange, kEffectsRow.knobY, noSound);
    }
    m_boxes[kFullScreen].Draw();
    m_boxes[kVSync].Draw();
    DrawLabel(m_left + 24, m_top + 129, "Color Depth:");
    m_boxes[kColour16].Draw();
    m_boxes[kColour32].Draw();
    m_boxes[kGravity].Draw();
    DrawLabel(m_left + 216, m_top + 224, "Particles System:");
    // This loop and the two like it below depend on the box constants of a group being
    // consecutive, from its first option to its last.
    for (int32_t i = kParticlesHigh; i <= kParticlesOff; ++i)
        m_boxes[i].Draw();
    DrawLabel(m_left + 24, m_top + 284, "Graphics Details:");
    for (int32_t i = kGraphicsHigh; i <= kGraphicsLow; ++i)
        m_boxes[i].Draw();
    DrawLabel(m_left + 24, m_top + 394, "Animation Details:");
    for (int32_t i = kAnimationHigh; i <= kAnimationLow; ++i)
        m_boxes[i].Draw();
    DrawLabel(m_left + 24, m_top + 198, "Layers:");
    m_boxes[kMiddleLayer].Draw();
    m_boxes[kBackground].Draw();
}
