/*
 * Fires no projectile: a shot only sets m_waveTimer, and the time left decides what happens.
 * Update counts it down, starts the shake once it drops below kStrikeFrom, and then strikes around
 * the owner frame by frame. Draw turns the same timer into elapsed time to play the two keyframe
 * tracks, so picture and damage stay in step. m_shaken and m_hit belong to a single wave and are
 * reset by Shoot.
 */
#include "game/weapons/ArmageddonDevice.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
// A copy of its own of the nuke's glow, which lights the charge.
constexpr const char* kSpriteNames[] = {"ArmageddonWave", "NukeGlow"};
constexpr const char* kSoundNames[] = {"ERUPT.WAV"};

// The values index kSpriteNames, so both lists must keep the same order.
enum Sprite : size_t
{
    kWaveSprite,
    kGlowSprite,
};

bool IsBoss(int32_t type)
{
    return type == kTypeEgMonster || type == kTypeUnMonster || type == kTypeSpMonster;
}
} // namespace

CArmageddonDevice::CArmageddonDevice()
{
    m_coolDown = 4000.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = 0;
    // Key times are ms since the shot and mirror the timer: 1000 is kStrikeFrom (4000 - 3000) and
    // 3500 is kStrikeTo (4000 - 500). If those constants change, the keys must follow.
    m_waveTrack.AddKey(0, 0, 0, 4.0f, 4.0f, 0, 255, 255, 255, 0);
    m_waveTrack.AddKey(1000, 0, 0, 0.1f, 0.1f, 0, 255, 255, 255, 128);
    // Just 1 ms after the key before it, so the last value jumps from 128 to 255 instead of
    // drifting up while the wave grows.
    m_waveTrack.AddKey(1001, 0, 0, 0.1f, 0.1f, 0, 255, 255, 255, 255);
    m_waveTrack.AddKey(3500, 0, 0, 25.0f, 25.0f, 0, 255, 255, 255, 255);
    m_waveTrack.AddKey(4000, 0, 0, 27.0f, 27.0f, 0, 255, 255, 255, 0);
    m_waveTrack.Sort();
    m_glowTrack.AddKey(0, 0, 0, 30.0f, 30.0f, 0, 255, 255, 0, 0);
    m_glowTrack.AddKey(500, 0, 0, 20.0f, 20.0f, 0, 255, 255, 255, 255);
    m_glowTrack.AddKey(1000, 0, 0, 0.1f, 0.1f, 0, 255, 255, 255, 255);
    m_glowTrack.Sort();
}

bool CArmageddonDevice::IsSpent()
{
    return m_waveTimer <= 0.0f;
}

void CArmageddonDevice::Shoot()
{
    CWeapon::Shoot();
    m_waveTimer = kWaveTime;
    m_shaken = false;
    // Created on the first shot and then kept, so that Update can move the sound along with the
    // owner.
    if (!m_pSource)
        m_pSource.reset(Resources().Sound(0).CreateSource());
    if (m_pSource)
    {
        m_pSource->SetPosition(OwnerX(), OwnerY(), 0.0f);
        m_pSource->Play();
    }
    m_hit = false;
}

float CArmageddonDevice::StrikeRadius() const
{
    // Both ends are excluded. With 1500 ms left the radius is (3000 - 1500) * 0.3125 = 468.75.
    if (m_waveTimer <= kStrikeTo || m_waveTimer >= kStrikeFrom)
        return 0.0f;
    return (kStrikeFrom - m_waveTimer) * kGrowth;
}

void CArmageddonDevice::Update()
{
    CProjectileGun::Update();
    if (m_waveTimer > 0.0f)
        m_waveTimer = static_cast<float>(m_waveTimer - FrameTime()); // below 0 for one frame
    else
        m_waveTimer = 0.0f;
    if (m_pSource && GetOwner() != nullptr)
        m_pSource->SetPosition(OwnerX(), OwnerY(), 0.0f);
    // Holds back shake and strikes during the charge. An idle device, with its timer at 0, gets
    // past this line and is stopped by the zero radius in StrikeAround.
    if (m_waveTimer >= kStrikeFrom)
        return;
    // m_shaken is false before the first shot too; the test against 0 keeps an idle device from
    // shaking the screen.
    if (!m_shaken && m_waveTimer != 0.0f)
    {
        // The frame the charge ends only starts the shake; the strikes begin with the next.
        if (IObjectLevel* level = GetLevel())
            level->SetRandomShake(20.0f);
        m_shaken = true;
        return;
    }
    StrikeAround();
}

void CArmageddonDevice::StrikeAround()
{
    IObjectLevel* level = GetLevel();
    const float r = StrikeRadius();
    if (level == nullptr || r <= 0.0f)
        return;
    const int32_t team = CWorldObject::OpposingTeam(m_team);
    const float x = OwnerX();
    const float y = OwnerY();
    for (CWorldObject* object = level->GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        int32_t divisor = 1;
        if (IsBoss(object->GetType()))
        {
            // Any strike sets m_hit, so a boss listed after an opponent already struck is passed
            // over even in the same frame. Ordinary opponents ignore the flag and are struck again
            // in the next one.
            if (m_hit)
                continue;
            divisor = 2;
        }
        const float dx = object->m_x - x;
        const float dy = object->m_y - y;
        // Compares squares, which spares a root. Only the object's position counts, not its size.
        if (object->GetTeam() != team || dx * dx + dy * dy >= r * r)
            continue;
        Vec2 at{object->m_x, object->m_y};
        object->Damage(kDamage / divisor, &at, 0.0f);
        m_hit = true;
    }
}

void CArmageddonDevice::Draw()
{
    IObjectLevel* level = GetLevel();
    CSprite* wave = FirstFrame(Resources().Sprite(kWaveSprite));
    if (m_waveTimer <= 0.0f || level == nullptr || wave == nullptr)
        return;
    float sx = 0.0f;
    float sy = 0.0f;
    if (!ToScreen(OwnerX(), OwnerY(), sx, sy))
        return;
    AdditiveBlend additive;
    CSpriteDrawParams params;
    // Elapsed time for the tracks: 1500 ms left gives 2500, in the growing part of the wave.
    const int32_t time = TruncateToInt(kWaveTime - m_waveTimer);
    m_waveTrack.Evaluate(time, params);
    wave->DrawWithParams(TruncateToInt(sx), TruncateToInt(sy), params);
    if (m_waveTimer > kStrikeFrom && m_waveTimer < kWaveTime)
        if (CSprite* glow = FirstFrame(Resources().Sprite(kGlowSprite)))
        {
            m_glowTrack.Evaluate(time, params);
            glow->DrawWithParams(TruncateToInt(sx), TruncateToInt(sy), params);
        }
}

CClassResources& CArmageddonDevice::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
