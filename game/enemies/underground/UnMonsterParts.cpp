/*
 * Drives the boss's drill, laser gun, rocket launcher and flame thrower, all steered by state read
 * from the CUnMonster they refer to. The two aiming pieces share one pattern: COwnerShift moves
 * the boss onto the piece for a moment, Aim turns the piece towards the player's ship, Raise turns
 * the boss along it, and shots start from that borrowed position. The order matters, because Aim
 * reads the boss's own angle and Raise replaces it. The three destructible pieces are hit-tested
 * through ProbeBox at the angle they are drawn with, whereas the flame does its own test against
 * the ship.
 */
#include "game/enemies/underground/UnMonsterParts.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/enemies/underground/UnMonster.h"
#include "game/enemies/walkers/AimLaw.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float kQuarterTurn = 1.57079f;
constexpr double kPi = 3.1415926535897932;

// At 0.001 radians per millisecond a full swing takes about 6283 ms, and it peaks 0.2 radians,
// roughly 11 degrees, to either side.
constexpr double kWobblePerMs = 0.001;
constexpr double kWobble = 0.2;

constexpr int32_t kLaserCannonId = 6;
constexpr int32_t kLaserTurretId = 3;
constexpr float kLaserCannonMount = 109.0f;
constexpr float kLaserTurretMount = 65.0f;
constexpr float kLaserCannonCoolDown = 3500.0f;
constexpr float kLaserTurretCoolDown = 250.0f;

constexpr float kSeekerDrag = 4.0f;
constexpr float kSeekerTurn = 0.001f;

// The flame's box in the flame thrower's frame: it reaches further up the frames of the
// flame's growth and stays at full length from frame 16.
constexpr int32_t kFlameHalfWidth = 25;
// Up the flame is negative, so the box runs from -20 to at most -194, and the first 20 units from
// the piece's centre do not burn even at full length.
constexpr int32_t kFlameBottom = -20;
constexpr int32_t kFlameLength = 194;
constexpr int32_t kFlameGrowthFrames = 16;
constexpr float kFlameHitForce = 0.1f;
constexpr float kFlameScaleX = 1.5f;
constexpr float kFlameScaleY = 3.0f;

double FrameTime()
{
    return FrameClock().FrameTimeMs();
}

// The piece's box turned by angle at the probe: with an out point and a prober, the four
// points r away (right, left, below, above, each written to out first), else (x, y).
bool ProbeBox(CBossPart& part, const CObjectRect& box, float angle, float x, float y, int32_t r, Vec2* out,
              CWorldObject* other)
{
    // The negated angle turns a probe point back into the unturned box's frame. c takes the sine
    // and s the cosine, and the call passes the sine first.
    const float t = -angle;
    const float c = std::sin(t);
    const float s = std::cos(t);
    const auto hits = [&](float px, float py)
    { return part.HitTestRect(box, TruncateToInt(px), TruncateToInt(py), c, s, false, false); };
    // The four-point probe needs both pointers. If either is null, only (x, y) is tested, r is
    // ignored and out stays untouched.
    if (out == nullptr || other == nullptr)
        return hits(x, y);
    const float reach = static_cast<float>(r);
    const Vec2 points[] = {{x + reach, y}, {x - reach, y}, {x, y + reach}, {x, y - reach}};
    for (const Vec2& point : points)
    {
        *out = point;
        if (hits(point.x, point.y))
            return true;
    }
    // After a miss out still holds the last point tried, so a caller may use it only when the
    // result is true.
    return false;
}

// The piece's sprite at its centre, turned by angle.
void DrawAtCentre(const CBossPart& part, CSprite* frame, float angle, uint32_t colour)
{
    const CWorldObject* owner = part.GetOwner();
    if (frame == nullptr || owner == nullptr || owner->m_pLevel == nullptr)
        return;
    const Vec2 centre = part.GetCentre();
    frame->DrawOffsetRotated(effects::ToScreen(centre.x, owner->m_pLevel->GetCameraX()),
                             effects::ToScreen(centre.y, owner->m_pLevel->GetCameraY()), angle, colour);
}

CSprite* FirstFrame(CUnMonster::Sprite sprite)
{
    return CUnMonster::Resources().Sprite(sprite).m_pFirstFrame;
}

