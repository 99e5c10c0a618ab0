/*
 * Emits, ages and draws a pool of smoke puffs that Setup allocates. Update revives at most one
 * dead slot per call when the spawn countdown has run out, then ages and grows the living ones,
 * turning and lifting them if asked; Draw blends them with the colour PuffColour derives from
 * their age. Stop only ends the emission, so the puffs fade on with further Update calls until
 * IsEmpty is true.
 */
#include "game/objects/SmokeTrailEffect.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "platform/render/RenderTypes.h"

namespace
{
constexpr const char* kSprites[] = {effectnames::kTrailSprite};
constexpr double kTwoPi = 6.2831855;
constexpr double kSpinPerSecond = 0.15;
constexpr double kRisePerSecond = 100.0;
constexpr double kCountdownPerSecond = 50.0;
} // namespace

CSmokeTrail::CSmokeTrail()
{
    Setup(15, 500, 2.0f, 1, false, false);
    SetSize(0.4f, 0.3f, 2.0f, 255);
    SetColour(0x00FFE983u, 0);
    m_spawnCountdown = 0.0f;
}

CSmokeTrail::~CSmokeTrail() = default;

// Replaces the pool and its timing but leaves the sizes, the colour, the countdown and the active
// flag alone, so a stopped trail stays stopped.
void CSmokeTrail::Setup(int32_t puffCount, uint32_t lifeMs, float interval, int32_t mode, bool spin,
                        bool rise)
{
    m_puffs.reset();
    m_puffCount = puffCount > 0 ? puffCount : 0;
    m_puffs = std::make_unique<SSmokePuff[]>(static_cast<size_t>(m_puffCount));
    m_puffLife = lifeMs;
    // The detail is built into the interval here, so a later change between 1 and 2 needs another
    // Setup to show. An interval of 2.0 is 40 ms at 50 units a second, 160 ms at detail 2 and 320
    // ms at detail 1.
    if (g_particleDetail == 2)
        interval *= 4.0f;
    else if (g_particleDetail == 1)
        interval *= 8.0f;
    m_spawnInterval = interval;
    m_mode = mode;
    // Only GetBlendValue reports this; Draw chooses its factors from m_mode.
    m_blendValue = mode == 0 ? 1 : mode == 2 ? 2 : 4;
    m_spin = spin ? 1 : 0;
    m_rise = rise ? 1 : 0;
}

void CSmokeTrail::SetSize(float spread, float base, float growth, uint8_t maxBrightness)
{
    m_sizeSpread = spread;
    m_baseSize = base;
    m_growth = growth;
    m_maxBrightness = maxBrightness;
}

void CSmokeTrail::SetColour(uint32_t colour, uint32_t phaseMs)
{
    m_colour = colour;
    m_red = static_cast<uint8_t>(colour >> 16);
    m_green = static_cast<uint8_t>(colour >> 8);
    m_blue = static_cast<uint8_t>(colour);
    m_colourPhase = phaseMs;
}

void CSmokeTrail::Update(float x, float y)
{
    Update(x, y, effects::FrameTimeMs());
}

