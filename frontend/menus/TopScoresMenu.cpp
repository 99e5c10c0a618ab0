/*
 * Runs the local score dialog and the entry of a new name. StartNameEntry stores the score and
 * raises a pending flag, OnEnter uses up the flag and opens the prompt, and OnChildClosed adds the
 * typed name to the settings record. The place returned there tells Draw which row to pulse. The
 * online dialog works on the same settings record.
 */
#include "frontend/menus/TopScoresMenu.h"

#include "engine/core/FrameClock.h"
#include "frontend/menus/ScoreTableRows.h"

#include <array>

namespace
{
const char* const kNames[2] = {"GenericButton", "GenericButton"};
const char* const kHighlightNames[2] = {"GenericButton_h", "GenericButton_h"};
const char* const kCaptions[2] = {"Online", "Ok"};
// Button corners relative to the dialog's left and top.
constexpr int32_t kItemPositions[2][2] = {{20, 445}, {265, 445}};
constexpr int32_t kOpaque = 255;
} // namespace

CTopScoresMenu::CTopScoresMenu()
{
    // Both children get this dialog as parent, whose OnChildClosed handles their results.
    m_namePrompt.SetParent(this);
    m_namePrompt.m_maxLength = kNameLength;
    m_onlineScoresMenu.SetParent(this);
}

void CTopScoresMenu::SetSettings(CGameSettings* settings)
{
    m_pSettings = settings;
    m_onlineScoresMenu.SetSettings(settings);
}

const char* const* CTopScoresMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CTopScoresMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CTopScoresMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CTopScoresMenu::Load()
{
    CMenuDialog::Load();
    m_namePrompt.Load();
    m_namePrompt.m_message.Assign(kPromptMessage);
    m_onlineScoresMenu.Load();
    SetRect(200, 60, 460, 510);
    m_title.Assign(kTitle);
    // The caption and position tables hold two entries, matching GetItemCount.
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemPositions[i][0];
        item.m_y = m_top + kItemPositions[i][1];
        item.m_caption.Assign(kCaptions[i]);
    }
}

void CTopScoresMenu::Unload()
{
    CMenuDialog::Unload();
    m_namePrompt.Unload();
    m_onlineScoresMenu.Unload();
}

void CTopScoresMenu::OnEnter()
{
    if (!m_nameEntryPending)
        return;
    // Cleared before the switch, so that entering this dialog again later does not reopen the
    // prompt.
    m_nameEntryPending = false;
    SwitchTo(&m_namePrompt, false);
}

void CTopScoresMenu::OnItemSelected(int32_t index)
{
    if (index == kOnline)
        SwitchTo(&m_onlineScoresMenu, true);
    else if (index == kOk)
        CMenu::Back();
}

void CTopScoresMenu::OnChildClosed(CMenu* child)
{
    if (child == &m_namePrompt)
    {
        // A cancelled or empty prompt adds nothing and leaves m_newEntryPlace as it was, so an
        // earlier entry goes on pulsing. The cast is harmless to the value, as StartNameEntry
        // turns negative scores away.
        if (m_namePrompt.m_result == CMenuPrompt::kResultOk && m_namePrompt.TypedLength() != 0 &&
            m_pSettings != nullptr)
            m_newEntryPlace =
                m_pSettings->AddHighScore(m_namePrompt.m_typed.Get(), static_cast<uint32_t>(m_scoreToEnter));
    }
    else if (child == &m_onlineScoresMenu && m_onlineScoresMenu.m_chosenItem == COnlineScoresMenu::kOk)
    {
        // "Ok" in the online dialog closes this one too; leaving it any other way stays here.
        CMenu::Back();
    }
}

bool CTopScoresMenu::StartNameEntry(int32_t finalScore)
{
    // A total below zero cannot be a score; compared unsigned it would beat every entry.
    if (m_pSettings == nullptr || finalScore < 0 ||
        !m_pSettings->IsHighScore(static_cast<uint32_t>(finalScore)))
        return false;
    // Both members must be set before the dialog is entered, since OnEnter acts on the flag at
    // once.
    m_scoreToEnter = finalScore;
    m_nameEntryPending = true;
    // Switching to the active menu would not enter it again.
    if (GetActiveMenu() == this)
        OnEnter();
    else
        SwitchTo(this, false);
    return true;
}

void CTopScoresMenu::Draw()
{
    CMenuDialog::Draw();
    if (m_pSettings == nullptr)
        return;
    std::array<int32_t, kHighScoreCount> alphas{};
    alphas.fill(kOpaque);
    if (m_newEntryPlace >= 0 && m_newEntryPlace < kHighScoreCount)
    {
        // The phase grows by 10 a second whatever the frame rate: a 16 ms frame adds 0.16. It
        // stands still while no row is marked, and the other rows stay opaque.
        m_pulsePhase += static_cast<float>(FrameClock().FrameTimeMs() * 0.001 * 10.0);
        alphas[static_cast<size_t>(m_newEntryPlace)] = PulseAlpha(m_pulsePhase);
    }
    DrawScoreTableRows(m_pSettings->m_localScores, m_left, m_top, alphas);
}