// Ownership passes to the level's leftovers through release(); without a level, reset() destroys
// the weapon instead. Either way the caller's pointer ends up null, which is what Update and Draw
// test for.
void Adopt(CWorldObject& owner, std::unique_ptr<CWeapon>& weapon)
{
    if (weapon && owner.m_pLevel != nullptr)
        owner.m_pLevel->GetLeftovers().AdoptWeapon(weapon.release());
    weapon.reset();
}

// Returns null if the factory yields nothing, and the gun then works without that laser. The
// countdown starts at the full cool-down, so a new laser has its whole wait ahead of it.
std::unique_ptr<CWeapon> MakeLaser(CUnMonster& boss, int32_t id, float mount, float coolDown)
{
    std::unique_ptr<CWeapon> weapon(CreateWeapon(id));
    if (!weapon)
        return nullptr;
    weapon->Attach(&boss, 0.0f, mount);
    weapon->m_level = 1;
    weapon->m_coolDown = coolDown;
    weapon->m_coolDownCountdown = coolDown;
    return weapon;
}
} // namespace

// The drill.

void CUnMonsterDrill::Init()
{
    m_wobblePhase = static_cast<float>((GameRandUnit() - 0.5) * kPi);
    m_animation.SetSprite(&CUnMonster::Resources().Sprite(CUnMonster::kDrillStaticSprite));
}

void CUnMonsterDrill::Reset()
{
    CBossPart::Reset();
    m_health = kHealth;
    m_wobble = 0.0f;
}

void CUnMonsterDrill::Update()
{
    CBossPart::Update();
    m_animation.Update();
    // The phase advances by elapsed time, so the swing keeps its speed at any frame rate. The
    // wobble is computed afresh from it and cannot drift past its peak.
    m_wobblePhase = static_cast<float>(m_wobblePhase + kWobblePerMs * FrameTime());
    m_wobble = static_cast<float>(std::sin(m_wobblePhase) * kWobble);
    CMVNAudioSource* sound = m_boss.GetDrillSound();
    if (sound != nullptr && sound->IsPlaying())
    {
        const Vec2 centre = GetCentre();
        sound->SetPosition(centre.x, centre.y, 0.0f);
    }
}

void CUnMonsterDrill::StartDrilling()
{
    if (!IsAlive())
        return;
    m_animation.SetSprite(&CUnMonster::Resources().Sprite(CUnMonster::kDrillSprite));
    if (CMVNAudioSource* sound = m_boss.GetDrillSound())
        sound->Play();
}

void CUnMonsterDrill::StopDrilling()
{
    if (!IsAlive())
        return;
    m_animation.SetSprite(&CUnMonster::Resources().Sprite(CUnMonster::kDrillStaticSprite));
    if (CMVNAudioSource* sound = m_boss.GetDrillSound())
        sound->Stop();
}

// Uses the same wobbling angle as Draw, so the box lies where the drill is seen.
bool CUnMonsterDrill::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    return ProbeBox(*this, kHitRect, m_worldAngle + m_wobble, x, y, r, out, other);
}

// The sound is stopped directly, not through StopDrilling, whose alive check would make it do
// nothing for a dead drill.
void CUnMonsterDrill::OnDestroyed()
{
    CBossPart::OnDestroyed();
    m_boss.ThrowWreck(*this, CUnMonster::kDrillStaticSprite, m_worldAngle);
    // The drill has no more use for its sound.
    if (CMVNAudioSource* sound = m_boss.GetDrillSound())
        sound->Stop();
}

void CUnMonsterDrill::Draw()
{
    if (IsAlive())
        DrawAtCentre(*this, m_animation.GetFrame(), m_worldAngle + m_wobble, HitFlashColor());
}

// The turning pieces.

CUnMonsterAimingPart::COwnerShift::COwnerShift(CBossPart& part) : m_part(part), m_pOwner(part.GetOwner())
{
    if (m_pOwner == nullptr)
        return;
    // Saved before the move, because the destructor puts back exactly these values. As that
    // happens at scope exit, an early return from Update cannot leave the boss displaced.
    m_x = m_pOwner->m_x;
    m_y = m_pOwner->m_y;
    m_angle = m_pOwner->m_angle;
    m_pOwner->m_x += part.m_worldDx;
    m_pOwner->m_y += part.m_worldDy;
}

