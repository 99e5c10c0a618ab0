/*
 * Runs one engine flame in two steps: Update spawns at most one smoke puff a call and then ages,
 * grows and moves the living ones, and Draw paints flame, puffs and glow. Puffs keep level
 * positions, so they stay behind as the ship flies on, while flame and glow follow the screen
 * position handed to Draw. m_intensity gates the spawning and sets the alpha of flame and glow;
 * puffs fade by their own age. Setup has to supply the owner before a puff can appear.
 */
#include "game/player/ShipFlameEmitter.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/player/PlayerShip.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kBrightBlue = 0x1757CF; // RGB (23, 87, 207)
constexpr uint32_t kDeepBlue = 0x0E316A;   // RGB (14, 49, 106)

uint32_t White(int32_t alpha)
{
    // Without the clamp, a value above 255 would lose its high bits in the shift: 300 would come
    // out as alpha 44.
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu;
}
} // namespace

// The detail is read once here for the interval, but afresh in each Update and Draw, so a later
// change of setting can switch the puffs off yet not alter their rate.
CShipFlameEmitter::CShipFlameEmitter()
{
    // Fewer puffs at lower particle detail keep the cost down.
    if (g_particleDetail == 2)
        m_spawnInterval = 80.0f;
    else if (g_particleDetail == 1)
        m_spawnInterval = 160.0f;
}

void CShipFlameEmitter::Setup(CPlayerShip* owner, float mountX, float mountY, float angleOffset)
{
    m_pOwner = owner;
    m_mountX = mountX;
    m_mountY = mountY;
    m_angleOffset = angleOffset;
}

void CShipFlameEmitter::Update()
{
    Update(FrameClock().FrameTimeMs());
}

void CShipFlameEmitter::Update(double frameTimeMs)
{
    // Comes before the early return, so the floor holds with particles switched off too.
    if (m_intensity < 0)
        m_intensity = 0;
    if (g_particleDetail == 0 || m_pOwner == nullptr)
        return;
    const auto dt = static_cast<float>(frameTimeMs);
    // The countdown restarts from the full interval and drops any overshoot. At 20 ms and 16 ms
    // frames it runs 20, 4, -12, so a puff appears every second frame, 32 ms apart.
    if (m_intensity > 0 && m_spawnCountdown <= 0.0f)
    {
        m_spawnCountdown = m_spawnInterval;
        const float a = m_pOwner->m_angle + m_angleOffset;
        const float s = std::sin(a);
        const float c = std::cos(a);
        // With no free slot the puff is dropped, and the next try still waits a full interval.
        SParticle* free = std::find_if(std::begin(m_particles), std::end(m_particles),
                                       [](const SParticle& p) { return p.alive == 0; });
        if (free != std::end(m_particles))
        {
            SParticle& p = *free;
            // The mount offset is turned by the flame's angle. At angle 0 a mount of (16, 20) puts
            // the puff exactly on the ship's position.
            p.x = m_pOwner->m_x - s * (m_mountY - 20.0f) - c * (m_mountX - 16.0f);
            p.y = m_pOwner->m_y - c * (m_mountY - 20.0f) + s * (m_mountX - 16.0f);
            p.age = 0;
            p.alive = 1;
            p.scaleX = static_cast<float>((GameRandUnit() + 1.0) * 0.2);
            p.scaleY = p.scaleX;
            const auto r = static_cast<float>(GameRandUnit() - 0.5);
            // The unit heading (-s, -c) plus r times its perpendicular (-c, s), which fans the
            // puffs out sideways.
            p.velocityX = -s - r * c;
            p.velocityY = r * s - c;
            p.colour = (GameRand() & 1) != 0 ? kBrightBlue : kDeepBlue;
            p.rotation = static_cast<float>(GameRandUnit() * 6.2831855);
        }
    }
    for (SParticle& p : m_particles)
    {
        if (p.alive == 0)
            continue;
        p.age = effects::AddMs(p.age, frameTimeMs);
        // Scale grows by 3 a second, about 0.75 over a 250 ms life; in that time the heading part
        // of the velocity carries a puff about 19 pixels.
        p.scaleX += dt * 0.001f * 3.0f;
        p.scaleY += dt * 0.001f * 3.0f;
        p.x += dt * 0.001f * p.velocityX * 75.0f;
        p.y += dt * 0.001f * p.velocityY * 75.0f;
        if (p.age > kParticleLifeMs)
            p.alive = 0;
    }
    // Counts down without thrust too, so after a pause the first puff comes at once.
    if (m_spawnCountdown > 0.0f)
        m_spawnCountdown -= dt;
}

void CShipFlameEmitter::Draw(int32_t sx, int32_t sy, float shipAngle)
{
    const float a = shipAngle + m_angleOffset;
    const float s = std::sin(a);
    const float c = std::cos(a);
    SetBlendMode(BlendMode::Additive);
    if (CSprite* flame = CPlayerShip::FlameFrame())
        flame->DrawRotated(TruncateToInt(static_cast<float>(sx) - s * m_mountY - c * m_mountX),
                           TruncateToInt(static_cast<float>(sy) - c * m_mountY + s * m_mountX), 0, 0, a,
                           White(m_intensity));
    CSprite* smoke = CPlayerShip::SmokeFrame();
    if (g_particleDetail != 0 && smoke != nullptr && m_pOwner != nullptr && m_pOwner->m_pLevel != nullptr)
    {
        const int32_t cameraX = m_pOwner->m_pLevel->GetCameraX();
        const int32_t cameraY = m_pOwner->m_pLevel->GetCameraY();
        for (const SParticle& p : m_particles)
        {
            if (p.alive == 0)
                continue;
            // Fades linearly to 0 at 250 ms: age 125 gives 127. The 250 here has to follow
            // kParticleLifeMs.
            const int32_t alpha = std::clamp((250 - static_cast<int32_t>(p.age)) * 255 / 250, 0, 255);
            const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | p.colour;
            const int32_t px = effects::ToScreen(p.x, cameraX);
            const int32_t py = effects::ToScreen(p.y, cameraY);
            // Each pass adds its light, so two passes go beyond what one can give at full alpha.
            for (int i = 0; i < 2; ++i)
                smoke->DrawOffsetTransformed(px, py, p.rotation, p.scaleX, p.scaleY, colour);
        }
    }
    if (CSprite* glow = CPlayerShip::GlowFrame())
        glow->DrawOffsetTransformed(
            TruncateToInt(static_cast<float>(sx) - s * (m_mountY + 16.0f) - c * (m_mountX + 16.0f)),
            TruncateToInt(static_cast<float>(sy) - c * (m_mountY + 16.0f) + s * (m_mountX + 16.0f)), a, 2.0f,
            2.0f, White(m_intensity));
    SetBlendMode(BlendMode::Normal);
}

// Leaves intensity and countdown alone, so new puffs may follow on the next Update.
void CShipFlameEmitter::Clear()
{
    for (SParticle& p : m_particles)
        p.alive = 0;
}

int32_t CShipFlameEmitter::CountAlive() const
{
    return static_cast<int32_t>(std::count_if(std::begin(m_particles), std::end(m_particles),
                                              [](const SParticle& p) { return p.alive != 0; }));
}
