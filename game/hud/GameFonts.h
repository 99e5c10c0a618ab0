#pragma once

#include "game/hud/FontFullInfo.h"
#include "game/hud/FontImpact.h"
#include "game/hud/FontImpactHud.h"
#include "game/hud/FontSmallBlueScreen.h"

// The four process-wide fonts of the HUD and the game manager. They exist for the
// whole run of the program (built before the entry point, destroyed after it); the
// HUD loads and releases their sprites. Menus and screens own fonts of their own.
extern CFontImpactHud g_hudFont;         // the HUD's score
extern CFontImpact g_largeFont;          // the lower copy: HUD counters, score pop-ups
extern CFontSmallBlueScreen g_smallFont; // HUD texts, the game manager's drawing
extern CFontFullInfo g_infoFont;         // HUD messages, the level-loading screen
