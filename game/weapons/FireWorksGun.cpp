/*
 * Runs a firework in stages held in three fixed pools: Shoot puts a ball in the first, Update
 * moves it and lets it shed sparks into the second, and Burst turns it into explosions and a ring
 * of stars in the third. Update handles the balls before the stars, so stars born in a frame
 * already move in it. When a pool is full the new item is dropped and those in flight go on. The
 * level may be null: things still move then, but they hit nothing and leave no explosions or
 * trails.
 */
#include "game/weapons/FireWorksGun.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ClassResources.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
// The ship's "Glow" is drawn too; every level loads it with the ship.
constexpr const char* kSpriteNames[] = {"FireWorksBall", "BasicGunParticles", "FireWorkStar"};

// The values index kSpriteNames, so both lists must keep the same order.
enum Sprite : size_t
{
    kBallSprite,
    kParticlesSprite,
    kStarSprite,
};

constexpr double kGravity = 0.001; // speed gained downwards a millisecond
constexpr double kSpinPerMs = 0.001 * 5.0;
// Fifteen steps make 6.283185, a full circle, so the last star stops one step short of the first.
constexpr double kStarSpacing = 0.418879; // a fifteenth of a turn
constexpr float kQuarterTurn = 1.57079f;
// This colour and kStarColour have no alpha; Draw puts it in the top byte. kStarGlow carries its
// own, 0xF0.
constexpr uint32_t kSparkColour = 0xFEAC22;
constexpr uint32_t kStarColour = 0xFFA27E;
constexpr uint32_t kStarGlow = 0xF0C9810C;
} // namespace

CFireWorksGun::CFireWorksGun()
{
    m_power = 40;
    m_coolDown = 800.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

CFireWorksGun::~CFireWorksGun() = default;

// Sparks and stars count as well as balls, so the gun is not spent while anything in its pools is
// alive.
bool CFireWorksGun::IsSpent()
{
    return !AnyAlive(m_balls) && !AnyAlive(m_sparks) && !AnyAlive(m_stars);
}

void CFireWorksGun::Shoot()
{
    CWeapon::Shoot();
    LaunchBall(0.0f, 0.0f, 0.0f);
}

// Angle 0 points along +y, which is why sin gives x and cos gives y here and in the other guns.
void CFireWorksGun::LaunchBall(float u, float v, float turn)
{
    CFireWorksBall* ball = FirstFree(m_balls);
    if (ball == nullptr)
        return;
    const Vec2 at = OwnerFramePoint(u, v);
    const float angle = OwnerAngle() + turn;
    CWorldObject* owner = GetOwner();
    float vx = std::sin(angle) * kThrowSpeed;
    float vy = std::cos(angle) * kThrowSpeed;
    // The sideways throw replaces both components and leaves turn out of them; the ball still
    // records the plain angle as its launchAngle.
    if (owner != nullptr && owner->GetType() == kTypeUnMonster)
    {
        vx = std::sin(OwnerAngle() + kQuarterTurn) * kSidewaysThrowSpeed;
        vy = std::cos(OwnerAngle() + kQuarterTurn) * kSidewaysThrowSpeed;
    }
    *ball = {at.x, at.y, angle, vx, vy, 0, true, 0, 0.0f};
}

// A spark starts 7 units from the ball's centre in the direction of its spin, so the sparks wind
// around the path. It takes a tenth of the ball's velocity plus a random part; at spin 0 that part
// is all horizontal, since cos is 1 and sin is 0.
void CFireWorksGun::EmitSpark(const CFireWorksBall& ball)
{
    CGunParticle* spark = FirstFree(m_sparks);
    if (spark == nullptr)
        return;
    const float s = std::sin(ball.spin);
    const float c = std::cos(ball.spin);
    const float vx = ball.vx / 10.0f + RandomHalf() * c * 0.5f;
    const float vy = ball.vy / 10.0f + RandomHalf() * s * 0.5f;
    *spark = {ball.x + s * 7.0f, ball.y + c * 7.0f, vx, vy, 0, true};
}

void CFireWorksGun::SpawnExplosion(float x, float y, int32_t delay)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return;
    CWorldObject* object = level->SpawnObject(kTypeSmallExplosion, x, y);
    // The cast gives null for a failed spawn as well as for another type, so one test covers both.
    // A delay of 0 leaves the explosion as it was spawned.
    if (auto* explosion = dynamic_cast<CSmallExplosion*>(object); explosion != nullptr && delay > 0)
        explosion->SetDelay(delay);
}

