/*
 * Supplies the steps that guns with pooled projectiles share: ageing, sparks, the shot sound, hits
 * on walls and objects, and screen positions. The pools belong to the derived guns and are passed
 * in; the only state kept here is the sound source. A derived Update is expected to run the one
 * here first, then move and test its own shots. Owner and level may both be absent, and the steps
 * that need them check for it.
 */
#include "game/weapons/ProjectileGun.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

CProjectileGun::~CProjectileGun() = default;

void CProjectileGun::Update()
{
    CWeapon::Update();
    // Without an owner the source stays where it last was.
    if (m_pSource && GetOwner() != nullptr)
        m_pSource->SetPosition(OwnerX(), OwnerY(), 0.0f);
}

uint32_t CProjectileGun::Age(uint32_t age, double dt)
{
    // Summed as double and clamped, because converting a value outside the range of uint32_t is
    // undefined. The fraction is dropped each frame: 100 + 16.7 gives 116.
    const double sum = static_cast<double>(age) + dt;
    return sum <= 0.0 ? 0u : (sum >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(sum));
}

float CProjectileGun::RandomHalf()
{
    return static_cast<float>(GameRandUnit() - 0.5);
}

bool CProjectileGun::ParticleDue(int32_t& timer, double dt, int32_t period)
{
    // The test is strict: with a period of 50 and frames of 20 ms the timer runs 20, 40, 60 and is
    // due on the third.
    timer = TruncateToInt(timer + dt);
    return timer > period;
}

void CProjectileGun::RestartParticleTimer(int32_t& timer, int32_t period)
{
    // A random start below period varies the gap between sparks. A period of 0 would divide by
    // zero.
    timer = GameRand() % period;
}

void CProjectileGun::EmitSpark(std::span<CGunParticle> particles, float x, float y, float vx, float vy) const
{
    for (CGunParticle& p : particles)
    {
        if (p.alive)
            continue;
        const float a = OwnerAngle();
        p.vx = vx / 5.0f;
        p.vy = vy / 5.0f;
        // At owner angle 0 the cosine is 1 and the sine 0, so the nudge is purely sideways, by at
        // most 0.5.
        p.vx += RandomHalf() * std::cos(a);
        p.vy += RandomHalf() * std::sin(a);
        p.x = x;
        p.y = y;
        p.x += RandomHalf() * 5.0f;
        p.y += RandomHalf() * 5.0f;
        p.age = 0;
        p.alive = true;
        return;
    }
}

void CProjectileGun::UpdateParticles(std::span<CGunParticle> particles, double dt, uint32_t lifetime)
{
    for (CGunParticle& p : particles)
    {
        if (!p.alive)
            continue;
        p.x = Move(p.x, p.vx, dt);
        p.y = Move(p.y, p.vy, dt);
        // The loss is in proportion to the speed: a 20 ms frame takes off 4 percent. The position
        // has already moved at the undamped speed.
        p.vx = static_cast<float>(p.vx - p.vx * 2.0 * dt * 0.001);
        p.vy = static_cast<float>(p.vy - p.vy * 2.0 * dt * 0.001);
        p.age = Age(p.age, dt);
        if (p.age > lifetime)
            p.alive = false;
    }
}

void CProjectileGun::PlayShotSound(CMVNAudioBuffer& sound)
{
    // Later calls reuse this source whatever sound they pass. If none could be made, the next shot
    // tries again.
    if (!m_pSource)
        m_pSource.reset(sound.CreateSource());
    if (!m_pSource)
        return;
    m_pSource->SetPosition(OwnerX(), OwnerY(), 0.0f);
    m_pSource->Play();
}

bool CProjectileGun::StrikeWall(float x, float y, uint32_t tint)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr || !level->IsWallAt(TruncateToInt(x), TruncateToInt(y)))
        return false;
    level->SpawnSmallExplosion(x, y, tint);
    return true;
}

bool CProjectileGun::StrikeObject(int32_t team, float qx, float qy, float x, float y, uint32_t tint,
                                  int32_t amount)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return false;
    // The object is looked for at (qx, qy), while the explosion and the damage are placed at (x,
    // y), so a gun can probe a point other than the one it shows.
    CWorldObject* target = level->FindObjectAt(team, qx, qy, GetOwner());
    if (target == nullptr)
        return false;
    level->SpawnSmallExplosion(x, y, tint);
    Vec2 point{x, y};
    target->Damage(amount, &point, 0.5f);
    return true;
}

int32_t CProjectileGun::OwnersOpposingTeam() const
{
    // No owner counts as team 2. The team is read at each call, so shots in flight follow a change
    // of owner.
    return CWorldObject::OpposingTeam(GetOwner() != nullptr ? GetOwner()->GetTeam() : 2);
}

bool CProjectileGun::ToScreen(float x, float y, float& sx, float& sy) const
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return false;
    sx = x - static_cast<float>(level->GetCameraX());
    sy = y - static_cast<float>(level->GetCameraY());
    return true;
}

CSprite* CProjectileGun::FirstFrame(const CMVSprite& sprite)
{
    return g_pGraphicsLayer != nullptr ? sprite.GetFrame(0) : nullptr;
}

CProjectileGun::AdditiveBlend::AdditiveBlend()
{
    SetBlendMode(BlendMode::Additive);
}

CProjectileGun::AdditiveBlend::~AdditiveBlend()
{
    // Sets normal blending outright instead of the mode found before, so these guards must not be
    // nested.
    SetBlendMode(BlendMode::Normal);
}
