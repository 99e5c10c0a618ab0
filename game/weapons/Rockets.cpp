/*
 * Flies, steers, draws and detonates four kinds of rocket that share one frame loop.
 * CRocket::Update fixes the order of a frame: age, speed and drag, steering, thrust, move, drawn
 * direction, smoke, then the tile and object tests. The derived classes change single steps
 * through virtual hooks and leave the loop alone. A hit runs Strike for the damage and then
 * Impact, which leaves an explosion, passes the smoke on and takes the rocket out of its level.
 * Init has to run first, since it makes the trail and the engine sound that the later steps use.
 */
#include "game/weapons/Rockets.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318501;
constexpr float kTrailBack = 16.0f;

// Every class's table: its own picture, then the flame and the glow it burns with.
enum SpriteIndex : size_t
{
    kBody = 0,
    kFlame = 1,
    kGlow = 2,
};
// The order has to follow SpriteIndex in each of these tables, because DrawBody fetches flame and
// glow by index from whichever class's table ClassResources returns.
constexpr const char* kRocketSprites[] = {"Rocket", "ShipFlame", "Glow"};
constexpr const char* kHeatSeekingSprites[] = {"HeatSeekingRocket", "ShipFlame", "Glow"};
constexpr const char* kLaserGuidedSprites[] = {"LaserGuidedRocket", "ShipFlame", "Glow"};
constexpr const char* kNukesSprites[] = {"HeatSeekingNukes", "ShipFlame", "Glow"};
constexpr const char* kSounds[] = {"ROCKET1.ogg"};

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Subtracts before truncating, so the fraction is dropped from the screen position and not from
// the level one: 130.7 with the camera at 100 gives 30.
int32_t Screen(float level, int32_t camera)
{
    return TruncateToInt(static_cast<double>(level) - camera);
}
} // namespace

CRocket::CRocket() = default;

// The sound source is deleted by hand because it is a raw owning pointer; a trail still held goes
// with its unique_ptr.
CRocket::~CRocket()
{
    delete m_pEngineSound;
}

void CRocket::Init()
{
    CWorldObject::Init();
    m_trail.reset();
    // Without a level there is no trail, which is why each later use of m_trail tests it first.
    if (m_pLevel != nullptr)
    {
        m_trail = m_pLevel->NewSmokeTrail();
        SetUpTrail(*m_trail);
    }
    // Called from here and not from the constructor, where the virtual ClassResources and
    // EnginePitch would not yet reach the derived class.
    StartEngineSound();
}

// Colour and phase come from virtual getters, so a derived class can change its smoke without
// repeating the rest of the set-up.
void CRocket::SetUpTrail(ISmokeTrail& trail)
{
    trail.Setup(60, 1000, 1.0f, 2, false, false);
    trail.SetColour(TrailColour(), TrailPhaseMs());
}

void CRocket::StartEngineSound()
{
    // A repeated Init replaces the old source instead of leaking it; deleting null on the first
    // call does nothing.
    delete m_pEngineSound;
    m_pEngineSound = ClassResources().Sound(0).CreateSource();
    m_pEngineSound->SetPitch(EnginePitch());
    m_pEngineSound->SetVolume(1.5f);
    m_pEngineSound->SetDistances(0.0f, 650.0f);
    m_pEngineSound->SetLooping(true);
    m_pEngineSound->SetPosition(m_x, m_y, 0.0f);
    m_pEngineSound->Play();
}

void CRocket::StopEngine()
{
    if (m_pEngineSound != nullptr && m_pEngineSound->IsPlaying())
        m_pEngineSound->Stop();
}

int32_t CRocket::GetType()
{
    return kTypeRocket;
}

void CRocket::SetShooter(CWorldObject* shooter)
{
    m_shooter.Set(shooter);
    // Kept apart from the link so that it stays true after the shooter is gone; the laser-guided
    // rocket decides by it whether to test objects at all.
    m_hasShooter = shooter != nullptr;
}

