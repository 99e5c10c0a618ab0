/*
 * Shows the online score table and runs its update without blocking the menu. StartUpdate hands
 * the local scores to the worker and sets m_busy, which locks the buttons and replaces the table
 * with a waiting text. CollectUpdate polls for the result, copies a stored table into the settings
 * record or asks whether to retry, and then unlocks the dialog. MarkLocalEntries flags rows by
 * index, so it has to run again whenever the online table changes.
 */
#include "frontend/menus/OnlineScoresMenu.h"

#include "engine/core/FrameClock.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/menus/ScoreTableRows.h"

#include <cstring>

namespace
{
const char* const kNames[3] = {"GenericButton", "GenericButton", "GenericButton"};
const char* const kHighlightNames[3] = {"GenericButton_h", "GenericButton_h", "GenericButton_h"};
// Indexed by Item, like the positions below, which put Update at 415 directly above Ok at 445.
const char* const kCaptions[3] = {"Local", "Update", "Ok"};
// Button corners relative to the dialog's left and top.
constexpr int32_t kItemPositions[3][2] = {{20, 445}, {265, 415}, {265, 445}};
constexpr int32_t kWaitingCentreX = 220;
constexpr int32_t kWaitingY[3] = {227, 257, 287};
constexpr int32_t kAlignCentre = 2;
constexpr int32_t kOpaque = 255;
} // namespace

COnlineScoresMenu::COnlineScoresMenu()
{
    m_messageBox.SetParent(this);
}

const char* const* COnlineScoresMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* COnlineScoresMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void COnlineScoresMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void COnlineScoresMenu::Load()
{
    m_messageBox.Load();
    m_busy = false;
    CMenuDialog::Load();
    SetRect(200, 60, 460, 510);
    m_title.Assign(kTitle);
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemPositions[i][0];
        item.m_y = m_top + kItemPositions[i][1];
        item.m_caption.Assign(kCaptions[i]);
    }
    MarkLocalEntries();
}

void COnlineScoresMenu::Unload()
{
    // The worker is stopped before the dialog's own data is released, and clearing m_busy lets a
    // later Load start unlocked.
    m_worker.Stop();
    m_busy = false;
    CMenuDialog::Unload();
    m_messageBox.Unload();
}

void COnlineScoresMenu::EnableItems(bool enabled)
{
    for (int32_t i = 0; i < m_itemCount; ++i)
        m_pItems[static_cast<size_t>(i)].m_enabled = enabled;
}

void COnlineScoresMenu::OnItemSelected(int32_t index)
{
    // Stops choices that do not come through a button as well, which disabling the items alone
    // would not do.
    if (m_busy)
        return;
    switch (index)
    {
    case kLocal:
        // Recorded before the dialog closes, so the choice is already there when the parent
        // regains control.
        m_chosenItem = kLocal;
        CMenu::Back();
        break;
    case kUpdate:
        StartUpdate();
        break;
    case kOk:
        m_chosenItem = kOk;
        // The parent closes itself and this dialog with it.
        if (GetParent() != nullptr)
            GetParent()->OnChildClosed(this);
        break;
    default:
        break;
    }
}

void COnlineScoresMenu::Back()
{
    if (!m_busy)
        OnItemSelected(kOk);
}

void COnlineScoresMenu::OnChildClosed(CMenu* child)
{
    if (child == &m_messageBox && m_messageBox.m_question == kTryAgainQuestion &&
        m_messageBox.m_result == CMenuMessageBox::kResultOk)
        StartUpdate();
}

void COnlineScoresMenu::StartUpdate()
{
    if (m_busy || m_pSettings == nullptr)
        return;
    // If the worker does not start, the method leaves before anything is locked and the buttons
    // stay usable.
    if (!m_worker.Start(m_pSettings->m_localScores, m_netSettings, CScoreExchange::Today()))
        return;
    EnableItems(false);
    m_busy = true;
}

