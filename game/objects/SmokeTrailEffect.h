#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/SmokeTrail.h"

#include <cstdint>
#include <memory>

class IObjectLevel;

// One puff of a trail: position (level pixels), age (ms), size (both axes equal),
// rotation (radians).
struct SSmokePuff
{
    float x = 0.0f;
    float y = 0.0f;
    uint32_t age = 0;
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    uint8_t alive = 0;
    float rotation = 0.0f;
};

// A trail of puffs emitted behind a moving object: owned by that object (by pointer, or
// embedded as debris does), then, once the owner ends, by the level's leftovers holder,
// which stops it and deletes it when its last puff has gone. The puffs are a fixed pool
// allocated by Setup: a full pool drops a new puff silently. At particle detail 0 the
// trail neither moves, emits nor draws. Drawn with its mode's colour blend through the
// class-wide sprite "smoke", seen through its level's camera; without a level it draws
// nothing. Main thread only.
class CSmokeTrail : public ISmokeTrail, public CClassResourceLoaders<CSmokeTrail>
{
public:
    // No level, active, 15 puffs of 500 ms every 2.0 in mode 1, sizes (0.4, 0.3, 2.0,
    // 255) and the colour (255, 233, 131) without colour phase.
    CSmokeTrail();
    ~CSmokeTrail() override;
    CSmokeTrail(const CSmokeTrail&) = delete;
    CSmokeTrail& operator=(const CSmokeTrail&) = delete;

    // Frees the old puffs and makes puffCount dead ones (none for a count below 1). The
    // interval is stretched x4 at particle detail 2 and x8 at detail 1; mode 0
    // darkens, 1 colours, 2 glows (anything else is treated as 1).
    void Setup(int32_t puffCount, uint32_t lifeMs, float interval, int32_t mode, bool spin,
               bool rise) override;
    // spread and base: a new puff's size is base plus up to spread; growth in size units
    // a second; maxBrightness: the grey a puff turns to over its colour phase.
    void SetSize(float spread, float base, float growth, uint8_t maxBrightness);
    void SetColour(uint32_t colour, uint32_t phaseMs) override;
    void SetLevel(IObjectLevel* level) { m_pLevel = level; }

    // By the application's frame time.
    void Update(float x, float y) override;
    void Update(float x, float y, double frameTimeMs);
    void Draw() override;
    bool IsEmpty() const override;
    void Stop() override { m_active = 0; }
    bool IsActive() const { return m_active != 0; }

    // "smoke" (a copy of its own).
    static CClassResources& Resources();

    const SSmokePuff* GetPuffs() const { return m_puffs.get(); }
    int32_t GetPuffCount() const { return m_puffCount; }
    float GetInterval() const { return m_spawnInterval; }
    int32_t GetBlendValue() const { return m_blendValue; }

private:
    uint32_t PuffColour(const SSmokePuff& puff) const;

    std::unique_ptr<SSmokePuff[]> m_puffs;
    IObjectLevel* m_pLevel = nullptr;
    int32_t m_blendValue = 4;
    int32_t m_mode = 1;
    uint8_t m_maxBrightness = 255;
    uint8_t m_rise = 0;
    uint8_t m_spin = 0;
    float m_sizeSpread = 0.0f;
    float m_baseSize = 0.0f;
    float m_growth = 0.0f;
    float m_spawnCountdown = 0.0f;
    float m_spawnInterval = 0.0f;
    uint8_t m_active = 1;
    int32_t m_puffCount = 0;
    uint32_t m_puffLife = 0;
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint32_t m_colourPhase = 0;
    uint32_t m_colour = 0;
};
