#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/walkers/PathFollower.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 45: a small, quick missile boat of the caves, its body a running animation turned
// to its heading. Patrols, chases and fires missile pods as a path follower.
class CUnScanner : public CPathFollower, public CClassResourceLoaders<CUnScanner>
{
public:
    static constexpr int32_t kPower = 33;
    static constexpr float kMountX = 0.0f;
    static constexpr float kMountY = 42.0f;

    CUnScanner();

    int32_t GetType() override;
    // The path follower's start, its missile pods and its body animation from the start.
    void Init() override;
    void Reset() override;
    void Update() override;
    void Draw() override;

    // "Un_Scanner".
    static CClassResources& Resources();

    CSpriteAnimation m_body;
};
