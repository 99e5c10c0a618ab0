/*
 * Defines the four shared fonts; the large one uses the lower copy.
 */
#include "game/hud/GameFonts.h"

CFontImpactHud g_hudFont;
CFontImpact g_largeFont(true);
CFontSmallBlueScreen g_smallFont;
CFontFullInfo g_infoFont;