// Thrust gains 20 a second and loses a thousandth of itself per millisecond, so it levels off near
// 20. Velocity loses the same share but gains from thrust only later, in Update.
void CRocket::Accelerate(double dt, double k)
{
    m_speed = static_cast<float>(m_speed + 2.0 * k);
    m_velocityX = static_cast<float>(m_velocityX - m_velocityX * dt * 0.001);
    m_velocityY = static_cast<float>(m_velocityY - m_velocityY * dt * 0.001);
    m_speed = static_cast<float>(m_speed - m_speed * dt * 0.001);
}

void CRocket::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    // Scales both thrust and movement: a 20 ms frame gives k = 0.2, so a velocity of 35 moves the
    // rocket 7 pixels.
    const double k = dt * 0.001 * 10.0;
    if (m_pEngineSound != nullptr)
        m_pEngineSound->SetPosition(m_x, m_y, 0.0f);

    BeginFrame(dt);
    Accelerate(dt, k);
    Steer(dt);
    // Angle 0 gives b = pi and the heading (0, -1), which is up the screen because y grows
    // downwards.
    const double b = static_cast<double>(m_angle) + kPi;
    m_velocityX = static_cast<float>(m_velocityX + std::sin(b) * m_speed * k);
    m_velocityY = static_cast<float>(m_velocityY + std::cos(b) * m_speed * k);
    AfterThrust(dt);
    m_x = static_cast<float>(m_x + m_velocityX * k);
    m_y = static_cast<float>(m_y + m_velocityY * k);
    EndFrame();

    if (m_trail)
    {
        // Smoke leaves 16 pixels behind the drawn direction, so this has to follow EndFrame, where
        // derived classes refresh that direction. A rocket pointing up emits at y + 16.
        const double back = static_cast<double>(DisplayAngle()) + kPi;
        m_trail->Update(static_cast<float>(m_x - kTrailBack * std::sin(back)),
                        static_cast<float>(m_y - kTrailBack * std::cos(back)));
    }
    if (m_pLevel == nullptr)
        return;

    if (m_pLevel->IsWallAt(TruncateToInt(m_x), TruncateToInt(m_y)))
    {
        // Strike runs for a tile too, since the nukes' blast does not need an object. It comes
        // before Impact because it still uses the rocket's level and position.
        Strike(nullptr);
        Impact();
        // The rocket has left its level by now, so going on to the object test could set it off a
        // second time.
        return;
    }
    if (!TestsObjects())
        return;
    if (CWorldObject* hit = m_pLevel->FindObjectAt(OpposingTeam(m_team), m_x, m_y, m_shooter.Get()))
    {
        Strike(hit);
        Impact();
    }
}

void CRocket::Strike(CWorldObject* hit)
{
    if (hit == nullptr)
        return;
    Vec2 at{m_x, m_y};
    hit->Damage(m_power, &at, kHitForce);
}

int32_t CRocket::ExplosionType() const
{
    return kTypeMediumExplosion;
}

void CRocket::Impact()
{
    // Held in a local so that the calls below do not depend on the rocket's own member while it is
    // being removed.
    IObjectLevel* level = m_pLevel;
    level->SpawnObject(ExplosionType(), m_x, m_y);
    // Handing the trail over before the removal lets the smoke outlive the rocket; otherwise it
    // would be destroyed with it.
    level->GetLeftovers().AdoptEmitter(std::move(m_trail));
    level->RemoveObject(this);
}

bool CRocket::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    if (m_shooter.Is(other))
        return false;
    return CWorldObject::HitTest(x, y, r, out, other);
}

