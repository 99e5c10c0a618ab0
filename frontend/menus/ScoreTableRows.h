#pragma once

#include "frontend/persist/GameSettings.h"

#include <array>
#include <cstdint>

// The rows of a score table as both score dialogs draw them, in the graphics layer's
// current font: row i at y = top + 40 + 25 i, a "-" at left + 30, the name at left + 40
// and the score right-aligned at left + 405, in white with that row's alpha. Names are
// drawn as text, never formatted. Nothing without a graphics layer or a font.
void DrawScoreTableRows(const CHighScoreTable& table, int32_t left, int32_t top,
                        const std::array<int32_t, kHighScoreCount>& alphas);

// The alpha of a pulsing row at this phase: the absolute sine of it x 255, truncated.
int32_t PulseAlpha(float phase);