void COnlineScoresMenu::CollectUpdate()
{
    // Until this dialog is active and no switch is running, the result is left with the worker and
    // taken in a later frame. The message box below is thus opened only from a settled menu.
    if (!m_busy || GetActiveMenu() != this || IsSwitching())
        return;
    std::optional<CScoreUpdateResult> result = m_worker.TakeResult();
    if (!result)
        return;
    // Kept for every outcome, while the settings record changes only when the outcome is Stored.
    m_received = result->received;
    if (result->outcome == CScoreUpdateResult::Outcome::Stored && m_pSettings != nullptr)
    {
        for (size_t i = 0; i < m_received.size(); ++i)
        {
            CHighScoreEntry& entry = m_pSettings->m_onlineScores[i];
            std::memcpy(entry.name, m_received[i].name, sizeof entry.name);
            // The copy takes the full width of the field, so the last byte is set to zero to
            // guarantee a terminated string.
            entry.name[sizeof entry.name - 1] = '\0';
            entry.score = static_cast<uint32_t>(m_received[i].score);
        }
        m_pSettings->SortScores();
    }
    else if (result->outcome == CScoreUpdateResult::Outcome::Unreachable)
    {
        m_messageBox.m_message.Assign(kUnreachableText);
        m_messageBox.m_question = kTryAgainQuestion;
        SwitchTo(&m_messageBox, false);
    }
    // Cleared for every outcome; otherwise StartUpdate would turn away the retry that
    // OnChildClosed asks for.
    m_busy = false;
    EnableItems(true);
    // Follows SortScores, since sorting can move rows and the flags belong to row numbers.
    MarkLocalEntries();
}

void COnlineScoresMenu::MarkLocalEntries()
{
    // Cleared before the null check, so no old flags remain when there is no settings record.
    m_localFlags.fill(0);
    if (m_pSettings == nullptr)
        return;
    for (const CHighScoreEntry& local : m_pSettings->m_localScores)
    {
        // Placeholder rows are nobody's score, and an online row that equals one must not pulse.
        if (std::strcmp(local.name, CScoreExchange::kPlaceholderName) == 0)
            continue;
        const std::string name = CScoreExchange::NameAsSent(local.name);
        for (size_t j = 0; j < m_localFlags.size(); ++j)
        {
            const CHighScoreEntry& online = m_pSettings->m_onlineScores[j];
            // The search goes on after a match, so two online rows with the same name and score
            // are both flagged.
            if (online.score == local.score && name == online.name)
                m_localFlags[j] = 1;
        }
    }
}

void COnlineScoresMenu::Draw()
{
    CMenuDialog::Draw();
    const auto seconds = static_cast<float>(FrameClock().FrameTimeMs() * 0.001);
    if (m_busy)
    {
        // The phase follows elapsed time, not the number of frames: a frame of 20 ms adds 0.02 * 5
        // = 0.1 here and 0.2 at the faster rate used for the table.
        m_pulsePhase += seconds * 5.0f;
        if (g_pGraphicsLayer == nullptr || g_pGraphicsLayer->m_pFont == nullptr)
            return;
        // The alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
        const uint32_t colour = static_cast<uint32_t>(PulseAlpha(m_pulsePhase)) << 24 | 0x00FFFFFFu;
        for (int i = 0; i < 3; ++i)
            g_pGraphicsLayer->m_pFont->DrawTextAligned(m_left + kWaitingCentreX, m_top + kWaitingY[i],
                                                       kWaitingLines[i], colour, kAlignCentre);
        return;
    }
    m_pulsePhase += seconds * 10.0f;
    if (m_pSettings == nullptr)
        return;
    std::array<int32_t, kHighScoreCount> alphas{};
    // Flagged rows share one phase and so pulse together; the others stay at 255.
    for (size_t i = 0; i < alphas.size(); ++i)
        alphas[i] = m_localFlags[i] != 0 ? PulseAlpha(m_pulsePhase) : kOpaque;
    DrawScoreTableRows(m_pSettings->m_onlineScores, m_left, m_top, alphas);
}
