#pragma once

#include <cstdint>

class CPlayerShip;

// One engine flame of the player's ship: the flame sprite and its glow, drawn as
// bright as the intensity the controls raise, and a fixed pool of blue smoke
// particles puffed out behind the mount point. The ship embeds three (the main flame
// and two reverse flames) and drives them from its Update and Draw; no allocation per
// frame. Times are the frame clock's milliseconds, positions level pixels. Main thread
// only.
class CShipFlameEmitter
{
public:
    static constexpr int32_t kParticleCount = 40;
    static constexpr uint32_t kParticleLifeMs = 250;
    static constexpr int32_t kMaxIntensity = 255;

    struct SParticle
    {
        float x = 0.0f; // level pixels
        float y = 0.0f;
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        float rotation = 0.0f;
        uint32_t colour = 0; // 0xRRGGBB, no alpha
        uint32_t age = 0;    // ms
        float scaleX = 0.0f;
        float scaleY = 0.0f;
        uint8_t alive = 0;
    };

    // The spawn interval follows the particle detail setting: 20 ms at full detail,
    // 80 at detail 2, 160 at detail 1.
    CShipFlameEmitter();

    // owner (not owned) carries the flame at (mountX, mountY) of its sprite frame,
    // pointing along the ship's angle plus angleOffset (radians).
    void Setup(CPlayerShip* owner, float mountX, float mountY, float angleOffset);
    // Spawns, ages and moves the particles by the frame clock's time (or frameTimeMs);
    // at particle detail 0 only clamps a negative intensity.
    void Update();
    void Update(double frameTimeMs);
    // The flame, its particles (unless the particle detail is 0) and its glow at screen
    // position (sx, sy) of the ship, with additive blending, restored to normal alpha
    // blending afterwards.
    void Draw(int32_t sx, int32_t sy, float shipAngle);
    // Kills every particle.
    void Clear();

    const SParticle* GetParticles() const { return m_particles; }
    int32_t CountAlive() const;

    int32_t m_intensity = 0;       // 0..255, raised by the controls, faded by the ship
    float m_spawnCountdown = 0.0f; // ms
    float m_spawnInterval = 20.0f; // ms
    float m_mountX = 0.0f;
    float m_mountY = 0.0f;
    float m_angleOffset = 0.0f;

private:
    SParticle m_particles[kParticleCount];
    CPlayerShip* m_pOwner = nullptr;
};
