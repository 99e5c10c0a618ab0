/*
 * Shows the result of a won level and carries out the choice made after it. Fill turns the raw
 * level figures into the members that LineText, LevelBonus and the count-up read, while Load sets
 * the layout and rewinds the reveal. Draw lets Advance move the reveal first, then draws the
 * finished lines, the one fading in and the running total, steered by m_linesShown and m_pausing.
 * Choosing Next Level credits LevelBonus to the player record and saves it before the leave action
 * runs; the counted-up total is for display only.
 */
#include "frontend/menus/StatisticsMenu.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/menus/SaveSlotView.h"
#include "game/manager/GameManager.h"
#include "game/manager/LevelBonus.h"

#include <algorithm>
#include <cstdio>

namespace
{
const char* const kNames[CStatisticsMenu::kItemCount] = {"GenericButton", "GenericButton"};
const char* const kHighlightNames[CStatisticsMenu::kItemCount] = {"GenericButton_h", "GenericButton_h"};
const char* const kRanks[] = {"Private", "Corporal", "Lieutenant", "Captain", "Major", "General"};
constexpr int32_t kRankCount = 6;
const char* const kRatings[] = {"Disaster", "Tragedy", "Terrible",  "Bad",       "Not bad",
                                "Good",     "Smooth",  "Excellent", "Astounding"};
constexpr int32_t kRatingCount = 9;
constexpr int32_t kFrameX = 166;
constexpr int32_t kFrameY = 110;
constexpr int32_t kFrameSide = 475;
// Added to the dialog's left edge, this is the middle of each text line, not its left end, because
// DrawCentred is given it.
constexpr int32_t kTextLeft = 230;
constexpr int32_t kLineTop = 20;
constexpr int32_t kLineStep = 50;
// One step below the seventh line, which sits at 20 + 50 x 6 = 320.
constexpr int32_t kTotalTop = 370;
constexpr int32_t kAlignCentre = 2;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kCaptureLine = 330;

void DrawCentred(int32_t x, int32_t y, const char* text, uint32_t colour)
{
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_pFont != nullptr)
        g_pGraphicsLayer->m_pFont->DrawTextAligned(x, y, text, colour, kAlignCentre);
}
} // namespace

const char* const* CStatisticsMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CStatisticsMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CStatisticsMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CStatisticsMenu::Load()
{
    CMenuDialog::Load();
    // The buttons below are placed from m_left and m_top, so the rectangle has to be set first.
    SetRect(kFrameX, kFrameY, kFrameSide, kFrameSide);
    m_title.Assign("");
    m_pItems[kNextLevel].m_x = m_left + 265;
    m_pItems[kNextLevel].m_y = m_top + 404;
    m_pItems[kNextLevel].m_caption.Assign("Next Level");
    m_pItems[kRestartLevel].m_x = m_left + 40;
    m_pItems[kRestartLevel].m_y = m_top + 404;
    m_pItems[kRestartLevel].m_caption.Assign("Restart Level");
    m_revealTimer = 0.0f;
    m_linesShown = 0;
    m_pausing = false;
    m_pauseTimer = 0.0f;
}

void CStatisticsMenu::Fill(int32_t levelIndex, int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs,
                           int32_t levelScore, int32_t difficulty)
{
    const LevelTally tally = TallyLevel(enemiesAtStart, enemiesLeft, elapsedMs);
    m_levelNumber = levelIndex + 1;
    // The rank rises by two for every seven levels and stops at the last one: index 4 gives 1.14,
    // so rank 1, Corporal; index 18 gives 5.14, so rank 5, General, as does any higher index.
    m_rankIndex = std::clamp(TruncateToInt(levelIndex * 0.2857142857142857), 0, kRankCount - 1);
    m_efficiency = std::clamp(tally.efficiency, 0, 100);
    m_killedPercent = tally.killedPercent;
    m_enemiesKilled = tally.killed;
    m_seconds = tally.seconds;
    m_levelScore = levelScore;
    // Load rewinds the reveal but not the count-up, so the total of a new level starts from zero
    // here.
    m_displayedTotal = 0.0f;
    // A difficulty outside 0-2 is taken as 1.
    m_difficulty = difficulty >= 0 && difficulty < 3 ? difficulty : 1;
    m_subtotal = 0;
}

