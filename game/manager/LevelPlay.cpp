/*
 * Free functions that prepare, steer and draw a level and keep no state of their own.
 * LoadPlayResources wires the HUD into the level and the font into the graphics layer before it
 * loads any sprites or sounds. PlayerShipOf yields the ship that a caller can pass to
 * PressShipKey, and DrawPlayFrame puts the level and the caller's overlay into a single scene.
 */
#include "game/manager/LevelPlay.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/SharedSpriteBatch.h"
#include "game/hud/FontImpact.h"
#include "game/hud/HUD.h"
#include "game/level/Level.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerShip.h"
#include "platform/render/SpriteBatch.h"

#include <cstdio>

namespace
{
constexpr int kSpriteBatchLine = 120;
} // namespace

CPlayerShip* PlayerShipOf(CLevel& level)
{
    CWorldObject* ship = level.GetPlayerShip();
    // The type is checked first because a static_cast to the wrong class would be undefined
    // behaviour.
    return ship != nullptr && ship->GetType() == kTypePlayerShip ? static_cast<CPlayerShip*>(ship) : nullptr;
}

void PressShipKey(CPlayerShip& ship, int key, const std::function<bool(int32_t binding)>& isBound)
{
    // Scan code 2 selects index 0 and scan code 8 index 6. The tests below are independent, so a
    // digit that is also bound, or a key bound to several controls, triggers each of them in this
    // order.
    if (key >= kKeyFirstPrimaryDigit && key <= kKeyLastPrimaryDigit)
        ship.SelectPrimaryByKey(key - kKeyFirstPrimaryDigit);
    if (isBound(kBindLeft))
        ship.TurnLeft();
    if (isBound(kBindRight))
        ship.TurnRight();
    if (isBound(kBindForward))
        ship.Thrust();
    if (isBound(kBindBackward))
        ship.Reverse();
    if (isBound(kBindFire))
        ship.Fire();
    if (isBound(kBindDropItem))
        ship.UseItem();
    if (isBound(kBindDropHatch))
        ship.DropHatch();
}

void LoadPlayResources(CLevel& level, CFontImpact& font, CHUD* hud)
{
    font.Load();
    // The layer keeps only the address, so the font must outlive its use there.
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &font;
    level.SetHud(hud);
    CHUD::LoadSprites();
    CHUD::LoadSounds();
    level.LoadResources();
    level.LoadSounds();
}

void ShowLevelNumber(CHUD& hud, int32_t levelIndex)
{
    char text[32];
    std::snprintf(text, sizeof text, " LEVEL %d ", static_cast<int>(levelIndex + 1));
    hud.ShowMessage(text);
}

bool DrawPlayFrame(CLevel& level, bool backgroundShown, const std::function<void()>& overLevel)
{
    CGraphicsLayer& graphics = *g_pGraphicsLayer;
    if (!backgroundShown)
        graphics.Clear(true, false, level.m_clearColour, 1.0f);
    if (!graphics.BeginScene())
    {
        // A lost device: the frame is skipped, and the flag must not stay up for a load
        // started before the next frame that draws.
        graphics.m_inScene.store(0);
        return false;
    }
    platform::ISpriteBatch* batch = AcquireSharedSpriteBatch(kSpriteBatchLine);
    if (batch != nullptr)
        batch->Begin();
    level.Draw();
    // Called after the level so that it draws on top, and before End so that both share the batch.
    overLevel();
    if (batch != nullptr)
        batch->End();
    graphics.EndScene();
    graphics.Present();
    return true;
}
