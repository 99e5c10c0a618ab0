/*
 * Shows a text once when the ship comes near, or changes the music if the text starts with "^".
 * Control passes back and forth: Update fires the trigger and pauses the level, Draw watches the
 * keyboard during the pause and lifts it, and the next Update removes the object. m_state carries
 * this handover. A fired boss trigger stays in the first branch of Update and never gets back to
 * the text.
 */
#include "game/objects/InfoBarTriggerObject.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/GameFile.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/SoundLayer.h"
#include "game/hud/HUD.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <cstdint>

namespace
{
// Play ignores key and button presses until the next release, so that the Space that
// dismissed the message does not act in the game.
constexpr int32_t kIgnorePressesEvent = 1;

bool ReadU8(CGameFile* file, uint8_t& value)
{
    return file->Read(&value, 1);
}

bool WriteU8(CGameFile* file, uint8_t value)
{
    return file->Write(&value, 1);
}
} // namespace

CInfoBarTriggerObject::CInfoBarTriggerObject()
{
    m_radius = kDefaultRadius;
    m_radiusSquared = kDefaultRadius * kDefaultRadius;
}

int32_t CInfoBarTriggerObject::GetType()
{
    return kTypeInfoBarTriggerObject;
}

void CInfoBarTriggerObject::Update()
{
    if (m_bossTrigger != 0)
    {
        // The boss theme starts only once the old music has faded out completely.
        const bool fadeOver = g_pSoundLayer == nullptr || !g_pSoundLayer->IsFading();
        if (fadeOver && m_musicSwitched == 0 && m_pLevel != nullptr)
        {
            if (g_pSoundLayer != nullptr)
                g_pSoundLayer->ResetFade();
            m_pLevel->SwitchMusic(kBossMusic);
            // Without this mark the theme would be started again on every later update.
            m_musicSwitched = 1;
        }
        return;
    }
    // Compares squares and needs no root: with the default radius of 64 the limit is 4096, and a
    // ship exactly 64 pixels away does not fire it.
    if (m_state == kWaiting && m_pLevel != nullptr &&
        m_pLevel->DistanceSquaredToPlayer(this) < static_cast<float>(m_radiusSquared))
    {
        const char* text = m_text.Get();
        if (text != nullptr && text[0] == '^')
        {
            m_bossTrigger = 1;
            if (g_pSoundLayer != nullptr)
                g_pSoundLayer->StartFade(false, kMusicFadeMs);
            // Leaves before the info bar code, so the marked text is never shown.
            return;
        }
        if (CHUD* hud = m_pLevel->GetHud())
        {
            if (m_hasArrow != 0)
                hud->ShowInfoBar(text, static_cast<float>(m_arrowX), m_arrowY);
            else
                hud->ShowInfoBar(text);
        }
        if (m_pause == 0)
        {
            RemoveFromLevel();
            // The object may be deleted by now, so no member can be touched after the removal.
            return;
        }
        m_pLevel->SetPaused(true, kPausedShade);
        m_state = kShownAndPaused;
    }
    else if (m_state == kReleased)
    {
        RemoveFromLevel();
    }
}

void CInfoBarTriggerObject::Draw()
{
    if (m_pause == 0 || m_state == kWaiting || g_pApplication == nullptr ||
        g_pApplication->m_pInput == nullptr)
        return;
    const CKeyboard& keyboard = g_pApplication->m_pInput->m_keyboard;
    const bool anyKeyDown = keyboard.IsAnyKeyDown();
    CHUD* hud = m_pLevel != nullptr ? m_pLevel->GetHud() : nullptr;
    if (hud != nullptr && hud->IsInfoBarHidden())
    {
        // The bar has closed by itself: the level goes on without a key press.
        m_pLevel->SetPaused(false, kResumedShade);
        m_state = kReleased;
    }
    else if (m_state == kShownAndPaused && !anyKeyDown)
    {
        m_state = kReleased;
    }
    else if (m_state == kReleased && anyKeyDown && keyboard.IsKeyDown(kSpaceKey))
    {
        if (m_pLevel != nullptr)
            m_pLevel->SetPaused(false, kResumedShade);
        if (hud != nullptr)
            hud->SlideOutInfoBar();
        g_pApplication->SendEvent(kIgnorePressesEvent, 0, 0);
    }
}

bool CInfoBarTriggerObject::Save(CGameFile* file)
{
    return CWorldObject::Save(file) && m_text.Write(*file) && WriteU8(file, m_pause) &&
           file->WriteI32(m_radius) && WriteU8(file, m_hasArrow) && file->WriteI32(m_arrowX) &&
           file->WriteF32(m_arrowY);
}

bool CInfoBarTriggerObject::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && m_text.Read(*file) && ReadU8(file, m_pause) &&
          file->ReadI32(m_radius) && ReadU8(file, m_hasArrow) && file->ReadI32(m_arrowX) &&
          file->ReadF32(m_arrowY)))
        return false;
    // In 64 bits: a hostile radius must not overflow the product.
    const int64_t square = static_cast<int64_t>(m_radius) * m_radius;
    // A radius of 46340 still fits; 46341 gives 2147488281, just over the limit, and is held at
    // 2147483647.
    m_radiusSquared = square > INT32_MAX ? INT32_MAX : static_cast<int32_t>(square);
    return true;
}

void CInfoBarTriggerObject::RemoveFromLevel()
{
    if (m_pLevel != nullptr)
        m_pLevel->RemoveObject(this);
}
