/*
 * Runs three objects released into the level: a rocket with a smoke trail, a bomb that falls until
 * it meets a wall, and a mine pack that drifts until an opponent comes near and then chases it.
 * Init prepares sounds, trail or animation, Update moves the object and decides when it goes off,
 * and Draw places it relative to the camera. The bomb has two phases split by m_detonated, and it
 * stays in the level as an afterglow after the blast. The team decides whom the bomb and the mine
 * pack harm.
 */
#include "game/weapons/ReleasedPacks.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

constexpr const char* kRocketPackSprites[] = {"MissilePack", "ShipFlame", "Glow"};
constexpr const char* kRocketPackSounds[] = {"ROCKET1.ogg"};
constexpr const char* kNukeBombSprites[] = {"NukeBomb", "NukeGlow", "ArmageddonWave"};
constexpr const char* kNukeBombSounds[] = {"BombDrop.ogg", "NukeBomb.ogg"};
constexpr const char* kMinesPackSprites[] = {"MinesPack"};

// The camera is taken off before truncating: 100.7 with the camera at 40 gives 60.
int32_t Screen(float level, int32_t camera)
{
    return TruncateToInt(static_cast<double>(level) - camera);
}

// Stores the team only after a successful read of 0, 1 or 2; on failure the old value stays and
// the load fails.
bool ReadTeam(CGameFile* file, int32_t& team)
{
    int32_t value = 0;
    if (!file->ReadI32(value) || value < 0 || value > 2)
        return false;
    team = value;
    return true;
}

bool IsBoss(int32_t type)
{
    return type == kTypeEgMonster || type == kTypeUnMonster || type == kTypeSpMonster;
}
} // namespace

// The rocket pack.

CItemRocketPack::CItemRocketPack()
{
    m_power = kPower;
}

void CItemRocketPack::Init()
{
    CWorldObject::Init();
    // Init may run again on the same object; the old trail is dropped first, and without a level
    // there is none.
    m_trail.reset();
    if (m_pLevel != nullptr)
    {
        m_trail = m_pLevel->NewSmokeTrail();
        SetUpTrail(*m_trail);
    }
    // The team is copied so that it holds after the shooter is gone. Without a shooter the present
    // value stays.
    if (CWorldObject* shooter = GetShooter())
        m_team = shooter->GetTeam();
}

void CItemRocketPack::SetUpTrail(ISmokeTrail& trail)
{
    trail.Setup(60, 1500, 2.0f, 0, false, false);
    // The size can be set on a CSmokeTrail only; another kind of trail keeps what Setup gave it.
    if (auto* smoke = dynamic_cast<CSmokeTrail*>(&trail))
        smoke->SetSize(0.4f, 0.3f, 2.0f, 175);
}

int32_t CItemRocketPack::GetType()
{
    return kTypeItemRocketPack;
}

void CItemRocketPack::Update()
{
    // Starting the sound here rather than in Init lets it begin in whichever frame the flag is set
    // and no sound is held.
    if (m_soundFlag && m_pEngineSound == nullptr)
        StartEngineSound();
    CRocket::Update();
}

void CItemRocketPack::Draw()
{
    // Drawn first, so the body lies over its own smoke.
    if (m_trail)
        m_trail->Draw();
    if (m_pLevel == nullptr)
        return;
    DrawBody(Resources().Sprite(0), m_angle, 14.0f, 12.0f, 0xFFFFC257u, 0xFFFFC257u);
}

bool CItemRocketPack::Save(CGameFile* file)
{
    // The team follows the CWorldObject data, and Load has to read them in the same order. A
    // failed base write skips the team.
    return CWorldObject::Save(file) && file->WriteI32(m_team);
}

bool CItemRocketPack::Load(CGameFile* file)
{
    return CWorldObject::Load(file) && ReadTeam(file, m_team);
}

CClassResources& CItemRocketPack::Resources()
{
    static CClassResources resources(kRocketPackSprites, kRocketPackSounds);
    return resources;
}

// The nuke bomb.

CItemNukeBomb::CItemNukeBomb()
{
    // Key times are milliseconds since the detonation, the value Draw passes to Evaluate.
    m_glowTrack.AddKey(0, 0, 0, 0.1f, 0.1f, 0, 255, 255, 255, 255);
    m_glowTrack.AddKey(1000, 0, 0, 30.0f, 20.0f, 0, 255, 255, 255, 255);
    m_glowTrack.AddKey(4800, 0, 0, 50.0f, 30.0f, 0, 255, 255, 0, 0);
    m_glowTrack.Sort();
    m_waveTrack.AddKey(0, 0, 0, 0.1f, 0.1f, 0, 0, 255, 0, 255);
    m_waveTrack.AddKey(1000, 0, 0, 20.0f, 5.0f, 0, 0, 255, 0, 0);
    m_waveTrack.Sort();
}

CItemNukeBomb::~CItemNukeBomb()
{
    // The bomb owns both sources it got from CreateSource; deleting a null one does nothing.
    delete m_pDropSound;
    delete m_pDetonationSound;
}

