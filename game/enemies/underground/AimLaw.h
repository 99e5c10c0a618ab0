#pragma once

// The turning law of the Underground's aiming guns: a turn relative to the owner that
// swings at a fixed rate until the gun points at the target, within limits. Main thread
// only (pure arithmetic).
namespace aimlaw
{
// The rate a turn changes by, radians a millisecond.
inline constexpr float kTurnRate = 0.0005f;
// The band about the settled aim in which the turn stays as it is.
inline constexpr float kDeadBand = 0.01f;

// The gap between where a gun of world angle gunAngle at (x, y) points and the target at
// (targetX, targetY), wrapped once into [-pi, pi]: pi or -pi when the gun points at it
// (the guns' barrels lie along their frame's right-hand axis).
float AimGap(float gunAngle, float x, float y, float targetX, float targetY);

// The turn one frame of dtMs later: the gap grows away from 0 at the turn rate (so the
// turn settles where the gap is pi), then the turn is held within [minTurn, maxTurn].
float StepTurn(float turn, float gap, double dtMs, float minTurn, float maxTurn);
} // namespace aimlaw
