#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CMVNAudioSource;
class IPlayerShipLink;

// The lid the player must bring to the level's vortex hole to close it. It falls under
// its own gravity, rests on solid tiles and on objects, and bounces off walls. When the
// living ship comes within the chain's length it hooks onto the ship's tractor chain:
// from then on a taut chain pulls it back towards the ship and drags the ship towards
// it, until the player drops it; a dropped hatch cannot hook on again for 2000 ms.
// Indestructible and neutral; it leaves the level only when the hole consumes it.
//
// The position is the top centre of its 74 x 32 body. Times in ms, velocities in level
// pixels per 30 ms. The ship's carried-hatch pointer always names this hatch while it
// is attached, and never once it is deleted. The level-file record is the common one.
// Main thread only.
class CVortexHatch : public CWorldObject, public CClassResourceLoaders<CVortexHatch>
{
public:
    static constexpr float kChainLength = 83.0f;
    static constexpr float kReattachDelayMs = 2000.0f;
    static constexpr float kGravity = 0.54f;
    static constexpr float kChainPull = 3.0f;
    static constexpr float kShipDrag = 0.04f; // velocity per ms given to the ship by a taut chain
    static constexpr int32_t kHalfWidth = 37;
    static constexpr int32_t kHeight = 32;

    CVortexHatch() = default;
    // Lets go of the ship first when it is still on the chain.
    ~CVortexHatch() override;

    // Does nothing: the hatch leaves without a trace when the hole takes it.
    void OnDestroyed() override;
    // Free, no re-attach delay, at rest; makes its two sound sources.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The body; the chain is the ship's to draw.
    void Draw() override;
    // Never the ship; otherwise whether the body (borders included) holds (x, y) or,
    // with out given, the first of the four points r away from it on the axes (each
    // written to out before it is tried).
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    // Hooks onto the level's ship, unless the re-attach delay still runs.
    void Attach();
    // Lets go of the ship and starts the re-attach delay; it sounds only on landing.
    void Drop();
    // Whether the hatch cannot go into (x, y): a solid tile or a list-0 object not of the
    // player's team other than the hatch.
    bool IsBlocked(float x, float y);

    bool IsAttached() const { return m_attached != 0; }

    static CClassResources& Resources();

    uint8_t m_attached = 0;
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    float m_accelerationX = 0.0f; // recomputed every frame
    float m_accelerationY = 0.0f;
    float m_reattachDelay = 0.0f;              // ms
    CMVNAudioSource* m_pDropSound = nullptr;   // owned
    CMVNAudioSource* m_pAttachSound = nullptr; // owned

private:
    // The level's player ship as the chain reaches it; null without one.
    IPlayerShipLink* Ship() const;
    static void PlayAt(CMVNAudioSource* sound, float x, float y);
};
