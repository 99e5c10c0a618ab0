#pragma once

#include <cstdint>

class CWorldObject;

// The way the enemies' turning guns follow the ship: each frame the gun's turn moves a
// fixed rate towards where the offset d between the gun's heading and the bearing to the
// ship is a half turn, the position in which, under the game's angle convention, its
// shots (moving along (-sin h, -cos h) for heading h) fly at the ship. The turrets and
// the bosses' aiming parts all follow it. Angles radians, times ms.
namespace aim
{
inline constexpr float kPi = 3.1415925f;
inline constexpr float kTwoPi = 6.283185f;
inline constexpr float kRate = 0.0005f;        // radians per ms
inline constexpr float kDeadZone = 0.01f;      // radians either side of 0 in which the turn rests
inline constexpr float kFireZone = 3.0415926f; // |d| beyond it: within 0.1 of pointing at the ship
inline constexpr float kQuarterTurn = 1.57079f;

// d brought into [-pi, pi] by one step of a whole turn (more than one turn off stays off).
float WrapOnce(float d);
// d for a gun of world heading at (x, y) and a target at (targetX, targetY): the heading
// less the bearing to the target (atan2(targetX - x, targetY - y)) and reference,
// wrapped once. reference says how the gun's barrel lies in its frame: -kPi for the
// turrets' barrels, kQuarterTurn for barrels along the frame's right-hand axis.
float AimGap(float heading, float x, float y, float targetX, float targetY, float reference);
// Moves turn by kRate x dt down when d < -kDeadZone and up when d > kDeadZone; true when
// it moved. The caller holds the turn within its gun's limits.
bool StepTurn(float& turn, float d, double dtMs);

// Whether object's level has a player's ship that is not indestructible (as while it
// respawns) and whose squared distance from object is below rangeSquared.
bool ShipWithin(const CWorldObject& object, float rangeSquared);

// Turns object by turn until the end of the scope, so that its weapon, updated meanwhile,
// aims and shoots along the turned heading.
class CTurnedHeading
{
public:
    CTurnedHeading(CWorldObject& object, float turn);
    ~CTurnedHeading();
    CTurnedHeading(const CTurnedHeading&) = delete;
    CTurnedHeading& operator=(const CTurnedHeading&) = delete;

private:
    CWorldObject& m_object;
    float m_angle;
};
} // namespace aim
