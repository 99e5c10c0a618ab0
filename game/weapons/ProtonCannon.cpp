/*
 * Fires homing shots that drag a chain of lights and fade out where they end. Shoot fills pool
 * slots by the pattern of the level; Update steers each flying shot, moves it, lets its trail
 * catch up and then tests for strikes. A shot goes from flying to dying to a free slot: alive
 * stays set through the fade, and dying switches off movement and strikes. Draw takes the opacity
 * of head, tail and lights from the same fade counter.
 */
#include "game/weapons/ProtonCannon.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace
{
// The ship's "Glow" is drawn too: it loads before these and is released after them.
constexpr const char* kSpriteNames[] = {"ProtonCannon"};
constexpr const char* kSoundNames[] = {"Laser19.wav"};

enum Sprite : size_t
{
    kProtonSprite,
};

constexpr CShotPlacement kLevel0[] = {{0, 0, 0}};
constexpr CShotPlacement kLevel1[] = {{-10, 0, 0}, {10, 0, 0}};
// The side shots leave 1 radian, about 57 degrees, outwards and rely on homing to bend back to a
// target.
constexpr CShotPlacement kLevel2[] = {{-10, -25, 1}, {0, 0, 0}, {10, -25, -1}};
constexpr CShotPlacement kLevel3[] = {{-10, -25, 1}, {-10, 0, 0}, {10, 0, 0}, {10, -25, -1}};
constexpr CShotPlacement kLevel4[] = {{-10, -25, 1}, {-15, -5, 0}, {0, 0, 0}, {15, -5, 0}, {10, -25, -1}};
constexpr std::span<const CShotPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel4};

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The head and the tail of a shot in the "ProtonCannon" picture.
constexpr platform::RectI kHeadRect{11, 5, 24, 22};
constexpr platform::RectI kTailRect{2, 2, 7, 32};
} // namespace

CProtonCannon::CProtonCannon()
{
    m_power = 8;
    m_coolDown = 600.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CProtonCannon::IsSpent()
{
    // Dying shots are still alive here, so the weapon is not spent until the last fade has ended.
    return !AnyAlive(m_shots);
}

void CProtonCannon::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const CShotPlacement& t : PatternOf(kPatterns, m_level))
        SpawnProjectile(t.u, t.v, t.turn);
}

void CProtonCannon::SpawnProjectile(float u, float v, float turn)
{
    // LaunchStraight does not fit: it stores a fixed velocity, while these shots keep a speed and
    // an angle from which Update works out the velocity each frame.
    CProtonShot* s = FirstFree(m_shots);
    if (s == nullptr)
        return;
    const Vec2 at = OwnerFramePoint(u, v);
    s->x = at.x;
    s->y = at.y;
    // The remainder keeps the sign of the heading.
    s->angle = static_cast<float>(std::fmod(static_cast<double>(OwnerAngle() + turn), kTwoPi));
    s->speed = kSpeed;
    s->age = 0;
    s->dying = false;
    s->fade = kFadeTime;
    // The whole trail starts hidden at the launch point. Otherwise a reused slot would show the
    // lights of its previous shot.
    for (CProtonTrailPoint& p : s->trail)
        p = {s->x, s->y, s->angle, false};
    s->alive = true;
}

void CProtonCannon::Home(CProtonShot& shot, int32_t team, double dt)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return;
    float distanceSquared = 0.0f;
    CWorldObject* target = level->FindNearestTarget(team, Vec2{shot.x, shot.y}, kHomingRange, GetOwner(),
                                                    &distanceSquared, 0.0f, true);
    if (target == nullptr)
        return;
    // Closer targets are turned to faster; closer than 10 px counts as 10.
    const double d = std::max(std::sqrt(static_cast<double>(distanceSquared)), 10.0);
    // The arguments are x, then y, because angle 0 points along positive y, as in the sine and
    // cosine of Update.
    double diff = std::atan2(target->m_x - shot.x, target->m_y - shot.y) - shot.angle;
    // Takes the shorter way round: a target at 3.0 and a heading of -3.0 differ by 6.0, which
    // becomes about -0.28, a small turn the other way.
    if (diff > kPi)
        diff -= kTwoPi;
    if (diff < -kPi)
        diff += kTwoPi;
    // In a 20 ms frame a target 800 px away turns the shot by 0.04 radians, one at 10 px by about
    // 0.08. The factor would go negative beyond 1600 px, which limits how far kHomingRange can be
    // raised.
    const double turn = (2.0 - d * 0.00125) * dt * 0.002;
    // A heading within 0.01 radians of the target is left as it is.
    if (diff < -0.01)
        shot.angle = static_cast<float>(shot.angle - turn);
    else if (diff > 0.01)
        shot.angle = static_cast<float>(shot.angle + turn);
}

