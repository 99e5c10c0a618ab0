#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/underground/UnMonsterParts.h"
#include "game/enemies/walkers/BossObject.h"
#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <array>
#include <cstdint>
#include <memory>

class CGameFile;
class CMVNAudioSource;
class CMVSprite;
class CWeapon;

// Type 46: the tracked digging machine that ends the Underground world. Asleep until the
// player's ship first comes within 600 pixels, then it runs its sixteen fight states for
// ever: it drives right and back dropping mines and raising dust, fires its laser turret
// and laser cannon, launches plain and heat-seeking rockets, tilts, drills down into the
// ground and up again throwing fireworks salvos. Once its drill is shot off it burns with
// its flame thrower at the ends of the drive back and of the heat-seeker volley, and
// skips the drilling. While its rocket launcher lives only its parts can be shot (the
// ship still runs into the body); destroying the body ends the level.
//
// Record after the common one (36 bytes): state (i32), dormant (u8), state timer, home
// x, home y, home angle (f32), then for the drill, the laser gun and the rocket launcher
// alive (u8) and health (i32). The flame thrower is not stored. A state outside 0-15, a
// value that is no finite number or a negative part health fails the load.
class CUnMonster : public CBossObject, public CClassResourceLoaders<CUnMonster>
{
public:
    static constexpr int32_t kHealth = 2000;
    static constexpr int32_t kRadius = 100;
    static constexpr float kWakeRange = 600.0f;
    static constexpr int32_t kStateCount = 16;
    static constexpr std::array<float, kStateCount> kStateLengths = {
        3000.0f, 9000.0f, 3000.0f, 3000.0f, 9000.0f, 3000.0f, 3000.0f, 3000.0f,
        3000.0f, 3000.0f, 9000.0f, 3000.0f, 3000.0f, 9000.0f, 5000.0f, 3000.0f};
    static constexpr int32_t kBossBarMaximum = 3 * kHealth;
    static constexpr int32_t kDroppedKind = 4;
    static constexpr size_t kPuffCount = 30;
    static constexpr float kPuffLifeMs = 2000.0f;
    static constexpr float kKickMs = 50.0f;
    static constexpr float kPuffMs = 100.0f;
    static constexpr float kMineMs = 1000.0f;
    static constexpr float kKickAmplitude = 15.0f;
    static constexpr float kMineSelfArming = 10000.0f;
    static constexpr float kFireworksMountX = -377.0f;
    static constexpr int32_t kFireworksPower = 100;
    static constexpr size_t kBigWheels = 3;
    static constexpr size_t kSmallWheels = 8;

    // The fight states by what they do.
    enum State : int32_t
    {
        kRestBeforeDrive = 0, // the laser turret fires
        kDriveRight = 1,
        kRestAfterDrive = 2,
        kCannon = 3, // the laser cannon fires
        kDriveBack = 4,
        kRestAfterReturn = 5,
        kRockets = 6,
        kRestBeforeSeekers = 7,
        kSeekers = 8,
        kTilt = 9,
        kDrillDown = 10,
        kRestDown = 11,
        kRestTurned = 12,
        kDrillUp = 13,
        kTurnBack = 14,
        kCloseIn = 15, // instead of the drilling once the drill is gone
    };

    // The sprites and sounds of the class's tables.
    enum Sprite : size_t
    {
        kBodySprite,
        kBigWheelSprite,
        kSmallWheelSprite,
        kChainSprite,
        kDrillStaticSprite,
        kDrillSprite,
        kLaserGunSprite,
        kRocketSprite,
        kFlameSprite,
    };
    enum Sound : size_t
    {
        kMoveSound,
        kDrillSound,
        kFireSound,
    };

    CUnMonster();
    ~CUnMonster() override;

