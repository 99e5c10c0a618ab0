#pragma once

#include "game/enemies/walkers/PathFollower.h"

#include <cstddef>
#include <cstdint>

class CClassResources;

// How a path-following ship of one world is tuned, armed and drawn.
struct SFlyerLook
{
    struct SNozzle
    {
        float x, y; // the engine's point of the ship's frame, from its centre backwards
    };

    CClassResources& (*resources)();
    size_t sheetSprite; // the 72 pictures of the ship, one per 5 degrees of heading
    int32_t radius;
    // The path follower's tuning (ranges pixels, times ms).
    uint32_t sightRange;
    uint32_t pursuitRange;
    uint32_t nearRange;
    float frontCone;
    uint32_t firingRange;
    uint32_t attackRange;
    uint32_t damageTolerance;
    uint32_t dodgeSpan;
    uint32_t dodgeBase;
    float patrolAcceleration;
    float engagedAcceleration;
    // The weapon: its id, mount point, upgrade level, cool-down (ms) and power.
    int32_t weaponId;
    float mountX;
    float mountY;
    uint32_t weaponLevel;
    float coolDown;
    int32_t power;
    SNozzle nozzles[2];
    uint32_t flameRgb; // 0xRRGGBB, lit by the engine glow
    uint32_t glowRgb;
    // Picture 0 faces this far from heading 0; pictures per radian of heading.
    float sheetTurn;
    float picturesPerRadian;
};

// The path-following ships drawn from a sheet of 72 pictures of their body, one per 5
// degrees of heading, with two engine flames and their glow added behind. The sheet is
// read with the frame sharing set to the graphics detail, so that at lower detail
// neighbouring pictures share one and the remainder of the heading is made up by turning
// the picture. The flames are the player ship's "ShipFlame" and "Glow", as bright as the
// ship's engine glow. A world's ship supplies GetType, its look and its class-wide
// resources (made with SheetDetail); its health comes from its type's row.
class CRotatingFlyer : public CPathFollower
{
public:
    static constexpr int32_t kPictures = 72;
    static constexpr int32_t kMaxGlowAlpha = 128;

    explicit CRotatingFlyer(const SFlyerLook& look);

    // The path follower's binding, then the weapon armed and set up.
    void Init() override;
    // The path follower's reset, then the full health.
    void Reset() override;
    // The weapon, the body, the damage effects, then the engine flames added.
    void Draw() override;

    // The picture of the sheet for heading angle and what is left to turn it by, for the
    // rotation step of the detail the sheet was read at.
    struct SPicture
    {
        int32_t index;
        float turn;
    };
    static SPicture PictureFor(float angle, float rotationStep, const SFlyerLook& look);

    // The frame sharing the ships' sheets are read at: the graphics detail.
    static int32_t SheetDetail();

protected:
    // A new weapon of weaponId for Init to arm: the weapon factory's, or null.
    virtual CWeapon* MakeWeapon(int32_t weaponId);
    // The body's picture for the heading in the hit-flash colour, turned by what is left
    // of the heading after the picture when turned is set.
    void DrawBody(int32_t sx, int32_t sy, bool turned);
    // The two engine flames and their glow, added.
    void DrawFlames(int32_t sx, int32_t sy);

private:
    const SFlyerLook& m_look;
};
