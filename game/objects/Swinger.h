#pragma once

#include "game/objects/WorldObject.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// What tells one world's swinger from another's: its class-wide resources (sprite 0
// holds the chain and the blade, sounds 0 and 1 are the swing and the creak), where the
// chain and the blade lie in the sprite's first frame, and the length of its arm.
struct SSwingerLook
{
    CClassResources& (*resources)();
    platform::RectI chain;
    platform::RectI blade;
    float armLength;
};

// A heavy blade on two chains that swings like a pendulum below its pivot (the
// position), a quarter turn either side. Indestructible and neutral: the ship bumps
// against the blade, and its leading edge costs the ship all its health. Its record
// appends the swing angle and the swing pace; a loaded swinger starts its swing from
// the start of the phase. Main thread only.
class CSwinger : public CWorldObject
{
public:
    static constexpr float kDefaultPace = 1500.0f;  // ms per radian of phase
    static constexpr float kAmplitude = 0.7853981f; // radians either side
    static constexpr float kCreakDelayMs = 1000.0f; // after the swing sound
    // The blade, from the point the arm ends in.
    static constexpr int32_t kBladeLeft = -119;
    static constexpr int32_t kBladeRight = 131;
    static constexpr int32_t kBladeHeight = 56;
    // Where the leading edge ends, from the same point, when swinging left and right.
    static constexpr int32_t kLeftEdgeEnd = -96;
    static constexpr int32_t kRightEdgeStart = 108;

    ~CSwinger() override;

    // OnAction, then true.
    bool DoAction() override;
    // What a bound trigger does to it: nothing.
    virtual void OnAction();
    // The binding and its two sounds (placed by the first update).
    void Init() override;
    // The swing's defaults again, with the base reset.
    void Reset() override;
    void Update() override;
    void Draw() override;
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    bool Save(CGameFile* file) override;
    // Fails on an angle or a pace that is no finite number.
    bool Load(CGameFile* file) override;

    CMVNAudioSource* m_pSwingSound = nullptr; // owned
    CMVNAudioSource* m_pCreakSound = nullptr; // owned
    float m_phase = 0.0f;                     // radians; not stored
    float m_swingPace = kDefaultPace;
    float m_armLength = 0.0f;
    float m_creakCountdown = 0.0f; // ms
    float m_swingAngle = 0.0f;     // radians, 0 hanging straight down
    uint8_t m_movingLeft = 0;      // 1 when the angle did not grow in the last update
    float m_bladeX = 0.0f;         // the arm's end from the pivot
    float m_bladeY = 0.0f;

protected:
    explicit CSwinger(const SSwingerLook& look);

private:
    const SSwingerLook& m_look;
};