// Works from the saved angle, so a second call gives the same result instead of adding up. A boss
// angle of 0 and a turn of 0.5 give 2.07079 until the shift ends.
void CUnMonsterAimingPart::COwnerShift::Raise()
{
    if (m_pOwner != nullptr)
        m_pOwner->m_angle = m_angle + m_part.m_turnAngle + kQuarterTurn;
}

CUnMonsterAimingPart::COwnerShift::~COwnerShift()
{
    if (m_pOwner == nullptr)
        return;
    m_pOwner->m_x = m_x;
    m_pOwner->m_y = m_y;
    m_pOwner->m_angle = m_angle;
}

bool CUnMonsterAimingPart::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    return ProbeBox(*this, m_hitRect, m_worldAngle, x, y, r, out, other);
}

void CUnMonsterAimingPart::Aim()
{
    CWorldObject* owner = GetOwner();
    CWorldObject* ship =
        owner != nullptr && owner->m_pLevel != nullptr ? owner->m_pLevel->GetPlayerShip() : nullptr;
    // With no ship, or one whose health is -1, the piece keeps its last turn.
    if (ship == nullptr || ship->m_health == -1)
        return;
    // Needs an active COwnerShift, since the boss's position serves as the point to aim from. It
    // must also run before Raise, or the piece's turn would be counted twice.
    const float gap = aim::AimGap(owner->m_angle + m_turnAngle, owner->m_x, owner->m_y, ship->m_x, ship->m_y,
                                  aim::kQuarterTurn);
    aim::StepTurn(m_turnAngle, gap, FrameTime());
    // The range is lopsided: about 90 degrees one way from the boss's angle and 180 the other.
    m_turnAngle = std::clamp(m_turnAngle, kMinTurn, kMaxTurn);
}

// The laser gun.

CUnMonsterLaserGun::CUnMonsterLaserGun(CUnMonster& boss) : CUnMonsterAimingPart(boss, kHitRect) {}

// Defined here because destroying the unique_ptr members needs the complete CWeapon type, which
// the header only forward declares.
CUnMonsterLaserGun::~CUnMonsterLaserGun() = default;

void CUnMonsterLaserGun::Init()
{
    m_pLaserCannon = MakeLaser(m_boss, kLaserCannonId, kLaserCannonMount, kLaserCannonCoolDown);
    m_pLaserTurret = MakeLaser(m_boss, kLaserTurretId, kLaserTurretMount, kLaserTurretCoolDown);
}

// Does not rebuild the lasers: once OnDestroyed has given them away, only Init makes new ones.
void CUnMonsterLaserGun::Reset()
{
    CBossPart::Reset();
    m_health = kHealth;
}

void CUnMonsterLaserGun::Update()
{
    CBossPart::Update();
    COwnerShift shift(*this);
    Aim();
    shift.Raise();
    // Both lasers are updated whatever the boss's mode, even when neither may fire, and while the
    // boss still stands at the gun and points along it.
    for (CWeapon* weapon : {m_pLaserCannon.get(), m_pLaserTurret.get()})
        if (weapon != nullptr)
            weapon->Update();
    if (!IsAlive() || !m_boss.IsAwake())
        return;
    // The mode picks at most one laser per update. Fire also runs inside the shift, which lasts
    // until the method returns.
    if (m_boss.m_mode == CUnMonster::kCannon && m_pLaserCannon)
        m_pLaserCannon->Fire();
    else if (m_boss.m_mode == CUnMonster::kRestBeforeDrive && m_pLaserTurret)
        m_pLaserTurret->Fire();
}

void CUnMonsterLaserGun::OnDestroyed()
{
    CBossPart::OnDestroyed();
    Adopt(m_boss, m_pLaserCannon);
    Adopt(m_boss, m_pLaserTurret);
    m_boss.ThrowWreck(*this, CUnMonster::kLaserGunSprite, m_worldAngle);
}

void CUnMonsterLaserGun::Draw()
{
    // The lasers are drawn first, so the gun's picture covers them where they overlap.
    for (CWeapon* weapon : {m_pLaserCannon.get(), m_pLaserTurret.get()})
        if (weapon != nullptr)
            weapon->Draw();
    if (IsAlive())
        DrawAtCentre(*this, FirstFrame(CUnMonster::kLaserGunSprite), m_worldAngle, HitFlashColor());
}