void CSmokeTrail::Update(float x, float y, double frameTimeMs)
{
    if (g_particleDetail == 0)
        return;
    const double dt = frameTimeMs;
    if (m_spawnCountdown <= 0.0f && m_active != 0)
    {
        // Reloaded even when no slot is free, so a dropped puff costs a whole interval.
        m_spawnCountdown = m_spawnInterval;
        for (int32_t i = 0; i < m_puffCount; ++i)
        {
            SSmokePuff& puff = m_puffs[static_cast<size_t>(i)];
            if (puff.alive != 0)
                continue;
            puff.alive = 1;
            puff.x = x;
            puff.y = y;
            puff.age = 0;
            puff.sizeX = static_cast<float>(GameRandUnit() * m_sizeSpread + m_baseSize);
            puff.sizeY = puff.sizeX;
            puff.rotation = static_cast<float>(GameRandUnit() * kTwoPi);
            break;
        }
    }
    for (int32_t i = 0; i < m_puffCount; ++i)
    {
        SSmokePuff& puff = m_puffs[static_cast<size_t>(i)];
        if (puff.alive == 0)
            continue;
        puff.age = effects::AddMs(puff.age, dt);
        puff.sizeX = static_cast<float>(puff.sizeX + dt * 0.001 * m_growth);
        puff.sizeY = static_cast<float>(puff.sizeY + dt * 0.001 * m_growth);
        if (m_spin != 0)
            puff.rotation = static_cast<float>(puff.rotation + dt * 0.001 * kSpinPerSecond);
        if (m_rise != 0)
            puff.y = static_cast<float>(puff.y - dt * 0.001 * kRisePerSecond);
        if (puff.age > m_puffLife)
            puff.alive = 0;
    }
    // Time below zero is not carried over: with 16 ms frames 2.0 falls by 0.8 to 1.2, 0.4 and
    // -0.4, so a puff comes every third frame.
    if (m_spawnCountdown > 0.0f && m_active != 0)
        m_spawnCountdown = static_cast<float>(m_spawnCountdown - dt * 0.001 * kCountdownPerSecond);
}

// Works in two stages: during the colour phase the channels move from the set colour to the grey
// m_maxBrightness, then the grey fades with the share of life left. A phase of 0 skips the first
// stage, and with it a division by zero.
uint32_t CSmokeTrail::PuffColour(const SSmokePuff& puff) const
{
    const uint32_t m = m_maxBrightness;
    if (puff.age < m_colourPhase)
    {
        const double t = static_cast<double>(puff.age) / m_colourPhase;
        const auto mix = [&](uint8_t channel)
        { return static_cast<uint32_t>(TruncateToInt(channel * (1.0 - t) + m * t)) & 0xFFu; };
        return (m << 24) | (mix(m_red) << 16) | (mix(m_green) << 8) | mix(m_blue);
    }
    const uint32_t left = puff.age < m_puffLife ? m_puffLife - puff.age : 0;
    // The 64-bit product keeps long lives from overflowing; at age 250 of 500, 250 * 255 / 500 =
    // 127.
    const uint32_t v =
        m_puffLife != 0 ? static_cast<uint32_t>(static_cast<uint64_t>(left) * m / m_puffLife) & 0xFFu : 0u;
    return (1u << 24) | (v << 16) | (v << 8) | v;
}

void CSmokeTrail::Draw()
{
    if (g_particleDetail == 0 || m_pLevel == nullptr)
        return;
    CSprite* frame = Resources().Sprite(0).GetFrame(0);
    if (frame == nullptr)
        return;
    // With each of these pairs a black source leaves the background unchanged, which lets a puff
    // fade through brightness alone.
    switch (m_mode)
    {
    case 0:
        SetBlendFactors(platform::blend::Zero, platform::blend::InvSrcColor);
        break;
    case 2:
        SetBlendFactors(platform::blend::SrcColor, platform::blend::One);
        break;
    default:
        SetBlendFactors(platform::blend::SrcColor, platform::blend::InvSrcColor);
        break;
    }
    const int32_t cameraX = m_pLevel->GetCameraX();
    const int32_t cameraY = m_pLevel->GetCameraY();
    for (int32_t i = 0; i < m_puffCount; ++i)
    {
        const SSmokePuff& puff = m_puffs[static_cast<size_t>(i)];
        if (puff.alive == 0)
            continue;
        frame->DrawOffsetTransformed(effects::ToScreen(puff.x, cameraX), effects::ToScreen(puff.y, cameraY),
                                     puff.rotation, puff.sizeX, puff.sizeY, PuffColour(puff));
    }
    SetBlendMode(BlendMode::Normal);
}

bool CSmokeTrail::IsEmpty() const
{
    for (int32_t i = 0; i < m_puffCount; ++i)
        if (m_puffs[static_cast<size_t>(i)].alive != 0)
            return false;
    return true;
}

CClassResources& CSmokeTrail::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}