// Must work on a ball that is already dead, because Update can call it up to three times in one
// frame, and each call takes up to fifteen more star slots. With all 40 slots free, two bursts
// take 30 and a third gets only 10, which fills its ring from 0 to 216 degrees.
void CFireWorksGun::Burst(CFireWorksBall& ball)
{
    ball.alive = false;
    for (int32_t i = 0; i < kExplosionsPerBurst; ++i)
    {
        const float x = ball.x + RandomHalf() * 20.0f;
        const float y = ball.y + RandomHalf() * 20.0f;
        // The first explosion gets no delay, so the burst shows at once; the others are staggered
        // at random.
        const int32_t delay = i == 0 ? 0 : TruncateToInt(GameRandUnit() * 250.0);
        SpawnExplosion(x, y, delay);
    }
    IObjectLevel* level = GetLevel();
    for (int32_t k = 0; k < kStarsPerBurst; ++k)
    {
        CFireWorksStar* star = FirstFree(m_stars);
        if (star == nullptr)
            continue;
        const double a = k * kStarSpacing;
        star->x = ball.x;
        star->y = ball.y;
        star->vx = static_cast<float>(std::cos(a) * kStarSpeed);
        star->vy = static_cast<float>(std::sin(a) * kStarSpeed);
        star->age = 0;
        star->alive = true;
        star->trail = level != nullptr ? level->NewSmokeTrail() : nullptr;
    }
}

// A second call for the same star finds the trail gone and adds just another explosion.
void CFireWorksGun::EndStar(CFireWorksStar& star)
{
    star.alive = false;
    IObjectLevel* level = GetLevel();
    if (star.trail)
    {
        // The trail has to be stopped before it is handed over, as the star no longer holds it
        // afterwards. The reset below deletes it when there is no level to adopt it.
        star.trail->Stop();
        if (level != nullptr)
            level->GetLeftovers().AdoptEmitter(std::move(star.trail));
        star.trail.reset();
    }
    SpawnExplosion(star.x, star.y, 0);
}

