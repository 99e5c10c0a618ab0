#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/walkers/PathFollower.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 44: a slow, tough ship that throws fire balls. Its picture is never turned: it
// faces left or right, and turns its whole body round (a there-and-back animation whose
// middle flips the picture) when its heading crosses from one half to the other.
class CUnOrbiter : public CPathFollower, public CClassResourceLoaders<CUnOrbiter>
{
public:
    static constexpr int32_t kPower = 109;
    static constexpr float kCoolDownMs = 2500.0f;
    static constexpr float kMountX = 0.0f;
    static constexpr float kMountY = 14.0f;
    // Facing values: 0 shows the picture as drawn, 1 mirrored across.
    static constexpr uint8_t kFacingAsDrawn = 0;
    static constexpr uint8_t kFacingMirrored = 1;

    CUnOrbiter();

    int32_t GetType() override;
    // The path follower's start, its fire balls and the still picture.
    void Init() override;
    void Reset() override;
    void Update() override;
    void Draw() override;

    // The facing a heading asks for: as drawn strictly between 0 and pi, else mirrored.
    static uint8_t FacingFor(float angle);

    // "Un_OrbiterStill" and "Un_OrbiterTurn"; once loaded, the turn's pictures are
    // followed by the same pictures backwards, so that it turns round and back.
    static CClassResources& Resources();

    CSpriteAnimation m_body;
    uint8_t m_facing = kFacingMirrored;

private:
    bool IsTurning() const;
    void UpdateFacing();
};
