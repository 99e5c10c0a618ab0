#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/walkers/GroundEnemy.h"

#include <cstddef>
#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// What a flamer is doing; the cycle runs in this order and starts again.
enum FlamerState : int32_t
{
    kFlamerIgniting = 0, // the flame size grows to full
    kFlamerBurning = 1,  // the flame burns for its time
    kFlamerFading = 2,   // the flame size falls back to nothing
    kFlamerResting = 3,  // cold for its time
};

// How one world's flamer looks and burns: its class-wide resources, which of them are
// the body, the flame and the fire sound, and how the flame is drawn and harms.
struct SFlamerLook
{
    CClassResources& (*resources)();
    size_t bodySprite;
    size_t flameSprite;
    size_t fireSound;
    // Body pictures chosen by the flame size (its whole part, from the first); 1 for a
    // body that never changes.
    int32_t bodyFrames;
    // Pixels ahead of the centre where the flame picture is placed.
    float flameReach;
    float flameScaleAcross;
    float flameScaleAlong;
    uint32_t flameColour; // 0xAARRGGBB
    // Whether the flame animation also runs on every update, not only while burning (it
    // then plays at double speed while burning).
    bool flameRunsAlways;
    // The flame harms only while its animation's frame number is below this.
    int32_t harmfulFrames;
};

// The flamers of every world: a fixed enemy that keeps cycling a burst of flame along its
// heading, igniting for 500 ms, burning for 1866 ms, fading for 500 ms and resting for
// 2500 ms, after a start delay the level may set so that neighbours burn out of step. A
// burning flame kills the player's ship: whatever of the ship's points touches the flame
// box takes damage equal to the ship's whole health. The flame box reaches from 20 to
// 194 pixels ahead, 50 wide, and grows to its full length over the flame's first 16
// frames.
//
// Record after the common one: start delay (f32 ms), flame size (f32, 0-5), state (i32),
// timer (f32 ms). A record whose state lies outside the cycle, or whose numbers are not
// all finite, fails the load; a size outside 0-5 is brought into it.
// A world's flamer supplies GetType, its look and its class-wide resources. Main thread
// only.
class CFlamer : public CGroundEnemy
{
public:
    static constexpr int32_t kRadius = 32;
    static constexpr float kFullSize = 5.0f;
    static constexpr double kSizePerMs = 0.001 * 10.0;
    static constexpr float kBurnMs = 1866.0f;
    static constexpr float kRestMs = 2500.0f;
    static constexpr int32_t kFlameGrowthFrames = 16;
    static constexpr CObjectRect kFullFlame{-25, -194, 25, -20};
    static constexpr float kFlameForce = 0.1f;

    explicit CFlamer(const SFlamerLook& look);
    ~CFlamer() override;

    // The base binding, the flame box's axes for the angle, and the fire sound at the
    // flamer.
    void Init() override;
    // The full health, Igniting from no flame.
    void Reset() override;
    void Update() override;
    // The flame while burning, added twice, then the body.
    void Draw() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    // The flame box in the flamer's frame for the flame animation's frame; empty (top
    // above bottom) for the first two frames.
    static CObjectRect FlameBox(int32_t frame);
    // Whether the flame of the current frame would burn the level point (px, py).
    bool IsInFlame(float px, float py) const;
    // The flame animation's frame number.
    int32_t FlameFrame() const;
    const CSpriteAnimation& GetFlameAnimation() const { return m_flame; }
    CMVNAudioSource* GetFireSound() const { return m_pFireSound; }

    float m_startDelay = 0.0f; // ms
    float m_size = 0.0f;
    int32_t m_state = kFlamerIgniting;
    float m_timer = 0.0f; // ms
    // Cosine and sine of -(angle + pi): they turn level offsets into the flamer's frame.
    float m_boxCos = 1.0f;
    float m_boxSin = 0.0f;

private:
    void Step(double dt);
    void Scorch();

    const SFlamerLook& m_look;
    CSpriteAnimation m_flame;
    CMVNAudioSource* m_pFireSound = nullptr; // owned
};
