#pragma once

#include "game/objects/WorldObject.h"

#include <array>
#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// Where a hummer's head is in its cycle (the state word of its record).
enum class HummerState : int32_t
{
    Waiting = 0,  // up
    Striking = 1, // dropping
    Holding = 2,  // resting down
    Lifting = 3,
};

// What tells one world's hummer from another's: its class-wide resources (sprite 0 the
// head, sound 0 the impact), how far its head drops, and the head's size.
struct SHummerLook
{
    CClassResources& (*resources)();
    float dropLength;
    int32_t headWidth;
    int32_t headHeight;
};

// A crushing hammer head that drops, rests, lifts and waits, over and over, raising dust
// and shaking the screen where it lands in view. Indestructible and neutral: the ship
// bumps against the head, and a dropping head costs it all its health. A bound trigger
// stops it (it finishes a drop or a lift and stays) and starts it again. The head hangs
// above the position, its bottom edge on it when fully down. Its record appends the
// stopped flag, the state, the drop, the drop length, both paces, the hold and wait
// times and the countdown. Main thread only.
class CHummer : public CWorldObject
{
public:
    static constexpr float kStrikePace = 5.0f; // ms per pixel
    static constexpr float kLiftPace = 30.0f;
    static constexpr int32_t kHoldMs = 1500;
    static constexpr int32_t kWaitMs = 3000;
    static constexpr size_t kDustPuffs = 15;
    static constexpr int32_t kDustMs = 2000;
    static constexpr float kImpactShake = 20.0f; // pixels down

    ~CHummer() override;

    // OnAction, then true.
    bool DoAction() override;
    // What a bound trigger does to it: Toggle.
    virtual void OnAction();
    // Stopped becomes running and running stopped.
    void Toggle();
    // The binding and its impact sound where it stands.
    void Init() override;
    // The cycle's defaults again (resting down, about to lift), with the base reset.
    void Reset() override;
    void Update() override;
    void Draw() override;
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    bool Save(CGameFile* file) override;
    // Fails on a state outside the four or a value that is no finite number.
    bool Load(CGameFile* file) override;

    int32_t GetHeadWidth() const { return m_look.headWidth; }
    int32_t GetHeadHeight() const { return m_look.headHeight; }
    HummerState GetState() const { return static_cast<HummerState>(m_state); }
    bool IsStopped() const { return m_stopped != 0; }

    int32_t m_stopped = 0;
    int32_t m_state = static_cast<int32_t>(HummerState::Holding);
    float m_drop = 0.0f; // pixels the head has come down; the drop length is fully down
    float m_dropLength = 0.0f;
    float m_strikePace = kStrikePace;
    float m_liftPace = kLiftPace;
    int32_t m_holdMs = kHoldMs;
    int32_t m_waitMs = kWaitMs;
    std::array<Vec2, kDustPuffs> m_dust{};     // where the puffs of the last impact are
    int32_t m_dustTimer = 0;                   // ms the dust still shows
    int32_t m_countdown = 0;                   // ms left in Waiting or Holding
    CMVNAudioSource* m_pImpactSound = nullptr; // owned

protected:
    explicit CHummer(const SHummerLook& look);

private:
    void Impact();

    const SHummerLook& m_look;
};