void CFireWorksGun::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    IObjectLevel* level = GetLevel();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (CFireWorksBall& b : m_balls)
    {
        if (!b.alive)
            continue;
        // Speed changes before position, so the new speed already counts for this frame. Over the
        // 1500 ms fuse gravity adds 1.5, as much as the throw speed itself.
        b.vy = static_cast<float>(b.vy + dt * kGravity);
        b.x = Move(b.x, b.vx, dt);
        b.y = Move(b.y, b.vy, dt);
        b.age = Age(b.age, dt);
        b.spin = static_cast<float>(b.spin + dt * kSpinPerMs);
        if (ParticleDue(b.sparkTimer, dt, kSparkPeriod))
        {
            EmitSpark(b);
            RestartParticleTimer(b.sparkTimer, kSparkPeriod);
        }
        // Each of the three can set it off, so one frame may burst a ball more than once.
        if (b.age > kFuse)
            Burst(b);
        // The fuse works without a level; the two hit tests below need one.
        if (level == nullptr)
            continue;
        if (level->IsWallAt(TruncateToInt(b.x), TruncateToInt(b.y)))
            Burst(b);
        // This lookup also runs for a ball that has just burst, so a fuse that ends on a target
        // still deals the damage.
        if (CWorldObject* target = level->FindObjectAt(targetTeam, b.x, b.y, GetOwner()))
        {
            Burst(b);
            Vec2 point{b.x, b.y};
            target->Damage(m_power, &point, 0.5f);
        }
    }
    UpdateParticles(m_sparks, dt, kSparkLifetime);
    for (CFireWorksStar& s : m_stars)
    {
        if (!s.alive)
            continue;
        // Stars fall like the balls but have no fuse, so only a hit ends them in this loop.
        s.vy = static_cast<float>(s.vy + dt * kGravity);
        s.x = Move(s.x, s.vx, dt);
        s.y = Move(s.y, s.vy, dt);
        s.age = Age(s.age, dt);
        // The trail gets the new position before the hit tests, so it reaches the point of impact
        // before EndStar passes it on.
        if (s.trail)
            s.trail->Update(s.x, s.y);
        if (level == nullptr)
            continue;
        // A star on a wall and an object at once ends twice: two explosions, one blow.
        if (level->IsWallAt(TruncateToInt(s.x), TruncateToInt(s.y)))
            EndStar(s);
        if (CWorldObject* target = level->FindObjectAt(targetTeam, s.x, s.y, GetOwner()))
        {
            EndStar(s);
            Vec2 point{s.x, s.y};
            target->Damage(m_power, &point, 0.5f);
        }
    }
}

void CFireWorksGun::Draw()
{
    IObjectLevel* level = GetLevel();
    float sx = 0.0f;
    float sy = 0.0f;
    if (level == nullptr)
        return;
    if (CSprite* ball = FirstFrame(Resources().Sprite(kBallSprite)))
        for (const CFireWorksBall& b : m_balls)
            if (b.alive && ToScreen(b.x, b.y, sx, sy))
                ball->DrawOffsetRotated(TruncateToInt(sx), TruncateToInt(sy), b.spin, 0xFFFFFFFFu);
    for (const CFireWorksStar& s : m_stars)
        if (s.alive && s.trail)
            s.trail->Draw();

    // Created after the balls and trails are drawn, so it affects only the sparks, stars and
    // glows.
    AdditiveBlend additive;
    if (CSprite* particle = FirstFrame(Resources().Sprite(kParticlesSprite)))
        for (const CGunParticle& p : m_sparks)
        {
            if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
                continue;
            // Alpha follows the 1000 ms lifetime: 255 at age 0, 127 at 500 and 0 at 1000. The mask
            // keeps it within one byte before the shift.
            const uint32_t alpha = static_cast<uint32_t>(TruncateToInt((1000.0 - p.age) * 0.255)) & 0xFFu;
            particle->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 0.5f, 0.5f,
                                       (alpha << 24) | kSparkColour);
        }
    CSprite* star = FirstFrame(Resources().Sprite(kStarSprite));
    CSprite* glow = level->GetShipGlow();
    for (const CFireWorksStar& s : m_stars)
    {
        if (!s.alive || !ToScreen(s.x, s.y, sx, sy))
            continue;
        // A new brightness every frame makes the stars twinkle.
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(GameRandUnit() * 255.0)) & 0xFFu;
        if (star != nullptr)
            star->DrawOffsetTransformed(TruncateToInt(sx), TruncateToInt(sy), 0.78539f, 0.125f, 0.125f,
                                        (alpha << 24) | kStarColour);
        if (glow != nullptr)
            glow->DrawOffsetTransformed(TruncateToInt(sx), TruncateToInt(sy), 0.0f, 0.75f, 0.75f, kStarGlow);
    }
}

// Only the top level changes the rate, halving the 800 ms set by the constructor.
void CFireWorksGun::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == kMaxLevel)
        m_coolDown = 400.0f;
}

// Built on the first call and then shared by all guns of this class.
CClassResources& CFireWorksGun::Resources()
{
    static CClassResources resources(kSpriteNames);
    return resources;
}
