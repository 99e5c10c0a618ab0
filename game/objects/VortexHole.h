#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CGameFile;
class CMVNAudioSource;

// The level's exit: a vortex swirls above it until the hatch comes within 40 pixels,
// carried or lying free. Then the hole closes: the hatch is taken off the chain and
// consumed, the hole sounds, the HUD announces the completion, the vortex fades out over
// 3000 ms and then the level is completed, once. Indestructible and neutral; the ship
// bumping into it is only pushed back.
//
// The position is the top centre of its 128 x 20 box. Level-file record after the
// common one: u8 closed (any value but 0 is closed). A hole read as closed completes the
// level 3000 ms after the level starts. Main thread only.
class CVortexHole : public CWorldObject, public CClassResourceLoaders<CVortexHole>
{
public:
    static constexpr float kClosingMs = 3000.0f;
    static constexpr float kClosingDistance = 40.0f;
    static constexpr int32_t kHalfWidth = 64;
    static constexpr int32_t kHeight = 20;
    static constexpr const char* kCompletedMessage = " Level Completed! ";

    CVortexHole() = default;
    ~CVortexHole() override;

    // The hole's animation from its start, the vortex upright, the closing countdown full;
    // makes its sound source.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Reset() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;
    void Draw() override;
    // Whether the box (borders included) holds (x, y) or, with out given, the first of
    // the four points r away from it on the axes (each written to out before it is
    // tried). Refuses nobody.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    bool IsClosed() const { return m_closed != 0; }

    static CClassResources& Resources();

    CSpriteAnimation m_animation;
    CMVNAudioSource* m_pClosingSound = nullptr; // owned
    float m_vortexAngle = 0.0f;                 // radians
    uint8_t m_closed = 0;
    float m_closingCountdown = kClosingMs; // ms; runs once closed

private:
    // Takes the level's hatch if it is close enough.
    void CloseOnHatch();
};
