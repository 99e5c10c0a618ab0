/*
 * Strikes objects of the opposing team with lightning that jumps on from target to target. Fire
 * refuses without a target in range; Shoot makes up to two bolts through Strike, which deals the
 * damage and takes a slot in m_bolts. Update ages the bolts, reshapes them, moves their sparks and
 * calls Strike again for a jump, so a chain grows link by link from the same pool. A bolt keeps
 * the target's position, not the object, and so does not depend on that object living on.
 */
#include "game/weapons/TeslaCoil.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
// The lightning ball draws its bolts from this picture too.
constexpr const char* kSpriteNames[] = {"ElectricLightningBullet"};
constexpr const char* kSoundNames[] = {"ELECT2.WAV"};
} // namespace

CTeslaCoil::CTeslaCoil()
{
    m_power = 10;
    m_coolDown = 1500.0f;
    m_preShotDelay = 200.0f;
    // With zero rounds Fire refuses until ammunition has been set from outside.
    m_ammunition = 0;
}

bool CTeslaCoil::Fire()
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return false;
    // This looks around the owner at the time of the request only. The target may be gone after
    // the 200 ms delay, and the shot then uses its round without a bolt.
    if (level->FindNearestTarget(OwnersOpposingTeam(), Vec2{OwnerX(), OwnerY()}, kRange, GetOwner(), nullptr,
                                 0.0f, true) == nullptr)
        return false;
    return CWeapon::Fire();
}

bool CTeslaCoil::IsSpent()
{
    return !AnyAlive(m_bolts);
}

void CTeslaCoil::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == kMaxLevel)
        SetCoolDown(400.0f);
}

void CTeslaCoil::Shoot()
{
    CWeapon::Shoot();
    if (!m_pSource)
        m_pSource.reset(Resources().Sound(0).CreateSource());
    // Both points lie 20 pixels behind the muzzle, one on either side. Each searches for itself,
    // so both bolts may strike the same object and deal the power twice.
    Strike(-20.0f, -20.0f, false, 0);
    Strike(20.0f, -20.0f, false, 0);
}

void CTeslaCoil::Strike(float x, float y, bool absolute, int32_t depth)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return;
    const Vec2 start = absolute ? Vec2{x, y} : OwnerFramePoint(x, y);
    // A jump starts at the earlier target's stored position, so the minimum leaves out objects
    // within about 2.2 pixels of it, the square root of 5.
    CWorldObject* target = level->FindNearestTarget(OwnersOpposingTeam(), start, kRange, GetOwner(), nullptr,
                                                    absolute ? kChainMinDistance : 0.0f, true);
    if (target == nullptr)
        return;
    Vec2 at{target->m_x, target->m_y};
    target->Damage(m_power, &at, 0.5f);
    CTeslaBolt* bolt = FirstFree(m_bolts);
    if (bolt == nullptr)
        return; // the damage stands
    bolt->argX = x;
    bolt->argY = y;
    bolt->targetX = at.x;
    bolt->targetY = at.y;
    bolt->age = 0.0f;
    bolt->alive = true;
    bolt->segmentCount = 0;
    // Zero makes the next pass of Update shape the bolt at once, unless the leftovers holder owns
    // the weapon.
    bolt->reshapeCountdown = 0.0f;
    bolt->chained = absolute;
    bolt->childMade = false;
    bolt->depth = depth;
    for (CTeslaSpark& s : bolt->sparks)
    {
        s.x = at.x;
        s.y = at.y;
        s.vx = RandomHalf() * 1.5f;
        s.vy = RandomHalf() * 1.5f;
        s.age = 0.0f;
        s.alive = true;
    }
}

bool CTeslaCoil::IsAdopted() const
{
    return GetOwner() != nullptr && GetOwner()->GetType() == kTypeLevelLeftovers;
}

void CTeslaCoil::Reshape(CTeslaBolt& bolt)
{
    bolt.reshapeCountdown = kReshapePeriod;
    // A shot's bolt takes its start anew from the owner's frame, so it follows the owner's
    // movement and turn; a jump keeps its fixed start. The target end stays put in both.
    const Vec2 start = bolt.chained ? Vec2{bolt.argX, bolt.argY} : OwnerFramePoint(bolt.argX, bolt.argY);
    bolt.startX = start.x;
    bolt.startY = start.y;
    bolt.segmentCount = CLightningBolt::Shape(bolt.points, start, Vec2{bolt.targetX, bolt.targetY});
}

