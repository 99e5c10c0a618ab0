#pragma once

#include "game/objects/WorldObject.h"

#include <cstdint>
#include <memory>

class CSprite;
class CWeapon;

// The base of the enemies that stand on the ground and face along their angle: the fixed
// turrets and flamers of every world and the Egyptian jumper. Their picture points the
// other way from their heading, so it is drawn turned by angle + pi; the point others aim
// at is 20 pixels ahead of the centre, where the gun sits; a reset brings back the full
// health of the type's row. An enemy may carry one weapon of its own, which it hands to
// the level's leftovers holder when it is destroyed, so that its shots in flight live on.
// Main thread only.
class CGroundEnemy : public CWorldObject
{
public:
    static constexpr float kAimAhead = 20.0f;
    static constexpr float kHalfTurn = 3.1415925f;

    explicit CGroundEnemy(int32_t radius);
    ~CGroundEnemy() override;

    // The point kAimAhead pixels along the heading.
    Vec2 GetPosition() override;
    // The base reset, then the type's full health.
    void Reset() override;
    // The base destruction; the weapon, if any, goes to the level's leftovers holder.
    void OnDestroyed() override;
    // The common record; an angle that is no number faces down instead, so that the aim
    // point and what the enemy drops stay in the level.
    bool Load(CGameFile* file) override;

    // Replaces the weapon with a new one of weaponId from the weapon factory, mounted at
    // (mountX, mountY) of the enemy's frame; the new weapon for its set-up, or null when
    // the factory makes none (the enemy then stays unarmed).
    CWeapon* Arm(int32_t weaponId, float mountX, float mountY);
    // Replaces the weapon with weapon (owned from now on; null for none).
    void SetWeapon(CWeapon* weapon, float mountX, float mountY);
    CWeapon* GetWeapon() const { return m_pWeapon.get(); }

protected:
    // frame (may be null) at the enemy's screen position, turned by angle + pi, in the
    // hit-flash colour.
    void DrawTurned(CSprite* frame);
    // The enemy's screen position, truncated.
    int32_t ScreenX() const;
    int32_t ScreenY() const;

private:
    std::unique_ptr<CWeapon> m_pWeapon;
};