int32_t CStatisticsMenu::LevelBonus() const
{
    return LevelBonusOf(m_killedPercent, m_efficiency, m_levelScore, m_difficulty);
}

std::string CStatisticsMenu::LineText(int32_t line) const
{
    char text[128] = "";
    switch (line)
    {
    case 0:
        std::snprintf(text, sizeof text, "Level %d Completed!", static_cast<int>(m_levelNumber));
        break;
    case 1:
        std::snprintf(text, sizeof text, "Rank: %s", kRanks[std::clamp(m_rankIndex, 0, kRankCount - 1)]);
        break;
    case 2:
        std::snprintf(text, sizeof text, "Level Score: %d", static_cast<int>(m_levelScore));
        break;
    case 3:
        // Integer division spreads 0-100 over the nine ratings: 50 gives 400 / 100 = 4, "Not bad";
        // 99 gives 792 / 100 = 7, "Excellent"; only a full 100 reaches 8, "Astounding".
        std::snprintf(text, sizeof text, "Efficiency: %d%% - %s", static_cast<int>(m_efficiency),
                      kRatings[std::clamp(m_efficiency * 8 / 100, 0, kRatingCount - 1)]);
        break;
    case 4:
        std::snprintf(text, sizeof text, "Monsters Killed: %d%% - %d monsters",
                      static_cast<int>(m_killedPercent), static_cast<int>(m_enemiesKilled));
        break;
    case 5:
        std::snprintf(text, sizeof text, "Difficulty: %s x %0.0f%%", DifficultyName(m_difficulty),
                      DifficultyFactor(m_difficulty) * 100.0);
        break;
    case 6:
        // Hours, minutes and seconds without leading zeros: 3725 seconds read 1:2:5.
        std::snprintf(text, sizeof text, "Elapsed Time: %d:%d:%d", static_cast<int>(m_seconds / 3600),
                      static_cast<int>(m_seconds % 3600 / 60), static_cast<int>(m_seconds % 60));
        break;
    default:
        break;
    }
    return text;
}

// Alternates between fading a line in and pausing after it. Both timers restart from zero instead
// of carrying the excess over, so one call changes the state at most once: a frame of 2500 ms
// still completes a single line. After the last line m_pausing stays true, as the early return
// leaves it untouched.
void CStatisticsMenu::Advance(float dt)
{
    if (m_linesShown >= kLineCount)
        return;
    if (!m_pausing)
    {
        m_revealTimer += dt;
        if (m_revealTimer > kRevealMs)
        {
            m_revealTimer = 0.0f;
            ++m_linesShown;
            m_pausing = true;
            m_pauseTimer = 0.0f;
        }
    }
    else
    {
        m_pauseTimer += dt;
        if (m_pauseTimer > kPauseMs)
        {
            m_pauseTimer = 0.0f;
            m_pausing = false;
        }
    }
}

