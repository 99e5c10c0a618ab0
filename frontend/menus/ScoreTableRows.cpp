/*
 * Draws the rows of a high score table, with the caller choosing how visible each row is.
 * PulseAlpha turns a running phase into such an alpha, and White packs it into the colour used for
 * the row's three texts.
 */
#include "frontend/menus/ScoreTableRows.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 1;

uint32_t White(int32_t alpha)
{
    // The alpha fills the top byte: 255 gives 0xFFFFFFFF and 127 gives 0x7FFFFFFF.
    return static_cast<uint32_t>(alpha & 0xFF) << 24 | 0x00FFFFFFu;
}
} // namespace

int32_t PulseAlpha(float phase)
{
    // The absolute value keeps the result within 0 to 255 for negative sines too, so the pulse
    // repeats every pi: phase 0 gives 0 and phase 0.524 gives 127.
    return static_cast<int32_t>(std::fabs(std::sin(phase)) * 255.0f);
}

void DrawScoreTableRows(const CHighScoreTable& table, int32_t left, int32_t top,
                        const std::array<int32_t, kHighScoreCount>& alphas)
{
    if (g_pGraphicsLayer == nullptr || g_pGraphicsLayer->m_pFont == nullptr)
        return;
    CBitmapFont& font = *g_pGraphicsLayer->m_pFont;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const int32_t y = top + 40 + 25 * static_cast<int32_t>(i);
        const uint32_t colour = White(alphas[i]);
        // The name field always ends within its 20 bytes.
        char name[sizeof(CHighScoreEntry::name)] = {};
        // The copy stops one byte short of the array, so the last byte keeps its zero even if the
        // source had none.
        for (size_t c = 0; c + 1 < sizeof name && table[i].name[c] != '\0'; ++c)
            name[c] = table[i].name[c];
        char score[16];
        std::snprintf(score, sizeof score, "%d", static_cast<int32_t>(table[i].score));
        font.DrawTextAligned(left + 30, y, "-", colour, kAlignLeft);
        font.DrawTextAligned(left + 40, y, name, colour, kAlignLeft);
        font.DrawTextAligned(left + 405, y, score, colour, kAlignRight);
    }
}
