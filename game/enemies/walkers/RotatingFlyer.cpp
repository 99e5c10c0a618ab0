/*
 * Configures a path-following ship from an SFlyerLook and draws it from a sheet of pre-turned
 * pictures. The constructor copies the tuning into the base class's fields, and Init builds the
 * weapon from the same look. Drawing splits the heading into a picture index and a small leftover
 * turn, then lays engine flames over the body with a strength taken from m_glow, which the base
 * class's flight code maintains.
 */
#include "game/enemies/walkers/RotatingFlyer.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kGlowReach = 16.0f;
constexpr float kGlowScale = 2.0f;

uint32_t WithAlpha(uint32_t rgb, int32_t alpha)
{
    // The clamp keeps the alpha within its byte, and the mask drops any alpha already in the
    // colour: 0xFF8000 with alpha 300 gives 0xFFFF8000.
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (rgb & 0xFFFFFFu);
}
} // namespace

CRotatingFlyer::CRotatingFlyer(const SFlyerLook& look) : m_look(look)
{
    m_radius = look.radius;
    m_radiusSquared = look.radius * look.radius;
    m_sightRange = look.sightRange;
    m_pursuitRange = look.pursuitRange;
    m_nearRange = look.nearRange;
    m_frontCone = look.frontCone;
    m_firingRange = look.firingRange;
    m_attackRange = look.attackRange;
    m_damageTolerance = look.damageTolerance;
    m_dodgeSpan = look.dodgeSpan;
    m_dodgeBase = look.dodgeBase;
    m_patrolAcceleration = look.patrolAcceleration;
    m_engagedAcceleration = look.engagedAcceleration;
}

void CRotatingFlyer::Init()
{
    CPathFollower::Init();
    // Each Init makes a fresh weapon and deletes the earlier one, so the settings below have to be
    // applied again every time. They are skipped when no weapon is made.
    SetWeapon(MakeWeapon(m_look.weaponId), m_look.mountX, m_look.mountY);
    if (CWeapon* weapon = GetWeapon())
    {
        weapon->m_level = m_look.weaponLevel;
        weapon->m_coolDown = m_look.coolDown;
        // The first shot's wait; a fire request from rest starts the cycle afresh, so the
        // first shot comes when the ship first fires all the same.
        weapon->m_coolDownCountdown = m_look.coolDown;
        weapon->SetPower(m_look.power);
    }
}

void CRotatingFlyer::Reset()
{
    // The base reset runs first, so that full health is the value that remains.
    CPathFollower::Reset();
    m_health = GetMaxHealth();
}

int32_t CRotatingFlyer::SheetDetail()
{
    return g_graphicsDetail;
}

CRotatingFlyer::SPicture CRotatingFlyer::PictureFor(float angle, float rotationStep, const SFlyerLook& look)
{
    // A heading from a damaged record still picks a picture of the sheet.
    float heading = std::isfinite(angle) ? std::fmod(angle + look.sheetTurn, kTwoPi) : look.sheetTurn;
    if (heading < 0.0f)
        heading += kTwoPi;
    // The remainder handles a heading that rounds up to a full turn, where the product could reach
    // kPictures; it then picks picture 0 again.
    const int32_t index = TruncateToInt(heading * look.picturesPerRadian) % kPictures;
    // This is the part of the heading beyond the last whole step: with a step of 0.1745 a heading
    // of 1.0 leaves about 0.127. A step of 0 would make fmod return NaN, hence the test.
    const float turn = rotationStep > 0.0f ? std::fmod(heading, rotationStep) : 0.0f;
    return {index, turn};
}

CWeapon* CRotatingFlyer::MakeWeapon(int32_t weaponId)
{
    return CreateWeapon(weaponId);
}

void CRotatingFlyer::Draw()
{
    if (m_pLevel == nullptr)
        return;
    // Drawing order sets the layers: the weapon lies under the body, with hit effects and then
    // flames on top.
    if (CWeapon* weapon = GetWeapon())
        weapon->Draw();
    const int32_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    DrawBody(sx, sy, true);
    DrawDamageFx();
    DrawFlames(sx, sy);
}

void CRotatingFlyer::DrawBody(int32_t sx, int32_t sy, bool turned)
{
    const SPicture picture = PictureFor(m_angle, m_rotationStep, m_look);
    CSprite* body = m_look.resources().Sprite(m_look.sheetSprite).GetFrame(picture.index);
    if (body == nullptr)
        return;
    // Without turning, the ship still shows the picture for its heading but skips the leftover
    // angle, so it rotates in visible steps.
    if (turned)
        body->DrawOffsetRotated(sx, sy, picture.turn, HitFlashColor());
    else
        body->DrawOffset(sx, sy, HitFlashColor());
}

void CRotatingFlyer::DrawFlames(int32_t sx, int32_t sy)
{
    if (m_pLevel == nullptr)
        return;
    CSprite* flame = m_pLevel->GetShipFlame();
    CSprite* glow = m_pLevel->GetShipGlow();
    // The blend mode outlives this call, so it must be set back to Normal after the loop, or later
    // drawing would be additive too.
    SetBlendMode(BlendMode::Additive);
    const float s = std::sin(m_angle);
    const float c = std::cos(m_angle);
    // Turns a nozzle offset with the ship. At angle 0 a nozzle at (5, 20) on a ship at screen
    // (100, 100) comes out at (95, 80): positive y lies behind the ship, which faces down.
    const auto at = [&](float nx, float ny, int32_t& x, int32_t& y)
    {
        x = TruncateToInt(static_cast<float>(sx) - s * ny - c * nx);
        y = TruncateToInt(static_cast<float>(sy) - c * ny + s * nx);
    };
    for (const SFlyerLook::SNozzle& nozzle : m_look.nozzles)
    {
        int32_t x = 0;
        int32_t y = 0;
        if (flame != nullptr)
        {
            at(nozzle.x, nozzle.y, x, y);
            flame->DrawTransformed(x, y, 0, 0, m_angle, 1.0f, 1.0f, WithAlpha(m_look.flameRgb, m_glow));
        }
        if (glow != nullptr)
        {
            // The glow is anchored 16 units farther along both nozzle axes than the flame and
            // drawn at twice the size. Its alpha also stops at kMaxGlowAlpha, while the flame
            // follows m_glow all the way.
            at(nozzle.x + kGlowReach, nozzle.y + kGlowReach, x, y);
            glow->DrawTransformed(x, y, 0, 0, m_angle, kGlowScale, kGlowScale,
                                  WithAlpha(m_look.glowRgb, std::min(m_glow, kMaxGlowAlpha)));
        }
    }
    SetBlendMode(BlendMode::Normal);
}