    // The base binding; the home from the position when the record gave none; the parts
    // attached and initialised (drill, laser gun, rocket launcher, flame thrower); the
    // fireworks gun, the looping move and drill sounds and the tracks, stopped.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The base reset, full health, every part whole again, asleep in state 0 with its
    // home where it stands, one item of kind 4 to drop, no dust (30 new puff angles).
    void Reset() override;
    void Draw() override;
    // The boss's destruction, and its fireworks gun to the level's leftovers holder.
    void OnDestroyed() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    bool IsAwake() const { return m_dormant == 0; }
    CUnMonsterDrill& GetDrill() { return m_drill; }
    CUnMonsterLaserGun& GetLaserGun() { return m_laserGun; }
    CUnMonsterRocketLauncher& GetRocketLauncher() { return m_rocketLauncher; }
    CUnMonsterFlamer& GetFlamer() { return m_flamer; }
    CWeapon* GetFireworksGun() const { return m_pFireworksGun.get(); }
    CMVNAudioSource* GetMoveSound() const { return m_pMoveSound.get(); }
    CMVNAudioSource* GetDrillSound() const { return m_pDrillSound.get(); }
    bool IsDriving() const { return m_chainRunning; }
    // The wreck a destroyed part throws off (ThrowPartWreck) showing a sprite of the table.
    void ThrowWreck(const CBossPart& part, Sprite sprite, float angle);

    // "Un_MonsterBody", "Un_MonsterRoue", "Un_MonsterRoueSM", "Un_MonsterChain",
    // "Un_MonsterDrillStatic", "Un_MonsterDrillM", "Un_MonsterLaserGun", "Un_MonsterRocket"
    // and the flame throwers' "FlamerFire"; "UGMnstrMove.wav", "DrillSound.ogg" and the
    // flame throwers' "Fire01.WAV".
    static CClassResources& Resources();

    // The dust the tracks throw up, level coordinates.
    struct SPuff
    {
        float x = 0.0f;
        float y = 0.0f;
        float life = 0.0f; // ms left; free at 0 or below
        float scale = 1.0f;
        float angle = 0.0f;
    };

    CSpriteAnimation m_chain;
    float m_wheelAngle = 0.0f;
    float m_shakeTimer = 0.0f; // ms since the last kick
    float m_mineTimer = 0.0f;  // ms since the last mine
    float m_puffTimer = 0.0f;  // ms since the last puff
    std::array<SPuff, kPuffCount> m_puffs{};

    // Where the wheels sit on the body (offsets of the boss parts' convention).
    static constexpr std::array<Vec2, kBigWheels> kBigWheelOffsets = {{{37, 28}, {63, 51}, {30, 68}}};
    static constexpr std::array<Vec2, kSmallWheels> kSmallWheelOffsets = {
        {{6, 29}, {-23, 35}, {-52, 43}, {-83, 50}, {-3, 74}, {-32, 74}, {-62, 74}, {-89, 74}}};

protected:
    // Only the launcher shields the body.
    bool IsShielded() const override { return m_rocketLauncher.IsAlive(); }

private:
    // The leaving step of the current state; the state that follows.
    int32_t LeaveState();
    // What the current state does at t ms into it.
    void RunState(float t, double dt);
    void StartDriving();
    void StopDriving();
    // Three shots fanned about base, the angle base again.
    void FireworksSalvo(float base);
    void Kick(double dt);
    void Puffs(double dt);
    void BigDust(double dt, float shift);
    void DropMine(double dt);
    SPuff* FreePuff();
    void DrawWheel(CMVSprite& sprite, const Vec2& offset, int32_t screenX, int32_t screenY, uint32_t colour);

    std::unique_ptr<CMVNAudioSource> m_pMoveSound;
    std::unique_ptr<CMVNAudioSource> m_pDrillSound;
    std::unique_ptr<CWeapon> m_pFireworksGun;
    CUnMonsterDrill m_drill;
    CUnMonsterLaserGun m_laserGun;
    CUnMonsterRocketLauncher m_rocketLauncher;
    CUnMonsterFlamer m_flamer;
    bool m_chainRunning = false;
};
