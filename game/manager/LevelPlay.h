#pragma once

#include <cstdint>
#include <functional>

class CFontImpact;
class CHUD;
class CLevel;
class CPlayerShip;

// What play and the attract mode's replay of it share: the ship's controls, the
// resources a level is played with and the play frame's drawing.

// The eight controls keys are bound to, in the order of the settings' key bindings and
// of the input recordings.
enum PlayBinding : int32_t
{
    kBindLeft = 0,
    kBindRight,
    kBindForward,
    kBindBackward,
    kBindFire,
    kBindDropItem,
    kBindDropHatch,
    kBindNextItem,
};
// 1 to 7 of the main keyboard (scan codes 2 to 8) pick the primary weapons.
constexpr int kKeyFirstPrimaryDigit = 2;
constexpr int kKeyLastPrimaryDigit = 8;

// The level's player ship, null while it has none. The level's ship is the object of
// type 0 it was given last, always a CPlayerShip.
CPlayerShip* PlayerShipOf(CLevel& level);

// A key going down in play: a digit picks the ship's primary weapon, then every control
// the key is bound to (isBound(binding)) but Next Item, which acts on the key's release,
// acts on the ship.
void PressShipKey(CPlayerShip& ship, int key, const std::function<bool(int32_t binding)>& isBound);

// The loading thread's part once a level is read: the font loaded and made the
// graphics layer's, the HUD given to the level, the HUD's and then the level's sprites
// and sounds loaded.
void LoadPlayResources(CLevel& level, CFontImpact& font, CHUD* hud);

// " LEVEL n " on the HUD, for the level of index levelIndex (from 0).
void ShowLevelNumber(CHUD& hud, int32_t levelIndex);

// One frame of play on the screen: cleared to the level's colour unless the menus'
// background shows through, the level and then overLevel drawn in one scene on the
// shared sprite batch, and presented. A lost device skips the frame (false). Needs the
// graphics layer.
bool DrawPlayFrame(CLevel& level, bool backgroundShown, const std::function<void()>& overLevel);
