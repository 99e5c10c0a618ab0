/*
 * Defines four ships that share CSpFlyer and differ mainly in constant tables. Each constructor
 * passes a SSpaceFlyerLook, which refers to a SFlyerLook for the base class and adds the drawing
 * order and ammunition rule. CSpFlyer keeps a reference to the table, so a look must outlive its
 * ship, as these namespace constants do. The mines ship alone adds behaviour, a fire request after
 * each update.
 */
#include "game/enemies/space/SpFlyers.h"

#include "game/enemies/mines/EnemyWeapons.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

namespace
{
constexpr const char* kFighterSprites[] = {"Sp_Fighter"};
constexpr const char* kScannerSprites[] = {"Sp_Scanner"};
constexpr const char* kOrbiterSprites[] = {"Sp_Orbiter"};
constexpr const char* kMinesShipSprites[] = {"Sp_MinesShip"};

constexpr float kSheetTurn = 4.71239f;
// 72 pictures over a full turn: 72 / 6.28319 = 11.4592, so neighbouring headings lie 5 degrees
// apart.
constexpr float kPicturesPerRadian = 11.4592f;
// In radians, a fifth of a full turn, or 72 degrees.
constexpr float kCone = 1.2566370f;
constexpr int32_t kLaserGuidedMissilesId = 10;
constexpr int32_t kSonicPulserId = 5;
constexpr int32_t kProtonCannonId = 4;
constexpr int32_t kMinesLayerId = 20;

// clang-format off
constexpr SFlyerLook kFighter{
    &CSpFighter::Resources, 0, 24,
    400, 100000, 150, kCone, 280, 200, 25, 3000, 1000, 0.3f, 1.0f,
    kLaserGuidedMissilesId, 0.0f, 42.0f, 0, 4000.0f, 40,
    {{24.0f, 33.0f}, {8.0f, 33.0f}}, 0xFFFFFFu, 0xFFFFFFu,
    kSheetTurn, kPicturesPerRadian};
constexpr SFlyerLook kScanner{
    &CSpScanner::Resources, 0, 24,
    300, 100000, 150, kCone, 280, 180, 10, 3000, 1000, 0.5f, 2.2f,
    kSonicPulserId, 0.0f, 42.0f, 0, 600.0f, 30,
    {{19.0f, 30.0f}, {13.0f, 30.0f}}, 0x15FF09u, 0x15FF09u,
    kSheetTurn, kPicturesPerRadian};
constexpr SFlyerLook kOrbiter{
    &CSpOrbiter::Resources, 0, 21,
    300, 100000, 300, kCone, 300, 220, 15, 1500, 500, 0.2f, 1.1f,
    kProtonCannonId, 0.0f, 14.0f, 1, 1300.0f, 15,
    {{25.0f, 36.0f}, {7.0f, 36.0f}}, 0xF7FE32u, 0xFFFFFFu,
    kSheetTurn, kPicturesPerRadian};
// Sight and pursuit of a pixel: it never finds the ship to chase.
constexpr SFlyerLook kMinesShip{
    &CSpMinesShip::Resources, 0, 24,
    1, 1, 150, kCone, 280, 180, 26, 3000, 1000, 0.3f, 1.0f,
    kMinesLayerId, 0.0f, 42.0f, 0, 1500.0f, 52,
    {{24.0f, 18.0f}, {8.0f, 18.0f}}, 0x15FF09u, 0x15FF09u,
    kSheetTurn, kPicturesPerRadian};

constexpr SSpaceFlyerLook kSpaceFighter{kFighter, true, false, true};
constexpr SSpaceFlyerLook kSpaceScanner{kScanner, false, false, false};
constexpr SSpaceFlyerLook kSpaceOrbiter{kOrbiter, true, false, false};
constexpr SSpaceFlyerLook kSpaceMinesShip{kMinesShip, true, true, false};
// clang-format on
} // namespace

CSpFlyer::CSpFlyer(const SSpaceFlyerLook& look) : CRotatingFlyer(look.flyer), m_spaceLook(look) {}

CWeapon* CSpFlyer::MakeWeapon(int32_t weaponId)
{
    // Supplies the weapon for the id in the look, here from the enemies' factory.
    return CreateEnemyWeapon(weaponId);
}

void CSpFlyer::Init()
{
    CRotatingFlyer::Init();
    // Must follow the base Init, which sets up the weapon. GetWeapon may give null, and then there
    // is no ammunition to change.
    if (CWeapon* weapon = GetWeapon(); weapon != nullptr && m_spaceLook.unlimitedAmmunition)
        weapon->m_ammunition = CWeapon::kUnlimited;
}

void CSpFlyer::Draw()
{
    // Without a level there is no camera to place the ship on the screen.
    if (m_pLevel == nullptr)
        return;
    if (CWeapon* weapon = GetWeapon())
        weapon->Draw();
    const int32_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // Exactly one of the two flame calls runs: here for the mines ship, whose body then covers the
    // flames, or after the damage effects for the other three.
    if (m_spaceLook.flamesUnderBody)
        DrawFlames(sx, sy);
    DrawBody(sx, sy, m_spaceLook.turnedBody);
    DrawDamageFx();
    if (!m_spaceLook.flamesUnderBody)
        DrawFlames(sx, sy);
}

CSpFighter::CSpFighter() : CSpFlyer(kSpaceFighter) {}

int32_t CSpFighter::GetType()
{
    return kTypeSpFighter;
}

CClassResources& CSpFighter::Resources()
{
    // Built on the first call and shared by every fighter afterwards.
    static CClassResources resources(kFighterSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}

CSpScanner::CSpScanner() : CSpFlyer(kSpaceScanner) {}

int32_t CSpScanner::GetType()
{
    return kTypeSpScanner;
}

CClassResources& CSpScanner::Resources()
{
    static CClassResources resources(kScannerSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}

CSpOrbiter::CSpOrbiter() : CSpFlyer(kSpaceOrbiter) {}

int32_t CSpOrbiter::GetType()
{
    return kTypeSpOrbiter;
}

CClassResources& CSpOrbiter::Resources()
{
    static CClassResources resources(kOrbiterSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}

CSpMinesShip::CSpMinesShip() : CSpFlyer(kSpaceMinesShip) {}

int32_t CSpMinesShip::GetType()
{
    return kTypeSpMinesShip;
}

void CSpMinesShip::Update()
{
    // The base moves the ship first, so the request is made from this frame's position.
    CRotatingFlyer::Update();
    // Wherever it is: the layer's own cycle spaces the mines.
    Fire();
}

CClassResources& CSpMinesShip::Resources()
{
    static CClassResources resources(kMinesShipSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}
