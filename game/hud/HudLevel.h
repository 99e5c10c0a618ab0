#pragma once

#include <cstdint>
#include <optional>

// One of the ship's current weapons as the HUD shows it.
struct SHudWeapon
{
    int32_t id = 0;              // weapon id, 1-22; only 1-18 have an icon
    int32_t level = 0;           // 0-4
    float upgradeTimerMs = 0.0f; // time left until the weapon loses its level
    int32_t ammunition = 0;      // -1 for unlimited
};

// What the HUD reads of the player's ship in one frame.
struct SHudShip
{
    float x = 0.0f; // level pixels
    float y = 0.0f;
    float heading = 0.0f; // radians, facing (sin, cos)
    int32_t health = 0;
    float shield = 0.0f;
    std::optional<SHudWeapon> primary; // empty when the ship has no current weapon of the list
    std::optional<SHudWeapon> secondary;
    std::optional<SHudWeapon> item;
};

// The level as the HUD sees it: the HUD sits below the level and the ship, so it
// reads them through this view, which the level implements. Main thread only.
class IHudLevel
{
public:
    // Fills ship and answers true; false (ship untouched) when the level has no ship.
    virtual bool GetHudShip(SHudShip& ship) = 0;
    virtual int32_t GetCameraX() = 0;
    virtual int32_t GetCameraY() = 0;
    virtual bool IsPaused() const = 0;
    // The player record's lives; 0 without a record.
    virtual int32_t GetLives() const = 0;
    // The player record's total score plus the score of this level.
    virtual int32_t GetScore() const = 0;

protected:
    ~IHudLevel() = default;
};
