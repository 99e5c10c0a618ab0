#pragma once

#include "game/objects/WorldObject.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class CBossPart;
class CGameFile;
class CMVSprite;

// One row of a boss's table of items for what it releases (walkers, mines).
struct SBossItemRow
{
    int32_t kind;
    int32_t amount;
};

// The base of the three worlds' bosses: a body with destructible parts (CBossPart) that
// shield it, a home it moves about, asleep until the player's ship first comes within
// its wake range, then running a timed cycle of attack modes while the ship stays in
// range, with the boss bar on the HUD. Its destruction ends the level.
//
// Hits: the parts are asked in their hit order and the first that answers is marked; a
// following Damage goes to the first marked part, or to the body. While the shield holds
// (by default: while any part lives) a probe passes the body, except the player's ship,
// whose touch always reaches it. Main thread only.
class CBossObject : public CWorldObject
{
public:
    static constexpr float kWakeRangeSquared = 250000.0f;
    static constexpr float kDeathShake = 20.0f;
    static constexpr float kDeathFadeMs = 1000.0f;
    static constexpr uint32_t kDeathFadeColour = 0xFFFFFF;
    static constexpr int32_t kDeathExplosions = 10;
    static constexpr float kDeathSpread = 100.0f;
    static constexpr int32_t kDeathDelaySpanMs = 4000;
    static constexpr const char* kCompletedMessage = " Level Completed! ";

    CBossObject() = default;

    // The parts in their order, then the body as the shield rule allows.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    // To the first marked part (true), else the body's damage.
    bool Damage(int32_t amount, Vec2* point, float force) override;
    // The base destruction, a shake, a white flash, ten heavy explosions spread about it
    // over 4 s, " Level Completed! " on the HUD and the level won.
    void OnDestroyed() override;

    const std::vector<CBossPart*>& GetParts() const { return m_parts; }
    bool AnyPartAlive() const;
    // What the boss bar shows: the body's health, and while the body is not at 0 the
    // health of every live part as well.
    int32_t BossBarValue() const;

    float m_homeX = 0.0f;
    float m_homeY = 0.0f;
    float m_homeAngle = 0.0f;
    uint8_t m_dormant = 1; // until the ship first comes within the wake range
    float m_wakeRangeSquared = kWakeRangeSquared;
    int32_t m_mode = 0;       // the attack mode (or state) of the boss's cycle
    float m_modeTimer = 0.0f; // ms in the current mode

protected:
    // The parts in hit order (owned by the boss, which outlives the list).
    void SetParts(std::initializer_list<CBossPart*> parts) { m_parts = parts; }
    // Whether the shield keeps probes other than the ship off the body.
    virtual bool IsShielded() const { return AnyPartAlive(); }
    // The body's own test once the shield lets the probe through: the base circle.
    virtual bool BodyHitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other);
    // The live parts' health the boss bar adds to the body's.
    virtual int32_t PartsHealth() const;

    // Whether the level has a player's ship within the wake range.
    bool ShipInWakeRange() const;
    // The boss bar on the HUD with BossBarValue of maximum.
    void ShowBossBar(int32_t maximum);
    // When the mode timer has passed the current mode's length (lengths by mode), the
    // next mode (after the last, the first) starts with the timer at 0: true then.
    bool NextModeWhenDue(std::span<const float> lengths);
    // A row of table drawn at random (one value).
    static SBossItemRow DrawItemRow(std::span<const SBossItemRow> table);
    // The wreck a destroyed part throws off from its centre: a debris piece showing the
    // intact part's sprite at angle, spinning slowly and falling through the floor (three
    // random values: spin, direction, speed).
    void ThrowPartWreck(const CBossPart& part, CMVSprite& sprite, float angle);
    // The same wreck thrown from the level point (x, y), for pieces smaller than a part.
    void ThrowWreckAt(float x, float y, CMVSprite& sprite, float angle);

    // A part's alive flag (u8) and health (i32); the load refuses a negative health.
    static bool SavePart(CGameFile* file, const CBossPart& part);
    static bool LoadPart(CGameFile* file, CBossPart& part);

private:
    std::vector<CBossPart*> m_parts; // not owned
};
