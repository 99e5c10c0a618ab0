/*
 * Keeps a single beam, so a new shot restarts the one still fading. Shoot walks the line in small
 * steps, deals the damage and stores the start, end and length; Update then only counts the time,
 * and Draw fades the stored beam. The heading comes from m_beamAngle, which Update copies from the
 * owner, so Shoot uses the one seen at the last Update.
 */
#include "game/weapons/LaserBeamGun.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
// The ship's "Glow" and "ShipFlame" are drawn too; every level loads them with the ship.
constexpr const char* kSpriteNames[] = {"LaserGun"};

enum Sprite : size_t
{
    kLaserSprite,
};

// One row across the bolt of the "LaserGun" picture, stretched along the beam.
constexpr platform::RectI kStripRect{8, 16, 22, 17};
} // namespace

CLaserBeamGun::CLaserBeamGun()
{
    m_power = 10;
    m_coolDown = 0.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CLaserBeamGun::IsSpent()
{
    return !m_beamActive;
}

void CLaserBeamGun::Update()
{
    CProjectileGun::Update();
    CWorldObject* owner = GetOwner();
    // Without an owner, or once the leftovers object owns the gun, the last heading is kept, so a
    // fading beam does not turn to an unrelated angle.
    if (owner != nullptr && owner->GetType() != kTypeLevelLeftovers)
        m_beamAngle = owner->m_angle;
    if (m_beamActive)
    {
        m_beamTime = static_cast<float>(m_beamTime + FrameTime());
        if (m_beamTime > kShowTime)
            m_beamActive = false;
    }
}

void CLaserBeamGun::Shoot()
{
    CWeapon::Shoot();
    const Vec2 start = OwnerFramePoint(0.0f, 0.0f);
    m_startX = start.x;
    m_startY = start.y;
    m_beamTime = 0.0f;
    m_beamActive = true;

    const float stepX = std::sin(m_beamAngle) * kStep;
    const float stepY = std::cos(m_beamAngle) * kStep;
    float x = start.x;
    float y = start.y;
    float length = 0.0f;
    IObjectLevel* level = GetLevel();
    const int32_t targetTeam = OwnersOpposingTeam();
    // Each pass steps first and tests afterwards, so the start point itself is not tested. A wall
    // found on the third sample gives a length of 15; with nothing in the way, 240 steps reach
    // 1200. The wall test comes first, so an object on the same sample as a wall is not hit.
    while (level != nullptr && length < kRange)
    {
        x += stepX;
        y += stepY;
        length += kStep;
        if (level->IsWallAt(TruncateToInt(x), TruncateToInt(y)))
            break;
        if (CWorldObject* target = level->FindObjectAt(targetTeam, x, y, GetOwner()))
        {
            Vec2 point{x, y};
            target->Damage(m_power, &point, 0.5f);
            break;
        }
    }
    m_beamLength = length;
    m_endX = x;
    m_endY = y;
}

void CLaserBeamGun::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == kMaxLevel)
    {
        m_coolDown = 250.0f;
        m_preShotDelay = 50.0f;
    }
}

void CLaserBeamGun::Draw()
{
    IObjectLevel* level = GetLevel();
    CSprite* laser = FirstFrame(Resources().Sprite(kLaserSprite));
    float sx = 0.0f;
    float sy = 0.0f;
    if (!m_beamActive || level == nullptr || laser == nullptr || !ToScreen(m_startX, m_startY, sx, sy))
        return;
    const int32_t shown = TruncateToInt(m_beamTime);
    // Gives 255 at 0 ms, 128 at 250 and 0 at 500. Update must end the beam after that: at 510 ms
    // the value would be -5, which the mask turns into a bright 251.
    const uint32_t alpha = static_cast<uint32_t>(255 - (shown * 255) / 500) & 0xFFu;
    AdditiveBlend additive;
    // The strip is 14 pixels wide and drawn at double width, so 14 is half the drawn width and
    // centres the beam on its start. The strip is one pixel high, so the length serves as its
    // scale.
    laser->DrawTransformedRectTinted(TruncateToInt(sx - 14.0f), TruncateToInt(sy), 14, 0, m_beamAngle, 2.0f,
                                     m_beamLength, (alpha << 24) | kColour, kStripRect);
    if (CSprite* flare = level->GetShipFlame())
        flare->DrawOffsetTransformed(TruncateToInt(sx), TruncateToInt(sy), m_beamAngle, 3.0f, -3.0f,
                                     (alpha << 24) | 0xFFFFFFu);
    // This reuses sx and sy for the end point, so everything drawn at the start must come before
    // it.
    if (CSprite* glow = level->GetShipGlow(); glow != nullptr && ToScreen(m_endX, m_endY, sx, sy))
        glow->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 2.0f, 2.0f, (alpha << 24) | kColour);
}

CClassResources& CLaserBeamGun::Resources()
{
    static CClassResources resources(kSpriteNames);
    return resources;
}
