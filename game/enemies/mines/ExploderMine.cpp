/*
 * A mine whose whole state sits in m_countdown: exactly 2500 means dormant, and anything else is
 * the time left to the burst. Update drifts a dormant mine and arms it when the ship is near or
 * the self-arming count ends, then counts down and calls Burst. A touch merely sets the countdown
 * to 0 and leaves the burst to the next Update. Draw reads the same countdown for its throb and
 * colour.
 */
#include "game/enemies/mines/ExploderMine.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/BasicGun.h"
#include "game/weapons/WeaponFactory.h"

#include <cmath>
#include <memory>

namespace
{
constexpr const char* kSprites[] = {"ExploderMine"};
constexpr const char* kSounds[] = {"MineEngaged.WAV"};
constexpr float kRingStep = 0.31415927f;
constexpr double kThrobPerMs = 0.002;
constexpr double kThrob = 0.1;
constexpr double kRedPerMs = 255.0 * 0.0004;
constexpr float kHaloScale = 1.125f;
constexpr uint32_t kHaloColour = 0x00F68C8Cu;
} // namespace

CExploderMine::~CExploderMine()
{
    delete m_pEngageSound;
}

void CExploderMine::Init()
{
    StartMine(Resources().Sprite(0));
    m_countdown = kDormant;
    m_animationStopped = false;
    // Init may run more than once, so the earlier source is freed before it is replaced.
    delete m_pEngageSound;
    m_pEngageSound = Resources().Sound(0).CreateSource();
}

int32_t CExploderMine::GetType()
{
    return kTypeExploderMine;
}

void CExploderMine::Reset()
{
    // The countdown is not touched here; Init is what makes the mine dormant again.
    CLevelMine::Reset();
    m_selfArming.reset();
    m_growIn = kGrowInMs;
}

void CExploderMine::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    if (!m_animationStopped)
        m_animation.Update();
    if (m_growIn < kGrowInMs)
        m_growIn = static_cast<float>(m_growIn + dt);

    if (m_selfArming)
    {
        // Counted in updates, not in time.
        *m_selfArming -= 1.0f;
        if (*m_selfArming <= 0.0f)
        {
            // Arming here makes the dormant test below fail, so the countdown starts in this same
            // update. A mine armed by the ship's approach starts counting at the next one.
            Arm();
            m_selfArming.reset();
        }
    }

    if (IsDormant())
    {
        Drift(dt);
        CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
        if (ship != nullptr)
        {
            const float dx = ship->m_x - m_x;
            const float dy = ship->m_y - m_y;
            if (std::sqrt(dx * dx + dy * dy) < kRange)
                Arm();
        }
        return;
    }
    m_countdown = static_cast<float>(m_countdown - dt);
    if (m_countdown <= 0.0f)
        Burst();
}

void CExploderMine::Arm()
{
    // 2499 rather than 2500, because IsDormant compares for equality and the full value would
    // leave the mine dormant.
    m_countdown = kArmed;
    m_animationStopped = true;
    if (m_pEngageSound != nullptr)
    {
        m_pEngageSound->SetPosition(m_x, m_y, 0.0f);
        m_pEngageSound->Play();
    }
}

void CExploderMine::Burst()
{
    // Comes before the early returns, so the mine dies even when it can't fire its ring.
    m_health = 0;
    if (m_pLevel == nullptr)
        return;
    std::unique_ptr<CWeapon> weapon(CreateWeapon(CBasicGun::kId));
    auto* gun = dynamic_cast<CBasicGun*>(weapon.get());
    if (gun == nullptr)
        return;
    gun->Attach(this, 0.0f, 0.0f);
    gun->SetPower(kBulletPower);
    // Twenty steps of 0.31415927 radians make one full turn: bullet 5 leaves at a quarter turn,
    // bullet 10 at half a turn.
    for (int32_t i = 0; i < kBullets; ++i)
        gun->SpawnProjectile(0.0f, 0.0f, static_cast<float>(i) * kRingStep);
    // Ownership of the gun passes to the level's leftovers, so it outlives this function; on the
    // early return above, the unique_ptr deletes it instead.
    m_pLevel->GetLeftovers().AdoptWeapon(weapon.release());
}

void CExploderMine::OnTouchedByShip(CWorldObject& ship)
{
    Vec2 at{m_x, m_y};
    ship.Damage(kTouchDamage, &at, kTouchForce);
    m_countdown = 0.0f;
}

void CExploderMine::Draw()
{
    CSprite* frame = m_animation.GetFrame();
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    const int32_t x = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int32_t y = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // Scale from 0 to 1 over the first second: 250 ms gives 0.25.
    const float grown = m_growIn < kGrowInMs ? m_growIn * 0.001f : 1.0f;
    if (IsDormant())
    {
        frame->DrawOffsetScaled(x, y, grown, grown, 0xFFFFFFFFu);
        return;
    }
    // Swings between 1.0 and 1.1 times the grown size, one beat about every 1571 ms, as the
    // absolute cosine repeats each half turn.
    const float throb =
        static_cast<float>((std::fabs(std::cos(m_countdown * kThrobPerMs)) * kThrob + 1.0) * grown);
    // Green and blue fade with the countdown, from 254 at 2499 ms through 127 at 1250 ms to 0,
    // turning the picture from nearly white to pure red. The halo's alpha is 255 minus this value,
    // so it strengthens as the red does.
    const uint32_t g = static_cast<uint32_t>(TruncateToInt(m_countdown * kRedPerMs)) & 0xFFu;
    frame->DrawOffsetScaled(x, y, throb, throb, 0xFFFF0000u | (g << 8) | g);
    SetBlendMode(BlendMode::Additive);
    const float halo = throb * kHaloScale;
    frame->DrawOffsetScaled(x, y, halo, halo, ((255u - g) << 24) | kHaloColour);
    SetBlendMode(BlendMode::Normal);
}

CClassResources& CExploderMine::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
