#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/ClassResources.h"
#include "game/objects/KeyframeTrack.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/WorldObject.h"
#include "game/player/ShipFlameEmitter.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMVNAudioSource;
class CPlayerSettings;
class CSprite;
class CVortexHatch;
class CWeapon;

// The player's spaceship, the world object of type 0 that every level holds once. The
// game manager (and the attract-mode player) call the controls while a control is
// held, before the pass's Update, which turns them into motion with inertia, damping,
// the optional gravity, bounces off solid tiles, three engine flames and a looping
// thrust sound heard wherever the ship is.
//
// Damage is taken by the invulnerability countdown first, then the shield, then the
// health; every hit throws the ship back. At 0 health the level calls OnDestroyed: the
// ship stays in the level with health -1, waits 3750 ms showing the respawn effect and
// comes back where it died, with one life less, rebuilt from the player record; with no
// lives left it shows GAME OVER and, once the fade has ended, asks the application to
// finish the game.
//
// The ship owns three weapon lists (primary, secondary, item) built from the level's
// player record in Init; the current secondary is always the last of its list. Weapons
// of a destroyed ship and spent secondaries and items go to the level's leftovers
// holder, so that their shots finish.
//
// Times are the frame clock's milliseconds of the previous pass, positions level
// pixels, angles radians facing (sin a, cos a) (0 down the screen; turning left raises
// the angle). Main thread only.
class CPlayerShip : public CWorldObject, public IPlayerShipLink, public CClassResourceLoaders<CPlayerShip>
{
public:
    static constexpr int32_t kShipFrames = 72; // headings 5 degrees apart
    static constexpr int32_t kRadius = 25;
    static constexpr int32_t kStartHealth = 100; // after Reset, before the record's
    static constexpr int32_t kRespawnHealth = 250;
    static constexpr int32_t kMaxShield = 250;
    static constexpr int32_t kStartInvulnerabilityMs = 10000;
    static constexpr int32_t kDeathInvulnerabilityMs = 5000;
    static constexpr int32_t kRespawnMs = 3750;
    static constexpr float kMaxTurnSpeed = 1.5f;
    static constexpr float kWeaponMountX = 0.0f; // where every ship weapon is attached
    static constexpr float kWeaponMountY = 42.0f;
    static constexpr int32_t kRicochetCount = 4;
    static constexpr int32_t kFlameCount = 3; // main, then the two reverse flames
    static constexpr int32_t kPrimaryKeyCount = 7;

    // Builds the respawn track and chooses the rotation step by the graphics detail.
    CPlayerShip();
    // Deletes its sound sources and the weapons it still owns, and lets a hatch still
    // on the chain go.
    ~CPlayerShip() override;

    // The virtual operations that differ from the base. point may be null (then there
    // is no knock-back).
    bool Damage(int32_t amount, Vec2* point, float force) override;
    void OnDestroyed() override;
    // At level start and every respawn: flames, the respawn animation, motion at rest,
    // the weapon lists from the level's player record (validated: entries whose id is
    // outside their list's range are left out, levels clamped to 0-4, ammunition to what
    // a pick-up can give, current indices outside a list to its last entry), health and
    // shield from the record, invulnerability 10000, the sound sources once, no hatch.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The base's, then health 100 and the hover clock 0.
    void Reset() override;
    bool Load(CGameFile* file) override;
    void Draw() override;
    // Never hit while health is -1, else the base circle test.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    // Controls: each does nothing while health is -1.
    void TurnLeft();
    void TurnRight();
    void Thrust();
    void Reverse();
    // The mouse navigation turns the ship straight to angle.
    void SetHeading(float angle);
    // 0 fires, 1 thrusts, 2 switches to the next primary; others nothing.
    void OnMouseButton(int32_t button);
    // The current primary, then the current secondary.
    void Fire();
    // The current item.
    void UseItem();
    void NextPrimary();
    void NextItem();
    // k = 0..6 for the number keys 1..7: weapon ids 1, 2, 3, 6, 4, 5, 7; nothing when
    // the ship lacks that weapon or k is outside 0..6.
    void SelectPrimaryByKey(int32_t k);
    // The drop control: lets the carried hatch go; nothing without one.
    void DropHatch();

    // Weapon lists.

    // Index of the first weapon of the list with that id, or -1.
    int32_t FindPrimary(int32_t id) const;
    int32_t FindItem(int32_t id) const;
    // Makes that entry current; an index outside the list leaves the current one.
    void SelectPrimary(int32_t index);
    void SelectItem(int32_t index);
    // Deletes every weapon of the three lists; no current weapons.
    void ClearWeapons();
    const std::vector<std::unique_ptr<CWeapon>>& GetPrimaryWeapons() const { return m_primaryWeapons; }
    const std::vector<std::unique_ptr<CWeapon>>& GetSecondaryWeapons() const { return m_secondaryWeapons; }
    const std::vector<std::unique_ptr<CWeapon>>& GetItemWeapons() const { return m_itemWeapons; }
    CWeapon* GetCurrentPrimary() const { return m_pCurrentPrimary; }
    CWeapon* GetCurrentSecondary() const { return m_pCurrentSecondary; }
    CWeapon* GetCurrentItem() const { return m_pCurrentItem; }