// The rocket launcher.

void CUnMonsterRocketLauncher::Init()
{
    // Zero means the first rocket needs no wait once the boss enters a rocket state.
    m_launchCountdown = 0.0f;
}

void CUnMonsterRocketLauncher::Reset()
{
    CBossPart::Reset();
    m_health = kHealth;
}

void CUnMonsterRocketLauncher::Update()
{
    CBossPart::Update();
    // One countdown serves both kinds of rocket and runs in every mode, so a change of state still
    // waits out the rest of the previous period.
    if (m_launchCountdown > 0.0f)
        m_launchCountdown = static_cast<float>(m_launchCountdown - FrameTime());
    COwnerShift shift(*this);
    Aim();
    if (!IsAlive() || m_launchCountdown > 0.0f)
        return;
    if (m_boss.m_mode == CUnMonster::kRockets)
    {
        Launch(kTypeRocket, shift);
        // Set, not added to, so a long frame's overshoot is dropped and at most one rocket leaves
        // per update.
        m_launchCountdown = kRocketPeriodMs;
    }
    else if (m_boss.m_mode == CUnMonster::kSeekers)
    {
        Launch(kTypeHeatSeekingRocket, shift);
        m_launchCountdown = kHeatSeekingPeriodMs;
    }
}

void CUnMonsterRocketLauncher::Launch(int32_t type, COwnerShift& shift)
{
    if (m_boss.m_pLevel == nullptr)
        return;
    // Out along the launcher's world angle from the launcher, where the boss stands now.
    const float a = m_worldAngle;
    SRocketLaunch launch;
    launch.type = type;
    // Screen y grows downwards, hence the minus: a = 0 starts the rocket 45 to the right of the
    // launcher, a quarter turn 45 above it. The heading lies a quarter turn behind, so a = 0 gives
    // -1.57079.
    launch.x = m_boss.m_x + kLaunchReach * std::cos(a);
    launch.y = m_boss.m_y - kLaunchReach * std::sin(a);
    launch.heading = a - kQuarterTurn;
    launch.owner = &m_boss;
    launch.append = true;
    if (type == kTypeHeatSeekingRocket)
    {
        launch.dragFactor = kSeekerDrag;
        launch.turnFactor = kSeekerTurn;
    }
    // Changes only the boss's angle, so the start point above is unaffected, and LaunchRocket sees
    // its owner already turned along the launcher.
    shift.Raise();
    LaunchRocket(*m_boss.m_pLevel, launch);
}

void CUnMonsterRocketLauncher::OnDestroyed()
{
    CBossPart::OnDestroyed();
    m_boss.ThrowWreck(*this, CUnMonster::kRocketSprite, m_worldAngle);
}

void CUnMonsterRocketLauncher::Draw()
{
    if (IsAlive())
        DrawAtCentre(*this, FirstFrame(CUnMonster::kRocketSprite), m_worldAngle, HitFlashColor());
}

// The flame thrower.

CUnMonsterFlamer::CUnMonsterFlamer(CUnMonster& boss) : m_boss(boss) {}

CUnMonsterFlamer::~CUnMonsterFlamer() = default;

// Also cuts short a flame in progress: a null sprite is what IsBurning reads as not burning. The
// sound source is freed, and the next StartFlame makes another.
void CUnMonsterFlamer::Reset()
{
    CBossPart::Reset();
    m_health = -1;
    m_burstsLeft = 0;
    m_animation.SetSprite(nullptr);
    m_pFireSound.reset();
}

bool CUnMonsterFlamer::HitTest(float /*x*/, float /*y*/, int32_t /*r*/, Vec2* /*out*/,
                               CWorldObject* /*other*/)
{
    return false;
}

bool CUnMonsterFlamer::IsBurning() const
{
    return m_animation.m_pSprite != nullptr;
}

