#pragma once

#include "game/enemies/walkers/RotatingFlyer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// What a Space flyer adds to its sheet-drawn look.
struct SSpaceFlyerLook
{
    const SFlyerLook& flyer;
    // Whether the body's picture is turned by what its 72 headings leave over.
    bool turnedBody;
    // Whether the engine flames are drawn before the body, under it.
    bool flamesUnderBody;
    bool unlimitedAmmunition;
};

// The Space world's path-following ships, armed from the enemies' weapon factory. The
// fighter's display name is the Egyptian scout's.
class CSpFlyer : public CRotatingFlyer
{
public:
    // The flyer's binding and weapon, its ammunition unlimited where its look says.
    void Init() override;
    // The weapon, then the body, the damage effects and the flames in the look's order.
    void Draw() override;

protected:
    explicit CSpFlyer(const SSpaceFlyerLook& look);
    CWeapon* MakeWeapon(int32_t weaponId) override;

private:
    const SSpaceFlyerLook& m_spaceLook;
};

// Type 30: laser-guided missiles, one every 4 seconds, without end.
class CSpFighter : public CSpFlyer
{
public:
    CSpFighter();
    int32_t GetType() override;
    // "Sp_Fighter", its 72 headings.
    static CClassResources& Resources();
};

// Type 31: quick, with a sonic pulser; its picture snaps from heading to heading.
class CSpScanner : public CSpFlyer
{
public:
    CSpScanner();
    int32_t GetType() override;
    // "Sp_Scanner", its 72 headings.
    static CClassResources& Resources();
};

// Type 32: a proton cannon at its first upgrade.
class CSpOrbiter : public CSpFlyer
{
public:
    CSpOrbiter();
    int32_t GetType() override;
    // "Sp_Orbiter", its 72 headings.
    static CClassResources& Resources();
};

// Type 33: sees nothing beyond a pixel, so it only flies its route (and back to it after
// a hit), laying a personal mine behind it whenever its layer is ready.
class CSpMinesShip : public CSpFlyer
{
public:
    CSpMinesShip();
    int32_t GetType() override;
    // The path follower's frame, then a fire request to the layer.
    void Update() override;
    // "Sp_MinesShip", its 72 headings.
    static CClassResources& Resources();
};