// Needs a level for the camera, so each Draw checks for one first. Flame and glow come from the
// class's own table and are set back along the heading by the given pixel distances.
void CRocket::DrawBody(CMVSprite& sprite, float angle, float flameBack, float glowBack, uint32_t flameColour,
                       uint32_t glowColour)
{
    const int32_t sx = Screen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = Screen(m_y, m_pLevel->GetCameraY());
    if (CSprite* body = sprite.GetFrame(0))
        body->DrawOffsetRotated(sx, sy, angle, kWhite);

    const double b = static_cast<double>(angle) + kPi;
    const float s = static_cast<float>(std::sin(b));
    const float c = static_cast<float>(std::cos(b));
    SetBlendMode(BlendMode::Additive);
    if (CSprite* flame = ClassResources().Sprite(kFlame).GetFrame(0))
        flame->DrawOffsetTransformed(TruncateToInt(sx - flameBack * s), TruncateToInt(sy - flameBack * c),
                                     static_cast<float>(b), 1.0f, 1.0f, flameColour);
    if (CSprite* glow = ClassResources().Sprite(kGlow).GetFrame(0))
        glow->DrawOffsetScaled(TruncateToInt(sx - glowBack * s), TruncateToInt(sy - glowBack * c), 2.0f, 2.0f,
                               glowColour);
    // Blend mode outlives this call, so it is put back for whatever is drawn next.
    SetBlendMode(BlendMode::Normal);
}

void CRocket::DrawNoseLight(float angle, int32_t age, uint32_t rgb)
{
    CSprite* glow = ClassResources().Sprite(kGlow).GetFrame(0);
    if (glow == nullptr)
        return;
    const int32_t sx = Screen(m_x, m_pLevel->GetCameraX());
    const int32_t sy = Screen(m_y, m_pLevel->GetCameraY());
    const double b = static_cast<double>(angle) + kPi;
    // A negative age (none a launcher makes) still gives a defined brightness.
    const uint32_t saw = static_cast<uint32_t>((age < 0 ? 0 : age) / 2) % 255u;
    // The saw-tooth becomes the alpha, falling from 255 to 1 and jumping back: age 100 gives 205,
    // age 508 gives 1 and age 510 gives 255 again. The mask keeps stray high bits of rgb out of
    // it.
    const uint32_t colour = ((255u - saw) << 24) | (rgb & 0xFFFFFFu);
    SetBlendMode(BlendMode::Additive);
    for (const float ahead : {13.0f, 14.0f})
        glow->DrawOffset(TruncateToInt(sx + ahead * std::sin(b)), TruncateToInt(sy + ahead * std::cos(b)),
                         colour);
    SetBlendMode(BlendMode::Normal);
}

void CRocket::Draw()
{
    if (m_trail)
        m_trail->Draw();
    if (m_pLevel == nullptr)
        return;
    // Resources is static, so this names the plain rocket's picture whatever the object's class; a
    // derived class needs its own Draw to show its own.
    DrawBody(Resources().Sprite(kBody), m_angle, 19.0f, 16.0f, kWhite, kWhite);
}

CClassResources& CRocket::Resources()
{
    static CClassResources resources(kRocketSprites, kSounds);
    return resources;
}

// The heat-seeking rocket.

CHeatSeekingRocket::CHeatSeekingRocket()
{
    m_power = kPower;
}

int32_t CHeatSeekingRocket::GetType()
{
    return kTypeHeatSeekingRocket;
}

void CHeatSeekingRocket::BeginFrame(double dt)
{
    // Only whole milliseconds count: a 16.7 ms frame adds 16.
    m_age = TruncateToInt(static_cast<double>(m_age) + TruncateToInt(dt));
}

// Thrust grows by 10 a second with no decay, half the plain rocket's gain but without its ceiling.
// Only the velocity is dragged, scaled by m_dragFactor.
void CHeatSeekingRocket::Accelerate(double dt, double k)
{
    m_speed = static_cast<float>(m_speed + k);
    m_velocityX = static_cast<float>(m_velocityX - m_velocityX * m_dragFactor * dt * 0.001);
    m_velocityY = static_cast<float>(m_velocityY - m_velocityY * m_dragFactor * dt * 0.001);
}