void CStatisticsMenu::Draw()
{
    const auto dt = static_cast<float>(FrameClock().FrameTimeMs());
    CMenuDialog::Draw();
    Advance(dt);
    const int32_t x = m_left + kTextLeft;
    for (int32_t i = 0; i < m_linesShown && i < kLineCount; ++i)
        DrawCentred(x, m_top + kLineTop + kLineStep * i, LineText(i).c_str(), kWhite);
    if (m_linesShown < kLineCount)
    {
        // The timer's 0-1000 ms map to an alpha of 0-255: 500 ms gives 127. During a pause the
        // timer is zero, so the next line is drawn fully transparent.
        const auto alpha = static_cast<uint32_t>(std::clamp(TruncateToInt(m_revealTimer * 0.255), 0, 255));
        DrawCentred(x, m_top + kLineTop + kLineStep * m_linesShown, LineText(m_linesShown).c_str(),
                    alpha << 24 | 0xFFFFFFu);
    }
    // The total climbs while a line appears: by the level score, 30 a per cent of
    // efficiency, 30 a per cent killed, then the difficulty's extra share.
    if (!m_pausing)
    {
        // The frame time in seconds. A line takes about a second to appear, so the steps of one
        // line add up to about 1 and each case adds roughly its whole amount: an efficiency of 80
        // climbs by about 80 x 30 = 2400.
        const double step = dt * 0.001;
        switch (m_linesShown)
        {
        case 2:
            m_displayedTotal += static_cast<float>(step * m_levelScore);
            break;
        case 3:
            m_displayedTotal += static_cast<float>(step * m_efficiency * 30);
            break;
        case 4:
            m_displayedTotal += static_cast<float>(step * m_killedPercent * 30);
            // Overwritten each frame, this ends up holding the sum of the first three parts. The
            // difficulty step needs that fixed base, because m_displayedTotal itself goes on
            // growing there.
            m_subtotal = TruncateToInt(m_displayedTotal);
            break;
        case 5:
            // Only the share beyond a factor of 1 is added: with a subtotal of 4000, a factor of
            // 1.5 would add 2000 over the second.
            m_displayedTotal +=
                static_cast<float>(TruncateToInt((DifficultyFactor(m_difficulty) - 1.0) * m_subtotal) * step);
            break;
        default:
            break;
        }
    }
    char total[64];
    std::snprintf(total, sizeof total, "Total Score = %0.0f", static_cast<double>(m_displayedTotal));
    DrawCentred(x, m_top + kTotalTop, total, kWhite);
}

void CStatisticsMenu::OnItemSelected(int32_t index)
{
    if (m_pGame == nullptr || (index != kNextLevel && index != kRestartLevel))
        return;
    CPlayerSettings& player = m_pGame->m_playerSettings;
    if (index == kNextLevel)
    {
        // The second level starts with the basic gun only.
        if (player.m_levelIndex == 0)
            player.ResetLoadout();
        // Advanced only after the test above, which asks for the index of the level just won.
        ++player.m_levelIndex;
        player.ResetSavesLeft();
        // Summed in 64 bits and then clamped, so a huge total stops at the 32-bit limit instead of
        // overflowing.
        const int64_t total = int64_t{player.m_totalScore} + LevelBonus();
        player.m_totalScore = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
        // LevelBonus reads this dialog's own copy of the score, so clearing the game's does not
        // change the bonus.
        m_pGame->m_level.m_levelScore = 0;
        // Comes after the record is updated, so that the save holds the new level and total. The
        // result is not used: the dialog is left even when saving fails.
        AutoSaveGame();
    }
    else
    {
        m_pGame->m_level.m_levelScore = 0;
        player.ResetSavesLeft();
    }
    if (m_leaveAction)
        m_leaveAction();
}

bool CStatisticsMenu::AutoSaveGame()
{
    if (m_pGame == nullptr)
        return false;
    // The picture is this screen as it was last shown.
    CScreenCapture capture;
    // Has to precede the clear below, or the picture would show the saving notice instead of the
    // statistics.
    if (!capture.Capture())
        GAME_FATAL("StatisticsMenu", kCaptureLine, kCaptureFailedText);
    if (CGraphicsLayer* graphics = g_pGraphicsLayer)
    {
        graphics->Clear(true, false, 0xFF000000u, 1.0f);
        // The scene ends before the slots are touched.
        if (graphics->BeginScene())
        {
            DrawCentred(400, 280, kAutoSavingText, kWhite);
            graphics->EndScene();
        }
        // Presented before the slot is written, so the notice is on screen while the save runs.
        graphics->Present();
    }
    CSaveGameManager saves;
    // Without a folder source the save manager keeps its own default folder.
    if (m_folderSource)
        saves.m_folder = m_folderSource();
    CSaveSlot& slot = saves.m_slots[CSaveGameManager::kAutoSaveSlot];
    slot.m_empty = false;
    slot.m_gameFile = CSaveGameManager::GameFileName(CSaveGameManager::kAutoSaveSlot);
    slot.m_date = SaveDateNow();
    slot.m_playerSettings = m_pGame->m_playerSettings;
    // The automatic save resumes on the world map: it has no game file.
    if (!saves.SaveSlot(CSaveGameManager::kAutoSaveSlot, nullptr, capture.m_image))
        return false;
    LogLine("Game Auto-Saved\n");
    return true;
}
