/*
 * Cross-casts a level to its trigger interface at run time; null in gives null out.
 */
#include "game/objects/TriggerLevel.h"

#include "game/objects/ObjectLevel.h"

ITriggerLevel* TriggerLevelOf(IObjectLevel* level)
{
    return dynamic_cast<ITriggerLevel*>(level);
}