    // What the hatch, the hole and the pick-ups reach (IPlayerShipLink).
    CVortexHatch* GetCarriedHatch() override { return m_pCarriedHatch; }
    void SetCarriedHatch(CVortexHatch* hatch) override { m_pCarriedHatch = hatch; }
    void AddVelocity(float x, float y) override;
    Vec2 GetVelocity() override;
    int32_t FindWeapon(WeaponList list, int32_t id) override;
    int32_t WeaponIdAt(WeaponList list, int32_t index) override;
    int32_t GetCurrentWeapon(WeaponList list) override;
    // A secondary made current moves to the end of its list, which keeps the current
    // secondary the last one.
    void SetCurrentWeapon(WeaponList list, int32_t index) override;
    int32_t AddWeapon(WeaponList list, int32_t id) override;
    void UpgradeWeapon(WeaponList list, int32_t index) override;
    int32_t GetAmmunition(WeaponList list, int32_t index) override;
    void SetAmmunition(WeaponList list, int32_t index, int32_t rounds) override;
    int32_t GetShield() override { return m_shield; }
    void SetShield(int32_t points) override;
    float GetInvulnerability() override { return static_cast<float>(m_invulnerability); }
    void SetInvulnerability(float ms) override;
    void AddLives(int32_t lives) override;
    void AddTotalScore(int32_t points) override;

    // Copies health, shield and the weapon lists (with the current indices) into
    // record, as the level does before a save and when a level is won. A list that is
    // empty on the ship leaves the record's list as it was; lives, score, level index,
    // difficulty and saves left are the record's own.
    void StorePlayerState(CPlayerSettings& record) const;

    // One tile-collision probe at (px, py) for the displacement (dx, dy): reflects the
    // velocity on each axis whose moved point is solid (doubled when that displacement
    // is under a pixel) and scrapes the hull; true when the vertical test hit, else
    // whether the horizontal one did.
    bool BounceOffTiles(float px, float py, float dx, float dy);

    // Frame of the 72 for angle (any size or sign; NaN gives frame 0), and the rotation
    // the rotation step leaves to draw it with.
    static int32_t FrameForAngle(float angle);
    float ResidualForAngle(float angle) const;

    // Class-wide: "ship" (72 frames, read at the graphics detail's frame sharing),
    // "Shield", "Fn" and the flame sprites; the thrust and ricochet sounds.
    static CClassResources& Resources();
    // "Glow", "smoke" and "ShipFlame", which LoadSprites loads too.
    static void LoadFlameSprites();
    // First frames of the flame sprites, which the flames and the weapons' shots draw
    // with; null when not loaded or without a graphics layer.
    static CSprite* GlowFrame();
    static CSprite* SmokeFrame();
    static CSprite* FlameFrame();

    // Fields, as the Parts list them; read by the HUD through the level and by tests.
    CMVNAudioSource* m_pRicochets[kRicochetCount] = {}; // owned
    CMVNAudioSource* m_pThrustSound = nullptr;          // owned; looping, listener-relative
    CKeyframeTrack m_respawnTrack;
    CSpriteAnimation m_respawnAnimation;
    float m_hoverClock = 0.0f;      // seconds alive
    int32_t m_invulnerability = 0;  // ms
    int32_t m_respawnCountdown = 0; // ms
    int32_t m_shield = 0;           // 0..250
    float m_thrustSpeed = 0.0f;     // signed, positive forwards
    float m_velocityX = 0.0f;       // pixels per motion unit
    float m_velocityY = 0.0f;
    float m_angularSpeed = 0.0f; // signed, radians per second / pi
    CShipFlameEmitter m_flames[kFlameCount];
    CShipDamageFx m_damageFx;
    float m_rotationStep = 0.08726646f; // radians the ship frames leave to rotation

    // The rotation of the shield sprite, shared by every ship's draw.
    static float s_shieldAngle;

private:
    void UpdateAlive(double dt);
    void UpdateDead(double dt);
    void RemoveSpentWeapons();
    void HandWeaponsToLeftovers();
    void BuildLoadout(const CPlayerSettings& record);
    void DrawRespawn(int32_t sx, int32_t sy);
    void DrawShieldAndGlow(int32_t sx, int32_t sy, bool glowPass);
    void DrawChain(int32_t sx, int32_t sy) const;
    void DrawShipFrame(int32_t sx, int32_t sy, uint32_t colour) const;
    void FindShipFrames();
    CPlayerSettings* Record() const;
    std::vector<std::unique_ptr<CWeapon>>* ListOf(WeaponList list);
    CWeapon* WeaponAt(WeaponList list, int32_t index);

    CVortexHatch* m_pCarriedHatch = nullptr; // not owned
    std::vector<std::unique_ptr<CWeapon>> m_primaryWeapons;
    std::vector<std::unique_ptr<CWeapon>> m_secondaryWeapons;
    std::vector<std::unique_ptr<CWeapon>> m_itemWeapons;
    CWeapon* m_pCurrentPrimary = nullptr; // into the lists, or null
    CWeapon* m_pCurrentSecondary = nullptr;
    CWeapon* m_pCurrentItem = nullptr;
    CSprite* m_shipFrames[kShipFrames] = {}; // of "ship", looked up by Init
};