void CProtonCannon::FollowTrail(CProtonShot& shot)
{
    // Runs from front to back, so each point chases the one ahead after that one has moved. Point
    // 0 still holds the shot's place of the last frame and is brought up to date at the end.
    for (size_t k = 1; k < CProtonShot::kTrailPoints; ++k)
    {
        CProtonTrailPoint& p = shot.trail[k];
        const CProtonTrailPoint& ahead = shot.trail[k - 1];
        const float dx = p.x - ahead.x;
        const float dy = p.y - ahead.y;
        // Points closer than 10 px rest. A gap of 12 px is closed by 8, leaving 4, and a point
        // stays hidden until its first such move.
        if (dx * dx + dy * dy > 100.0f)
        {
            p.x -= dx / 1.5f;
            p.y -= dy / 1.5f;
            p.visible = true;
        }
    }
    shot.trail[0].x = shot.x;
    shot.trail[0].y = shot.y;
}

void CProtonCannon::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (CProtonShot& s : m_shots)
    {
        if (!s.alive)
            continue;
        // A dying shot stays where it is and only fades.
        if (s.dying)
        {
            // The countdown is held at 0, so this test is sure to be met; the slot is freed one
            // update after the fade reaches 0.
            if (s.fade == 0)
                s.alive = false;
            else
                s.fade = std::max(TruncateToInt(s.fade - dt), 0);
            continue;
        }
        // Steering comes before the velocity is worked out, so the new heading already counts in
        // this frame.
        Home(s, targetTeam, dt);
        const float vx = std::sin(s.angle) * s.speed;
        const float vy = std::cos(s.angle) * s.speed;
        s.x = Move(s.x, vx, dt);
        s.y = Move(s.y, vy, dt);
        s.age = Age(s.age, dt);
        FollowTrail(s);
        if (s.age > kLifetime)
            s.dying = true;
        // A strike only marks the shot as dying. The branch above then skips this test, so a shot
        // deals its damage in one frame only.
        if (Strike(targetTeam, s.x, s.y, kTint, m_power))
            s.dying = true;
    }
}

void CProtonCannon::Draw()
{
    CSprite* proton = FirstFrame(Resources().Sprite(kProtonSprite));
    IObjectLevel* level = GetLevel();
    CSprite* glow = level != nullptr ? level->GetShipGlow() : nullptr;
    float sx = 0.0f;
    float sy = 0.0f;
    if (proton == nullptr || glow == nullptr || !ToScreen(0.0f, 0.0f, sx, sy))
        return;
    AdditiveBlend additive;
    for (const CProtonShot& s : m_shots)
    {
        if (!s.alive)
            continue;
        // A fade of 500 gives 127. The 1000 has to match kFadeTime for the fade to start at full
        // opacity.
        const uint32_t alpha = s.dying ? static_cast<uint32_t>(s.fade * 255 / 1000) & 0xFFu : 255u;
        for (size_t k = 1; k < CProtonShot::kTrailPoints; ++k)
        {
            const CProtonTrailPoint& p = s.trail[k];
            if (!p.visible || !ToScreen(p.x, p.y, sx, sy))
                continue;
            // The lights dim towards the end of the trail: 246 for point 1, 8 for point 29. At a
            // shot alpha of 127 the first drops to 122.
            uint32_t e = static_cast<uint32_t>(255 * (CProtonShot::kTrailPoints - k) / 30);
            if (alpha != 255u)
                e = alpha * e / 256u;
            glow->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 0.75f, 0.75f, (e << 24) | 0x11A522u);
        }
        if (!ToScreen(s.x, s.y, sx, sy))
            continue;
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        proton->DrawTransformedRectTinted(TruncateToInt(sx - 6.0f), TruncateToInt(sy - 6.0f), 6, 6, s.angle,
                                          1.0f, 1.0f, colour, kHeadRect);
        // The tail, drawn backwards from the shot.
        proton->DrawTransformedRectTinted(TruncateToInt(sx - 3.0f), TruncateToInt(sy), 3, 0, s.angle, 1.0f,
                                          -1.0f, colour, kTailRect);
        glow->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 1.0f, 1.0f, colour);
    }
}

CClassResources& CProtonCannon::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
