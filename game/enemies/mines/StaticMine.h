#pragma once

#include "game/enemies/mines/LevelMine.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 9: a drifting mine that blows up when touched or shot. Its end lights the fuse of
// every unlit Static Mine within 88 pixels, each of which goes off 500 ms later and
// lights its own neighbours, so a field goes up in a chain. A touch costs the ship 100.
class CStaticMine : public CLevelMine, public CClassResourceLoaders<CStaticMine>
{
public:
    static constexpr int32_t kTouchDamage = 100;
    static constexpr float kFuseMs = 500.0f;
    // The chain reaches mines whose squared distance is below this many radii squared.
    static constexpr int32_t kChainReach = 16;

    // The animation and the drift phase (one random value).
    void Init() override;
    int32_t GetType() override;
    // Unlit as well.
    void Reset() override;
    void Update() override;
    // The shake, then the chain.
    void OnDestroyed() override;
    void Draw() override;

    bool IsLit() const { return m_fuse != 0.0f; }

    static CClassResources& Resources();

    float m_fuse = 0.0f; // ms burnt; 0 unlit

protected:
    void OnTouchedByShip(CWorldObject& ship) override;

private:
    void LightNeighbours();
};