void CItemNukeBomb::Init()
{
    CWorldObject::Init();
    m_fallAcceleration = 1.0f;
    m_countdown = kAfterglowMs;
    m_detonated = false;
    m_flashed = false;
    // A source that already exists is kept, so a second Init does not leak it.
    if (m_pDropSound == nullptr)
        m_pDropSound = Resources().Sound(0).CreateSource();
    if (m_pDetonationSound == nullptr)
        m_pDetonationSound = Resources().Sound(1).CreateSource();
    m_pDropSound->SetPosition(m_x, m_y, 0.0f);
    m_pDropSound->Play();
}

int32_t CItemNukeBomb::GetType()
{
    return kTypeItemNukeBomb;
}

void CItemNukeBomb::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    if (!m_detonated)
    {
        // A 20 ms frame gives k = 0.2. At velocity 5 and acceleration 1 the bomb moves down by
        // 1.0, and only then does the velocity grow to 5.2.
        const double k = dt * 0.001 * 10.0;
        if (m_pDropSound != nullptr)
            m_pDropSound->SetPosition(m_x, m_y, 0.0f);
        m_y = static_cast<float>(m_y + k * m_velocityY);
        m_velocityY = static_cast<float>(m_velocityY + k * m_fallAcceleration);
        // The bomb tips towards the angle pi from either side, by 0.02 radians in a 20 ms frame.
        const double turn = 0.1 * k;
        if (m_angle > kPi)
            m_angle = static_cast<float>(m_angle - turn);
        else if (m_angle < kPi)
            m_angle = static_cast<float>(m_angle + turn);
        // Detonate uses the level without a test of its own, so this check has to come before the
        // call.
        if (m_pLevel != nullptr && m_pLevel->IsWallAt(TruncateToInt(m_x), TruncateToInt(m_y)))
            Detonate();
        return;
    }

    m_countdown = static_cast<float>(m_countdown - dt);
    // The flag lets the flash start once only, although the countdown stays below the mark for the
    // rest of the afterglow.
    if (!m_flashed && m_countdown < kFlashAtMs)
    {
        m_flashed = true;
        if (g_pGraphicsLayer != nullptr)
            g_pGraphicsLayer->StartFade(true, kFlashMs, kFlashColour);
    }
    if (m_pDetonationSound != nullptr)
        m_pDetonationSound->SetPosition(m_x, m_y, 0.0f);
    // Removal comes last, so that nothing here touches the bomb after the level has let go of it.
    if (m_countdown < 0.0f && m_pLevel != nullptr)
        m_pLevel->RemoveObject(this);
}

void CItemNukeBomb::Detonate()
{
    if (m_pDropSound != nullptr && m_pDropSound->IsPlaying())
        m_pDropSound->Stop();
    if (m_pDetonationSound != nullptr)
    {
        // A bomb read back from a saved game has no shooter: it is heard where it is.
        const CWorldObject* shooter = GetShooter();
        m_pDetonationSound->SetPosition(shooter != nullptr ? shooter->m_x : m_x,
                                        shooter != nullptr ? shooter->m_y : m_y, 0.0f);
        m_pDetonationSound->Play();
    }
    m_pLevel->SpawnObject(kTypeMediumExplosion, m_x, m_y);

    const int32_t team = OpposingTeam(m_team);
    // Squared, to compare with the squared distance and spare a root for each object.
    const double reach = static_cast<double>(kBlastRadius) * kBlastRadius;
    for (CWorldObject* object = m_pLevel->GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        if (object == this || object->GetTeam() != team)
            continue;
        const double dx = static_cast<double>(object->m_x) - m_x;
        const double dy = static_cast<double>(object->m_y) - m_y;
        if (dx * dx + dy * dy < reach)
        {
            Vec2 at{object->m_x, object->m_y};
            // The damage does not fall off with distance: it is the same anywhere inside the
            // radius, except that bosses take it divided by kBossDivisor.
            object->Damage(kBlastDamage / (IsBoss(object->GetType()) ? kBossDivisor : 1), &at, 0.0f);
        }
    }
    m_pLevel->SetShake(kShake, kShake);
    // From here on Update and Draw take their afterglow branches.
    m_detonated = true;
}

void CItemNukeBomb::Draw()
{
    if (m_pLevel == nullptr)
        return;
    const int32_t sx = Screen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = Screen(m_y, m_pLevel->GetCameraY());
    if (!m_detonated)
    {
        if (CSprite* bomb = Resources().Sprite(0).GetFrame(0))
            bomb->DrawOffsetRotated(sx, sy, m_angle, kWhite);
        return;
    }
    // Starts at 0, because the countdown is untouched until the first update after the detonation,
    // and grows as it runs down.
    const int32_t t = TruncateToInt(kAfterglowMs - m_countdown);
    SetBlendMode(BlendMode::Additive);
    if (CSprite* glow = Resources().Sprite(1).GetFrame(0))
    {
        CSpriteDrawParams params;
        m_glowTrack.Evaluate(t, params);
        glow->DrawWithParams(sx, sy, params);
    }
    if (CSprite* wave = Resources().Sprite(2).GetFrame(0))
    {
        CSpriteDrawParams params;
        m_waveTrack.Evaluate(t, params);
        wave->DrawWithParams(sx, sy, params);
    }
    // Put back by hand, so a return added between the two calls would leave later drawing
    // additive.
    SetBlendMode(BlendMode::Normal);
}

