#pragma once

class CWorldObject;
class IObjectLevel;

// What the level's story triggers ask of their level besides IObjectLevel and
// ILevelWorld: the distance to the player's ship, the pause and the music. The level
// implements it; a trigger reaches it from its level pointer through TriggerLevelOf.
// Main thread only.
class ITriggerLevel
{
public:
    virtual ~ITriggerLevel() = default;

    // Squared distance in level pixels from object to the player's ship; 0 without a ship.
    virtual float DistanceSquaredToPlayer(const CWorldObject* object) const = 0;
    // While paused the level's update is suspended (its draw is not) and the scene is
    // darkened by shade (0.0-1.0).
    virtual void SetPaused(bool paused, float shade) = 0;
    // Releases the music stream, opens name from the sound layer's audio pack on repeat
    // (a missing record is fatal) and plays it.
    virtual void SwitchMusic(const char* name) = 0;
};

// The level's trigger side, or null for a level (or none) that has none.
ITriggerLevel* TriggerLevelOf(IObjectLevel* level);
