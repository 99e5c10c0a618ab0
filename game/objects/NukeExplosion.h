#pragma once

#include "game/objects/NukeBlast.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// The blast of a nuke: for 2400 ms after its start delay a growing white glow
// ("NukeGlow") and a green shock wave ("ArmageddonWave"), both along keyframe tracks
// and drawn added onto the scene, with "MEDEXPL.WAV" at a random pitch. An effect of
// list 2 and the neutral team dealing no damage; asks the level to remove it when
// done. Main thread only.
class CNukeExplosion : public CWorldObject
{
public:
    static constexpr float kLifeMs = 2400.0f;

    CNukeExplosion();
    ~CNukeExplosion() override;

    // Life 2400 ms; the sound source at the position, played at once unless a delay is
    // set. Draws one random value (the pitch).
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Draw() override;

    // ms before the blast starts (0: at once); stops a sound that Init already started.
    void SetDelay(int32_t ms);
    int32_t GetDelay() const { return m_delay; }
    float GetLife() const { return m_life; }
    CMVNAudioSource* GetSound() const { return m_pSound; }

    // "NukeGlow", "ArmageddonWave" (a copy of its own) and the sound.
    static CClassResources& Resources();

private:
    CMVNAudioSource* m_pSound = nullptr; // owned
    CNukeBlast m_blast;
    int32_t m_delay = 0; // ms
    float m_life = 0.0f; // ms
};
