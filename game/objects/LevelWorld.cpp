/*
 * Casts across two unrelated interfaces, which needs run-time type information.
 */
#include "game/objects/LevelWorld.h"

#include "game/objects/ObjectLevel.h"

ILevelWorld* WorldOf(IObjectLevel* level)
{
    return dynamic_cast<ILevelWorld*>(level);
}