void CHeatSeekingRocket::Steer(double dt)
{
    if (m_age <= kLockDelayMs || m_pLevel == nullptr)
        return;
    float distanceSquared = 0.0f;
    CWorldObject* target = m_pLevel->FindNearestTarget(OpposingTeam(m_team), Vec2{m_x, m_y}, kRange,
                                                       GetShooter(), &distanceSquared, -1.0f, true);
    if (target == nullptr)
        return;
    const double distance = std::max(10.0, std::sqrt(static_cast<double>(distanceSquared)));
    // Bearing of the target in the rocket's angle convention, less the present angle: how far it
    // still has to turn.
    double relative =
        std::atan2(static_cast<double>(target->m_x) - m_x, static_cast<double>(target->m_y) - m_y) + kPi -
        m_angle;
    // Takes the shorter way round. With the angle at 6.0 and the bearing at 0.2 the difference is
    // -5.8, which becomes about 0.48, a small turn across zero.
    if (relative < -kPi)
        relative += kTwoPi;
    else if (relative > kPi)
        relative -= kTwoPi;
    // Radians for this frame. With a 20 ms frame and the default factor it is 0.16 at 800 pixels
    // and about 0.24 at the 10 pixel minimum. Within 0.01 of the bearing the angle is left alone.
    const double turn = (3.0 - 0.00125 * distance) * dt * m_turnFactor;
    if (relative < -0.01)
        m_angle = static_cast<float>(m_angle - turn);
    else if (relative > 0.01)
        m_angle = static_cast<float>(m_angle + turn);
}

void CHeatSeekingRocket::EndFrame()
{
    if (m_age <= kLockDelayMs)
        m_displayAngle = m_angle;
    else
        m_displayAngle = static_cast<float>(std::atan2(m_velocityX, m_velocityY) + kPi);
}

void CHeatSeekingRocket::Draw()
{
    if (m_trail)
        m_trail->Draw();
    if (m_pLevel == nullptr)
        return;
    DrawBody(Resources().Sprite(kBody), m_displayAngle, 19.0f, 16.0f, kWhite, kWhite);
    DrawNoseLight(m_displayAngle, m_age, 0xFF0000u);
}

CClassResources& CHeatSeekingRocket::Resources()
{
    static CClassResources resources(kHeatSeekingSprites, kSounds);
    return resources;
}

// The laser-guided rocket.

CLaserGuidedRocket::CLaserGuidedRocket() = default;

int32_t CLaserGuidedRocket::GetType()
{
    return kTypeLaserGuidedRocket;
}

void CLaserGuidedRocket::BeginFrame(double dt)
{
    m_age = TruncateToInt(static_cast<double>(m_age) + TruncateToInt(dt));
}

void CLaserGuidedRocket::Accelerate(double dt, double k)
{
    if (IsBurning())
        m_speed = static_cast<float>(m_speed + k);
    m_velocityX = static_cast<float>(m_velocityX - m_velocityX * dt * 0.001);
    m_velocityY = static_cast<float>(m_velocityY - m_velocityY * dt * 0.001);
    if (IsBurning())
        return;
    // With no thrust left, Update's thrust step adds nothing and only drag and the fall remain.
    // This branch runs in each frame after burn-out, and StopEngine skips a source that is already
    // silent.
    m_speed = 0.0f;
    if (m_trail)
        m_trail->Stop();
    StopEngine();
    // The fall gains 40 a second, or 0.8 in a 20 ms frame, and AfterThrust caps it with the rest
    // of the velocity.
    m_velocityY = static_cast<float>(m_velocityY + dt * 0.001 * 40.0);
}

