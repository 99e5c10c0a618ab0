#pragma once

#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cstdint>

// Calls hit with every object of level's list 0 on team that stands closer than radius
// to centre, in list order; centre itself is never hit. The distance is measured in
// double precision, so that far-off objects never overflow into the blast.
template <typename Hit>
void ForEachInBlast(IObjectLevel& level, const CWorldObject& centre, int32_t team, float radius, Hit&& hit)
{
    const double reach = static_cast<double>(radius) * radius;
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        if (object == &centre || object->GetTeam() != team)
            continue;
        const double dx = static_cast<double>(object->m_x) - centre.m_x;
        const double dy = static_cast<double>(object->m_y) - centre.m_y;
        if (dx * dx + dy * dy < reach)
            hit(*object);
    }
}