void CTeslaCoil::Update()
{
    CProjectileGun::Update();
    if (m_pSource && GetOwner() != nullptr)
        m_pSource->SetPosition(OwnerX(), OwnerY(), 0.0f);
    const double dt = FrameTime();
    IObjectLevel* level = GetLevel();
    // By index: a jump may fill a later slot, which then runs in this frame too.
    for (size_t i = 0; i < kBolts; ++i)
    {
        CTeslaBolt& bolt = m_bolts[i];
        if (!bolt.alive)
            continue;
        bolt.age = static_cast<float>(bolt.age + dt);
        bolt.reshapeCountdown = static_cast<float>(bolt.reshapeCountdown - dt);
        if (!bolt.chained && m_pSource && !m_pSource->IsPlaying())
            m_pSource->Play();
        if (bolt.reshapeCountdown <= 0.0f && !IsAdopted())
            Reshape(bolt);
        for (CTeslaSpark& s : bolt.sparks)
        {
            if (!s.alive)
                continue;
            s.vy = static_cast<float>(s.vy + dt * 0.001);
            s.x = static_cast<float>(s.x + s.vx * dt * 0.2);
            s.y = static_cast<float>(s.y + s.vy * dt * 0.2);
            s.age = static_cast<float>(s.age + dt);
            if (s.age > kBoltLife)
                s.alive = false;
        }
        // The search comes before childMade is set, so a bolt with nowhere to jump tries again
        // each frame until it dies. Depths 0 to 4 may jump: the fifth jump comes no sooner than
        // 2500 ms after the shot.
        if (bolt.depth < kMaxDepth && bolt.age > kJumpAge && !bolt.childMade && level != nullptr &&
            level->FindNearestTarget(OwnersOpposingTeam(), Vec2{bolt.targetX, bolt.targetY}, kRange,
                                     GetOwner(), nullptr, kChainMinDistance, true) != nullptr)
        {
            bolt.childMade = true;
            // Strike may take a slot of the pool: copy what it needs first.
            const float tx = bolt.targetX;
            const float ty = bolt.targetY;
            const int32_t depth = bolt.depth;
            Strike(tx, ty, true, depth + 1);
        }
        // Comes after the jump, so that this slot still counts as taken while Strike looks for a
        // free one.
        if (m_bolts[i].age > kBoltLife)
            m_bolts[i].alive = false;
    }
}

void CTeslaCoil::Draw()
{
    CSprite* sprite = FirstFrame(Resources().Sprite(0));
    IObjectLevel* level = GetLevel();
    if (sprite == nullptr || level == nullptr)
        return;
    const int32_t camX = level->GetCameraX();
    const int32_t camY = level->GetCameraY();
    AdditiveBlend additive;
    for (const CTeslaBolt& b : m_bolts)
    {
        if (!b.alive)
            continue;
        uint32_t alpha = 255u;
        // Full for the first half second, then down to 0 at 1000 ms: at 750 ms 255 - 250 * 0.51
        // gives 127.
        if (b.age > kJumpAge)
            alpha = static_cast<uint32_t>(TruncateToInt(255.0f - (b.age - kJumpAge) * 0.51f)) & 0xFFu;
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        CLightningBolt::DrawSegments(*sprite, b.points, b.segmentCount, camX, camY, colour);
        CLightningBolt::DrawGlow(*sprite, b.startX, b.startY, camX, camY, colour);
        CLightningBolt::DrawGlow(*sprite, b.targetX, b.targetY, camX, camY, colour);
        for (const CTeslaSpark& s : b.sparks)
        {
            if (!s.alive)
                continue;
            // Sparks fade from the start: at 250 ms 750 * 255 / 1000 gives 191.
            const auto sparkAlpha = static_cast<uint32_t>((1000 - TruncateToInt(s.age)) * 255 / 1000) & 0xFFu;
            CLightningBolt::DrawSpark(*sprite, s.x, s.y, camX, camY, (sparkAlpha << 24) | 0xFFFFFFu);
        }
    }
}

CClassResources& CTeslaCoil::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