void CLaserGuidedRocket::Steer(double /*dt*/)
{
    if (!IsBurning() || !m_guide)
        return;
    // Points straight at the guide with no turn limit; the velocity swings round more slowly, so
    // the drawn direction can lag behind this angle.
    m_angle = static_cast<float>(
        std::atan2(static_cast<double>(m_guide->x) - m_x, static_cast<double>(m_guide->y) - m_y) + kPi);
}

void CLaserGuidedRocket::AfterThrust(double /*dt*/)
{
    const double length = std::hypot(static_cast<double>(m_velocityX), static_cast<double>(m_velocityY));
    if (length > kMaxVelocity)
    {
        // Scales both parts alike to keep the direction: (30, 40) has length 50 and becomes (21,
        // 28), length 35.
        const double scale = kMaxVelocity / length;
        m_velocityX = static_cast<float>(m_velocityX * scale);
        m_velocityY = static_cast<float>(m_velocityY * scale);
    }
}

void CLaserGuidedRocket::EndFrame()
{
    m_displayAngle = static_cast<float>(std::atan2(m_velocityX, m_velocityY) + kPi);
}

void CLaserGuidedRocket::Draw()
{
    if (m_trail)
        m_trail->Draw();
    if (m_pLevel == nullptr)
        return;
    if (IsBurning())
    {
        DrawBody(Resources().Sprite(kBody), m_displayAngle, 19.0f, 16.0f, kWhite, kWhite);
        return;
    }
    // Burnt out, the rocket is drawn without flame or glow.
    if (CSprite* body = Resources().Sprite(kBody).GetFrame(0))
        body->DrawOffsetRotated(Screen(m_x, m_pLevel->GetCameraX()), Screen(m_y, m_pLevel->GetCameraY()),
                                m_displayAngle, kWhite);
}

CClassResources& CLaserGuidedRocket::Resources()
{
    static CClassResources resources(kLaserGuidedSprites, kSounds);
    return resources;
}

// The heat-seeking nukes.

CHeatSeekingNukes::CHeatSeekingNukes()
{
    // Qualified because plain kPower would find the heat-seeking rocket's 40 here.
    m_power = CRocket::kPower;
}

int32_t CHeatSeekingNukes::GetType()
{
    return kTypeHeatSeekingNukes;
}

int32_t CHeatSeekingNukes::ExplosionType() const
{
    return kTypeNukeExplosion;
}

// Ignores what was hit and walks object list 0, so a tile sets off the same blast. Damage is the
// full amount at any distance inside the radius, and only for the opposing team.
void CHeatSeekingNukes::Strike(CWorldObject* /*hit*/)
{
    const int32_t team = OpposingTeam(m_team);
    const double reach = static_cast<double>(kBlastRadius) * kBlastRadius;
    for (CWorldObject* object = m_pLevel->GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        if (object == this || object->GetTeam() != team)
            continue;
        const double dx = static_cast<double>(object->m_x) - m_x;
        const double dy = static_cast<double>(object->m_y) - m_y;
        // Compares squares to spare a root, and the edge is outside: offsets of 57 and 76 make
        // exactly 95 pixels and are not hit.
        if (dx * dx + dy * dy < reach)
        {
            Vec2 at{m_x, m_y};
            object->Damage(kBlastDamage, &at, kHitForce);
        }
    }
}

void CHeatSeekingNukes::Draw()
{
    if (m_trail)
        m_trail->Draw();
    if (m_pLevel == nullptr)
        return;
    // Same layout as the heat-seeking rocket; only the picture, the flame and glow tints and the
    // nose light colour differ.
    DrawBody(Resources().Sprite(kBody), m_displayAngle, 19.0f, 16.0f, 0xFFFF3136u, 0xFFFED032u);
    DrawNoseLight(m_displayAngle, m_age, 0x2AD402u);
}

CClassResources& CHeatSeekingNukes::Resources()
{
    // Built on the first call and then shared by all rockets of this class.
    static CClassResources resources(kNukesSprites, kSounds);
    return resources;
}
