#pragma once

#include "engine/sound/MVNAudioSource.h"
#include "game/weapons/Weapon.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class CMVNAudioBuffer;
class CMVSprite;
class CSprite;

// A spark of a trail behind a shot, slowing down as it fades.
struct CGunParticle
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
};

// One shot of a firing pattern: at point (u to the right, v forward) of the owner's
// frame, heading the owner's angle + turn (radians, positive to the left).
struct CShotPlacement
{
    float u;
    float v;
    float turn;
};

// The base of the guns that keep their projectiles in fixed pools inside the weapon:
// the shot sound on a positional source of the weapon's own (made at the first shot,
// reused for every shot), the movement, ageing, wall and object tests the projectiles
// share, and the screen position they are drawn at. Projectiles move v x dt x 0.001 x
// 150 pixels a frame of dt ms.
class CProjectileGun : public CWeapon
{
public:
    ~CProjectileGun() override;
    // The base step, then the shot sound follows the owner.
    void Update() override;

protected:
    static constexpr double kSpeedScale = 0.001 * 150.0;

    // The first slot of pool whose alive flag is clear, or null: a full pool drops the new element.
    template <typename T, size_t N> static T* FirstFree(T (&pool)[N])
    {
        for (T& element : pool)
            if (!element.alive)
                return &element;
        return nullptr;
    }
    // Starts a straight shot in the first free slot of pool (null when the pool is full):
    // at (u, v) of the owner's frame, along the owner's heading turned by turn, at speed,
    // aged 0 and alive. The caller sets whatever else its shot carries.
    template <typename T, size_t N>
    T* LaunchStraight(T (&pool)[N], float u, float v, float turn, float speed) const
    {
        T* shot = FirstFree(pool);
        if (shot == nullptr)
            return nullptr;
        const Vec2 at = OwnerFramePoint(u, v);
        shot->x = at.x;
        shot->y = at.y;
        shot->angle = OwnerAngle() + turn;
        shot->vx = std::sin(shot->angle) * speed;
        shot->vy = std::cos(shot->angle) * speed;
        shot->age = 0;
        shot->alive = true;
        return shot;
    }
    template <typename T, size_t N> static bool AnyAlive(const T (&pool)[N])
    {
        for (const T& element : pool)
            if (element.alive)
                return true;
        return false;
    }

    static float Move(float position, float velocity, double dt)
    {
        return static_cast<float>(position + velocity * dt * kSpeedScale);
    }
    // The age advanced by dt, truncated to whole milliseconds.
    static uint32_t Age(uint32_t age, double dt);
    // One frame of straight flight: position by velocity, age by dt.
    template <typename T> static void Fly(T& shot, double dt)
    {
        shot.x = Move(shot.x, shot.vx, dt);
        shot.y = Move(shot.y, shot.vy, dt);
        shot.age = Age(shot.age, dt);
    }
    // The game's random draw - 0.5, from -0.5 to 0.5.
    static float RandomHalf();
    // Advances a shot's trail timer by dt; true when it passed period ms. The caller then
    // emits the spark and restarts the timer with RestartParticleTimer, in that order.
    static bool ParticleDue(int32_t& timer, double dt, int32_t period);
    static void RestartParticleTimer(int32_t& timer, int32_t period);
    // A spark in the first free slot of particles (none free: none) from a shot at (x, y)
    // flying (vx, vy): a fifth of its speed, nudged across the owner's heading and placed
    // up to 2.5 px off the shot, with four random draws in that order.
    void EmitSpark(std::span<CGunParticle> particles, float x, float y, float vx, float vy) const;
    // One frame of the sparks: they drift, slow down by twice their speed a second and die
    // past lifetime ms.
    static void UpdateParticles(std::span<CGunParticle> particles, double dt, uint32_t lifetime);
    // The pattern of level (levels above the last take the last), from the five of a class.
    template <typename T>
    static std::span<const T> PatternOf(const std::span<const T> (&patterns)[5], uint32_t level)
    {
        return patterns[level <= kMaxLevel ? level : kMaxLevel];
    }
    // The cool-down and its countdown, ms.
    void SetCoolDown(float ms)
    {
        m_coolDown = ms;
        m_coolDownCountdown = ms;
    }

    // The shot sound: the source is made on sound at the first shot, placed at the
    // owner and played.
    void PlayShotSound(CMVNAudioBuffer& sound);
    // When (x, y) is in a wall: a small explosion of tint there, and true.
    bool StrikeWall(float x, float y, uint32_t tint);
    // When an object of team (or a neutral one) other than the owner is at (qx, qy): a
    // small explosion of tint at (x, y), the object takes amount there with force 0.5,
    // and true.
    bool StrikeObject(int32_t team, float qx, float qy, float x, float y, uint32_t tint, int32_t amount);
    bool StrikeObject(int32_t team, float x, float y, uint32_t tint, int32_t amount)
    {
        return StrikeObject(team, x, y, x, y, tint, amount);
    }
    // The wall test, then the object test, both always: true when either struck.
    bool Strike(int32_t team, float x, float y, uint32_t tint, int32_t amount)
    {
        const bool wall = StrikeWall(x, y, tint);
        const bool object = StrikeObject(team, x, y, tint, amount);
        return wall || object;
    }
    // The team the owner's shots hit now (neutral when the leftovers holder owns the weapon).
    int32_t OwnersOpposingTeam() const;
    // The level position (x, y) on the screen; false without a level.
    bool ToScreen(float x, float y, float& sx, float& sy) const;
    // The first frame of a class sprite, null when it is not loaded.
    static CSprite* FirstFrame(const CMVSprite& sprite);

    // Additive blending (source alpha, one) for its lifetime, then the normal blending
    // (source alpha, inverse source alpha) again.
    class AdditiveBlend
    {
    public:
        AdditiveBlend();
        ~AdditiveBlend();
        AdditiveBlend(const AdditiveBlend&) = delete;
        AdditiveBlend& operator=(const AdditiveBlend&) = delete;
    };

private:
    std::unique_ptr<CMVNAudioSource> m_pSource;
};
