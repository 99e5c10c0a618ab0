#pragma once

#include "game/enemies/walkers/RotatingFlyer.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// The Egyptian world's path-following ships: tuned, armed and drawn by their looks; the
// scanner and the fighter share one display name.

// Type 12: quick and lightly armed, a plasma cannon.
class CEgScanner : public CRotatingFlyer
{
public:
    CEgScanner();
    int32_t GetType() override;
    // "EG_Scanner", its 72 headings.
    static CClassResources& Resources();
};

// Type 13: slow to turn away, close-ranged, with a stronger plasma cannon.
class CEgOrbiter : public CRotatingFlyer
{
public:
    CEgOrbiter();
    int32_t GetType() override;
    // "EG_Orbiter", its 72 headings.
    static CClassResources& Resources();
};

// Type 15: the toughest, with a laser turret and green engines.
class CEgFighter : public CRotatingFlyer
{
public:
    CEgFighter();
    int32_t GetType() override;
    // "Eg_Fighter", its 72 headings.
    static CClassResources& Resources();
};
