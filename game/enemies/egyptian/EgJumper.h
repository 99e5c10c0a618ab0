#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// What a jumper is doing; the phases run in this order and start again.
enum JumperState : int32_t
{
    kJumperBobbing = 0,           // three bobs on the ground before a leap
    kJumperLeaping = 1,           // straight up and down again, firing slowly
    kJumperBobbingBeforeFlip = 2, // three bobs before a flip
    kJumperFlipping = 3,          // a sideways somersault, firing fast
};

// Type 16: a ground creature that bobs three times and leaps straight up, bobs three
// times more and somersaults 100 pixels to one side, firing its laser turret all the
// while it is in the air, and so on, flipping to the left and back again. It always
// lands back on its home height and angle. A new jumper starts at a random point of its
// first bobbing, so that jumpers placed together do not move in step.
//
// Record after the common one: state (i32), frame (f32), bob count (i32), rising (u8),
// flip left (u8), home angle, home x, home y, vx, vy (f32). A record whose state is not a
// phase, or whose numbers are not all finite, fails the load; a frame or bob count out of
// its range is brought into it.
class CEgJumper : public CGroundEnemy
{
public:
    static constexpr int32_t kRadius = 15;
    static constexpr int32_t kPower = 22;
    static constexpr int32_t kBobs = 3;
    static constexpr float kTopFrame = 29.0f;
    static constexpr float kCrouchFrame = 20.0f;
    static constexpr float kLeapSpeed = -5.0f;
    static constexpr float kLeapCoolDown = 400.0f;
    static constexpr float kFlipCoolDown = 40.0f;

    CEgJumper();

    // The base binding, the laser turret mounted; a jumper with no home yet takes its
    // place and angle as home.
    void Init() override;
    int32_t GetType() override;
    // The full health, the first bobbing at a random bob and frame, home here.
    void Reset() override;
    void Update() override;
    // Its crouch-and-leap picture, then the gun's shots.
    void Draw() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    // "Eg_Jumper", 30 pictures from standing through crouching to leaping.
    static CClassResources& Resources();

    float m_frame = 0.0f;
    int32_t m_state = kJumperBobbing;
    int32_t m_bobs = 0;
    bool m_rising = true;
    bool m_flipRight = false; // the side of the next flip: false flips to the left
    float m_homeX = 0.0f;
    float m_homeY = 0.0f;
    float m_velocityX = 0.0f; // pixels per 10 ms
    float m_velocityY = 0.0f;
    float m_homeAngle = 0.0f;

private:
    void Bob(double dt);
    void Fly(double dt);
    void TakeOff();
};