bool CItemNukeBomb::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // The bomb cannot be hit by the one who dropped it.
    if (m_shooter.Is(other))
        return false;
    return CWorldObject::HitTest(x, y, r, out, other);
}

CClassResources& CItemNukeBomb::Resources()
{
    static CClassResources resources(kNukeBombSprites, kNukeBombSounds);
    return resources;
}

// The mines pack.

CItemMinesPack::CItemMinesPack()
{
    m_radius = kRadius;
    // Kept in step with m_radius; a change to one needs the other.
    m_radiusSquared = kRadius * kRadius;
}

void CItemMinesPack::Init()
{
    CWorldObject::Init();
    m_health = kHealth;
    // A random phase within one full circle keeps packs released together from swaying in step.
    m_wanderPhase = static_cast<float>(GameRandUnit() * 6.2831855);
    m_animation.SetSprite(&Resources().Sprite(0));
}

int32_t CItemMinesPack::GetType()
{
    return kTypeItemMinesPack;
}

void CItemMinesPack::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    m_animation.Update();
    if (m_pLevel == nullptr)
        return;

    float distanceSquared = 0.0f;
    // The search covers kRange around the pack, and its outcome chooses between wandering and
    // chasing in each frame.
    CWorldObject* target = m_pLevel->FindNearestTarget(OpposingTeam(m_team), Vec2{m_x, m_y}, kRange, this,
                                                       &distanceSquared, -1.0f, false);
    if (target == nullptr)
    {
        // The phase gains 1 radian a second, so an idle pack traces an oval about 10 px wide and
        // 20 px high in some 6.3 seconds. Walls and hits are not tested on this path.
        m_wanderPhase = static_cast<float>(m_wanderPhase + dt * 0.001);
        m_x = static_cast<float>(m_x + std::sin(m_wanderPhase) * dt * 0.005);
        m_y = static_cast<float>(m_y + std::cos(m_wanderPhase) * dt * 0.01);
        return;
    }

    const double distance = std::sqrt(static_cast<double>(distanceSquared));
    // Right on the target there is no way to it: the last one measured holds.
    if (distance > 0.0)
        m_heading = Vec2{static_cast<float>((target->m_x - m_x) / distance),
                         static_cast<float>((target->m_y - m_y) / distance)};
    // The nearer the target, the faster the chase: 90 px inside the range gives 60 px a second, or
    // 1.2 px in a 20 ms frame. At the very edge the pack hardly moves.
    const double step = (kRange - distance) * dt * 0.001 * 0.666666666667;
    m_x = static_cast<float>(m_x + m_heading.x * step);
    m_y = static_cast<float>(m_y + m_heading.y * step);

    if (m_pLevel->IsWallAt(TruncateToInt(m_x), TruncateToInt(m_y)))
    {
        Explode();
        return;
    }
    // Whatever opponent is at the new position counts, which need not be the target being chased.
    // The shooter does not set the pack off.
    CWorldObject* hit = m_pLevel->FindObjectAt(OpposingTeam(m_team), m_x, m_y, this);
    if (hit == nullptr || m_shooter.Is(hit))
        return;
    // An object of team 2 sets the pack off but takes no damage from this call.
    if (hit->GetTeam() != 2)
    {
        Vec2 at{m_x, m_y};
        hit->Damage(m_power, &at, kHitForce);
    }
    Explode();
}

// Needs a level. The explosion is placed while the position can still be read, and the callers do
// nothing more with the pack once it is removed.
void CItemMinesPack::Explode()
{
    m_pLevel->SpawnObject(kTypeMediumExplosion, m_x, m_y);
    m_pLevel->RemoveObject(this);
}

void CItemMinesPack::Draw()
{
    CSprite* frame = m_animation.GetFrame();
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    frame->DrawOffset(Screen(m_x, m_pLevel->GetCameraX()), Screen(m_y, m_pLevel->GetCameraY()), kWhite);
}

bool CItemMinesPack::Save(CGameFile* file)
{
    return CWorldObject::Save(file) && file->WriteI32(m_team);
}

bool CItemMinesPack::Load(CGameFile* file)
{
    return CWorldObject::Load(file) && ReadTeam(file, m_team);
}

bool CItemMinesPack::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // Shots and objects of the pack's own side pass through it. A null other goes on to the base
    // test.
    if (other != nullptr && (m_shooter.Is(other) || other->GetTeam() == m_team))
        return false;
    return CWorldObject::HitTest(x, y, r, out, other);
}

CClassResources& CItemMinesPack::Resources()
{
    static CClassResources resources(kMinesPackSprites);
    return resources;
}