void CUnMonsterFlamer::StartFlame()
{
    if (!IsAlive())
        return;
    m_animation.SetSprite(&CUnMonster::Resources().Sprite(CUnMonster::kFlameSprite));
    if (!m_pFireSound)
        m_pFireSound.reset(CUnMonster::Resources().Sound(CUnMonster::kFireSound).CreateSource());
    if (m_pFireSound)
    {
        const Vec2 centre = GetCentre();
        m_pFireSound->SetPosition(centre.x, centre.y, 0.0f);
        m_pFireSound->Play();
    }
    // Three more after the one just started make four. A call during a flame starts the whole set
    // again.
    m_burstsLeft = kBurstsAfterFirst;
}

void CUnMonsterFlamer::Update()
{
    CBossPart::Update();
    // It can be neither hit nor worn down: always there, never counted as a part to destroy.
    m_alive = 1;
    // Refreshed even when nothing burns, because FlameHits depends on them and uses the turn as of
    // the last Update.
    m_cos = std::cos(-m_worldAngle);
    m_sin = std::sin(-m_worldAngle);
    if (!IsBurning())
        return;
    m_animation.Update();
    if (m_animation.IsEnded())
    {
        // Setting the same sprite again restarts its animation for the next burst. After the last
        // one the sprite becomes null, and the return skips the ship test.
        if (m_burstsLeft > 0)
        {
            m_animation.SetSprite(m_animation.m_pSprite);
            if (m_pFireSound)
                m_pFireSound->Play();
            --m_burstsLeft;
        }
        else
        {
            m_animation.SetSprite(nullptr);
            return;
        }
    }
    BurnShip();
}

bool CUnMonsterFlamer::FlameHits(int32_t x, int32_t y, int32_t frame) const
{
    // Integer arithmetic: frame 8 gives -97, frame 16 and later -194. Frames 0 and 1 give 0 and
    // -12, which do not reach kFlameBottom, so the box is empty and nothing burns yet.
    const int32_t top =
        frame < kFlameGrowthFrames ? -kFlameLength * frame / kFlameGrowthFrames : -kFlameLength;
    const Vec2 centre = GetCentre();
    const float dx = static_cast<float>(TruncateToInt(static_cast<float>(x) - centre.x));
    const float dy = static_cast<float>(TruncateToInt(static_cast<float>(y) - centre.y));
    // Turns the offset into the flame's axes, u across and v along. At angle 0 a point 100
    // straight above the centre has v = -100: a hit at frame 16, a miss at frame 8.
    const float u = dx * m_cos + dy * m_sin;
    const float v = dy * m_cos - dx * m_sin;
    return -kFlameHalfWidth <= u && u <= kFlameHalfWidth && top <= v && v <= kFlameBottom;
}

void CUnMonsterFlamer::BurnShip()
{
    CWorldObject* ship = m_boss.m_pLevel != nullptr ? m_boss.m_pLevel->GetPlayerShip() : nullptr;
    if (ship == nullptr)
        return;
    const float reach = static_cast<float>(ship->m_radius);
    // Only four points on the ship's rim are tested, not its centre.
    const Vec2 points[] = {{ship->m_x + reach, ship->m_y},
                           {ship->m_x - reach, ship->m_y},
                           {ship->m_x, ship->m_y + reach},
                           {ship->m_x, ship->m_y - reach}};
    for (const Vec2& point : points)
    {
        const int32_t px = TruncateToInt(point.x);
        const int32_t py = TruncateToInt(point.y);
        if (!FlameHits(px, py, m_animation.m_frameIndex))
            continue;
        Vec2 at{static_cast<float>(px), static_cast<float>(py)};
        // The damage equals the ship's current health, and the return deals it once per update
        // even if several points lie in the flame.
        ship->Damage(ship->m_health, &at, kFlameHitForce);
        return;
    }
}

void CUnMonsterFlamer::Draw()
{
    CSprite* frame = m_animation.GetFrame();
    const CWorldObject* owner = GetOwner();
    if (frame == nullptr || owner == nullptr || owner->m_pLevel == nullptr)
        return;
    const Vec2 centre = GetCentre();
    frame->DrawOffsetTransformed(effects::ToScreen(centre.x, owner->m_pLevel->GetCameraX()),
                                 effects::ToScreen(centre.y, owner->m_pLevel->GetCameraY()), m_worldAngle,
                                 kFlameScaleX, kFlameScaleY, 0xFFFFFFFFu);
}
