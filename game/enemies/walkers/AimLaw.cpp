/*
 * Turns a gun towards a target in small steps: AimGap yields the signed offset, StepTurn moves the
 * turn by its sign, and CTurnedHeading lends the owner the turned heading for one scope.
 */
#include "game/enemies/walkers/AimLaw.h"

#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

namespace aim
{
float WrapOnce(float d)
{
    // An offset of 4.0 becomes 4.0 - 6.283 = -2.283, so the gun takes the shorter way round.
    if (d > kPi)
        return d - kTwoPi;
    if (d < -kPi)
        return d + kTwoPi;
    return d;
}

float AimGap(float heading, float x, float y, float targetX, float targetY, float reference)
{
    return WrapOnce(heading - (std::atan2(targetX - x, targetY - y) + reference));
}

bool StepTurn(float& turn, float d, double dtMs)
{
    // At 16 ms the step is 0.008 radians, less than the 0.02 width of the rest zone, which keeps
    // the gun from swinging back and forth across it.
    const float step = static_cast<float>(kRate * dtMs);
    if (d < -kDeadZone)
    {
        turn -= step;
        return true;
    }
    if (d > kDeadZone)
    {
        turn += step;
        return true;
    }
    return false;
}

bool ShipWithin(const CWorldObject& object, float rangeSquared)
{
    if (object.m_pLevel == nullptr)
        return false;
    const CWorldObject* ship = object.m_pLevel->GetPlayerShip();
    return ship != nullptr && ship->m_health != -1 &&
           object.m_pLevel->DistanceSquaredToPlayer(&object) < rangeSquared;
}

CTurnedHeading::CTurnedHeading(CWorldObject& object, float turn) : m_object(object), m_angle(object.m_angle)
{
    object.m_angle = m_angle + turn;
}

CTurnedHeading::~CTurnedHeading()
{
    m_object.m_angle = m_angle;
}
} // namespace aim
