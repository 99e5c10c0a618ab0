#pragma once

#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

class CClassResources;
class CMVSprite;

// A piece of wreckage flung from a destroyed object: it spins, falls, bounces off the
// tiles at half its speed and comes to rest when it lands slowly, trailing smoke from
// its embedded trail, and fades out over the last second of its 10 s life before it
// asks the level to remove it. An effect of list 2 and the neutral team that deals no
// damage. Main thread only.
class CDebris : public CWorldObject
{
public:
    static constexpr int32_t kLifeMs = 10000;

    // Draws one random value: the sprite choice ("Debris1" or "Debris2").
    CDebris();

    // Life 10000 ms; the trail draws through the level's camera.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Draw() override;

    // Tests one bounce experiment from (px, py) against the tiles ahead by (dx, dy):
    // a wall ahead reverses and halves the horizontal speed; floor or ceiling ahead
    // (the floor only while moving up or with the vertical test on) brings a slow
    // piece to rest or reverses and halves the vertical speed. True when the vertical
    // test hit, else whether the horizontal one did.
    bool Bounce(float px, float py, float dx, float dy);

    // "Debris1" and "Debris2".
    static CClassResources& Resources();

    const CSmokeTrail& GetTrail() const { return m_trail; }
    int32_t GetLife() const { return m_life; }

    // Set by the spawner: velocity in motion units (x 200 pixels a second), spin in
    // radians a motion unit.
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    float m_spin = 0.0f;
    int32_t m_spriteChoice = 0;     // 0 "Debris1", 1 "Debris2"
    CMVSprite* m_pSprite = nullptr; // not owned; drawn instead of the choice when set
    uint8_t m_verticalTest = 1;     // tests the floor even when falling

private:
    int32_t m_life = 0; // ms
    CSmokeTrail m_trail;
};
