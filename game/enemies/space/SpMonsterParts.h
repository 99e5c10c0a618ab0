#pragma once

#include "game/objects/BossPart.h"

#include <array>
#include <cstdint>

class CGameFile;
class CSpMonster;
class CWeapon;

// The Space monster's head: it carries the sonic pulser and the proton cannon, which it
// fires in their states of the boss's cycle while it lives. Its box covers the jaw in
// front of the part's centre.
class CSpMonsterHead : public CBossPart
{
public:
    static constexpr int32_t kHealth = 3000;
    static constexpr int32_t kSonicPulserId = 5;
    static constexpr int32_t kProtonCannonId = 4;

    explicit CSpMonsterHead(CSpMonster& boss) : m_boss(boss) {}
    ~CSpMonsterHead() override;

    // Both guns made again and mounted 80 pixels ahead of the head.
    void Init() override;
    void Reset() override;
    void Update() override;
    // The box round the part's centre, probed as the body is.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    void Draw() override;
    // The burst, both guns to the leftovers holder (their shots fly on) and the head's wreck.
    void OnDestroyed() override;

    CWeapon* m_pSonicPulser = nullptr;  // owned until destroyed
    CWeapon* m_pProtonCannon = nullptr; // owned until destroyed

private:
    void DeleteWeapons();

    CSpMonster& m_boss;
};

// One of the monster's tentacles: 40 segments laid along a cubic curve from the part's
// centre to a hand point that the boss's cycle moves about, the outermost one the hand
// with its laser cannon. Segments are shot off one at a time from the hand inwards:
// only the outermost intact segment takes damage, hits further in are absorbed. The
// arm's own health never changes, so the part is never destroyed; once every segment is
// gone it no longer draws, hits or fires. A touch of any living segment kills the
// player's ship unless it is invulnerable, shield or not.
class CSpMonsterArm : public CBossPart
{
public:
    static constexpr int32_t kSegments = 40;
    static constexpr int32_t kHand = kSegments - 1;
    static constexpr int32_t kSegmentHealth = 25;
    static constexpr int32_t kHandHealth = 300;
    // Both arms' segments whole: the arms' share of the boss bar.
    static constexpr int32_t kWholeHealth = 2 * ((kSegments - 1) * kSegmentHealth + kHandHealth);
    static constexpr int32_t kPartHealth = 1500;
    static constexpr int32_t kSegmentReach = 15; // added to a probe's radius
    static constexpr int32_t kSegmentScore = 50;
    static constexpr int32_t kLaserId = 6;
    static constexpr float kMineIntervalMs = 500.0f;

    struct SSegment
    {
        uint8_t hand = 0; // 1 for the last segment only
        uint8_t alive = 1;
        float x = 0.0f; // level pixels
        float y = 0.0f;
        float angle = 0.0f;
        int32_t health = kSegmentHealth;
    };

    explicit CSpMonsterArm(CSpMonster& boss) : m_boss(boss) {}
    ~CSpMonsterArm() override;

    // The laser cannon made again; an arm not read from a record (hand at 0, 0) takes its
    // resting pose and a random wave phase (one random value).
    void Init() override;
    // Every segment whole; the hand offsets stay.
    void Reset() override;
    // The wave, the curve through the hand point and the segments along it, the laser
    // fired in the laser state and run from the hand.
    void Update() override;
    // The first living segment within the probe's radius + 15.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    // Only the outermost intact segment, and only when it was the one hit, takes it; a
    // segment dies below 0 health, with an explosion, its wreck and 50 points.
    void Damage(int32_t amount, Vec2* at, float force) override;
    void Draw() override;

    // Drops an exploder mine from the hand every 500 ms of the mine state.
    void DropMines();

    bool IsWhole() const { return m_outermost == kHand; }
    // The health of the living segments.
    int32_t SegmentsHealth() const;
    const SSegment& HandSegment() const { return m_segments[kHand]; }

    // The arm's part of the boss's record (after the alive flag and health the boss
    // writes): the wave, the hand, the outermost index, the mine timer and every segment.
    bool Save(CGameFile* file) const;
    // False, with a line in the log, for a value no arm can hold.
    bool Load(CGameFile* file);

    uint8_t m_side = 0; // 0 left, 1 right
    float m_wavePhase = 0.0f;
    CWeapon* m_pLaser = nullptr; // owned
    float m_handX = 0.0f;        // the hand's offset before the arm's turn
    float m_handY = 0.0f;
    float m_handTurn = 0.0f;
    float m_handAngle = 0.0f;
    float m_rootAngle = 0.0f; // pi for the left arm, 0 for the right
    int32_t m_outermost = kHand;
    std::array<SSegment, kSegments> m_segments{};
    float m_mineTimer = 0.0f; // ms
    int32_t m_lastHit = -1;

private:
    void LaySegments();
    void LoseOutermost();

    CSpMonster& m_boss;
};

// One of the monster's two rocket turbines: in the nukes state it launches a heat-seeking
// nuke every 800 ms, in the rockets state a pair of rockets every 400 ms, while it lives.
class CSpMonsterTurbine : public CBossPart
{
public:
    static constexpr int32_t kHealth = 1500;
    static constexpr float kNukesIntervalMs = 800.0f;
    static constexpr float kRocketsIntervalMs = 400.0f;

    explicit CSpMonsterTurbine(CSpMonster& boss) : m_boss(boss) {}

    void Reset() override;
    void Update() override;
    // The box beside the part's centre, mirrored for the right turbine.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    void Draw() override;
    // The burst and the turbine's wreck.
    void OnDestroyed() override;

    // Where the turbine's projectiles start.
    Vec2 LaunchPoint() const;

    uint8_t m_side = 0; // 0 left, 1 right
    float m_launchCountdown = 0.0f;

private:
    // A projectile of type at (x, y), flying away from the boss's face, added to the level.
    CWorldObject* Launch(int32_t type, float x, float y);

    CSpMonster& m_boss;
};
