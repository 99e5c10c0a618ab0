#pragma once

#include "game/enemies/space/SpMonsterParts.h"
#include "game/enemies/walkers/BossObject.h"
#include "game/objects/ClassResources.h"

#include <cmath>
#include <cstdint>
#include <span>

class CMVNAudioSource;
class CMVSprite;

// Type 47: the floating monster that ends the Space world. Its body hovers in an ellipse
// round its home and carries a head with two guns, two tentacle arms of 40 segments
// with a laser in each hand, and two rocket turbines. It sleeps until the player's ship
// first comes within 500 pixels, then runs its 15-state cycle: the arms reach out, fire,
// drop mines, sweep round and slam into the wall to their left (the two slam states wait
// for each hand to meet a solid pixel), the turbines launch nukes and rockets and the
// head fires its guns. While the head or a turbine lives only the ship's touch reaches
// the body; destroying the body wins the level.
class CSpMonster : public CBossObject, public CClassResourceLoaders<CSpMonster>
{
public:
    static constexpr int32_t kStates = 15;
    static constexpr int32_t kHealth = 3000;
    static constexpr int32_t kBossBarMaximum = 3 * kHealth + CSpMonsterArm::kWholeHealth;
    static constexpr float kHoverPace = 0.005f; // hover phase a millisecond
    static constexpr float kSlamPace = 0.5f;    // hand reach a millisecond while slamming
    static constexpr float kWallProbe = 20.0f;  // the wall is looked for so far left of the hand
    static constexpr int32_t kDropKind = 14;
    static constexpr int32_t kDropAmount = 3;
    // The record after the common one.
    static constexpr int64_t kRecordBytes = 1730;
    static constexpr float kMaxReach = 1.0e6f; // pixels

    // The class's sprites, by their index in its table.
    enum Sprite : size_t
    {
        kMainBody,
        kHead,
        kHeadCrack,
        kHornCrack,
        kBodyCrack,
        kHandPart,
        kHandEnd,
        kTurbineRight,
        kTurbineLeft,
        kTurbineCrack,
    };

    CSpMonster();
    ~CSpMonster() override;

    // Home from the position unless a record gave one; the parts attached and
    // initialised; the impact sound.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Reset() override;
    bool Save(CGameFile* file) override;
    // False, with a line in the log, for a value no monster can hold.
    bool Load(CGameFile* file) override;
    void Draw() override;

    // The wreck a part or a segment throws off (ThrowWreckAt), and a row of an item table
    // (DrawItemRow), for the parts.
    void ThrowWreck(float x, float y, CMVSprite& sprite, float angle) { ThrowWreckAt(x, y, sprite, angle); }
    static SBossItemRow DrawMineItem(std::span<const SBossItemRow> table) { return DrawItemRow(table); }
    // Whether a coordinate or an offset read from a record lies within the reach of any
    // level, so that the curves and boxes built from it stay finite.
    static bool IsReach(float value) { return std::isfinite(value) && std::fabs(value) <= kMaxReach; }

    int32_t GetState() const { return m_mode; }
    float GetStateTimer() const { return m_modeTimer; }
    bool IsAwake() const { return m_dormant == 0; }

    // The class's sprites and "HummerImpact.ogg".
    static CClassResources& Resources();
    static CMVSprite& SpriteOf(Sprite sprite);

    float m_savedHandX[2] = {0.0f, 0.0f}; // each arm's hand x when it met the wall
    CSpMonsterHead m_head{*this};
    CSpMonsterArm m_arms[2] = {CSpMonsterArm{*this}, CSpMonsterArm{*this}};
    CSpMonsterTurbine m_turbines[2] = {CSpMonsterTurbine{*this}, CSpMonsterTurbine{*this}};
    CMVNAudioSource* m_pImpactSound = nullptr; // owned
    float m_hoverPhase = 0.0f;

protected:
    // The head or a turbine.
    bool IsShielded() const override;
    // The body's long box, turned with the body.
    bool BodyHitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    // The head, the turbines and every living segment.
    int32_t PartsHealth() const override;

private:
    // One frame of the state in hand: its length, the hands' pose and what acts.
    void RunState(double dt);
    // Moves the arm's hand left until the tile map is solid beside it; true on contact.
    bool SlamArm(CSpMonsterArm& arm, double dt);
    // Both hands at (x, -/+y), the left arm's first.
    void SetHands(float x, float y);
};
