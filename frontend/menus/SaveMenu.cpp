/*
 * Writes the running game into a chosen slot and shows what the selected slot holds. Load takes
 * the picture of the screen and hands the save folder to m_saves, so it has to run before OnEnter,
 * which reads the slots and captions the buttons from them. Draw shows the selected slot from that
 * same array, and a click goes through OnItemSelected to SaveToSlot, which fills the slot's record
 * and has m_saves write it together with the level and the picture.
 */
#include "frontend/menus/SaveMenu.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/menus/SaveSlotView.h"
#include "game/manager/GameManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

double CSaveMenu::s_savesLeftPhase = 0.0;

namespace
{
const char* const kNames[CSaveMenu::kItemCount] = {"GenericButton", "GenericButton", "GenericButton",
                                                   "GenericButton", "GenericButton", "GenericButton",
                                                   "GenericButton", "GenericButton"};
const char* const kHighlightNames[CSaveMenu::kItemCount] = {
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h",
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h"};
constexpr int32_t kFrameX = 150;
constexpr int32_t kFrameY = 175;
constexpr int32_t kFrameWidth = 520;
constexpr int32_t kFrameHeight = 320;
constexpr int32_t kItemLeft = 20;
constexpr int32_t kItemTop = 20;
constexpr int32_t kItemStep = 30;
constexpr int32_t kCancelLeft = 331;
constexpr int32_t kCancelTop = 267;
constexpr int32_t kSavesLeftX = 250;
constexpr int32_t kSavesLeftY = 245;
constexpr int32_t kAlignCentre = 2;
constexpr int kCaptureLine = 249;
} // namespace

CGameString SaveDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = "";
    // asctime_r needs at least 26 bytes, which text covers. After a failed call its content cannot
    // be relied on, so it is emptied.
    if (localtime_r(&now, &local) == nullptr || asctime_r(&local, text) == nullptr)
        text[0] = '\0';
    return CGameString(text);
}

const char* const* CSaveMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CSaveMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CSaveMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CSaveMenu::Load()
{
    CMenuDialog::Load();
    SetRect(kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    m_title.Assign(kTitle);
    for (int32_t i = 0; i < kSlotItemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemLeft;
        // Buttons are 27 high and 30 apart, a gap of 3; the last slot, i = 6, sits at m_top + 20 +
        // 180 = m_top + 200.
        item.m_y = m_top + kItemTop + kItemStep * i;
        item.m_caption.Assign(std::to_string(i + 1).c_str());
    }
    m_pItems[kCancel].m_x = m_left + kCancelLeft;
    m_pItems[kCancel].m_y = m_top + kCancelTop;
    m_pItems[kCancel].m_caption.Assign("Cancel");
    m_emptySave.Load(CSaveGameManager::kEmptySaveSprite, -1, -1);
    if (m_folderSource)
        m_folder = m_folderSource();
    m_saves.m_folder = m_folder;
    // The picture is the screen as it is now, before this dialog is ever drawn.
    if (!m_capture.Capture())
        GAME_FATAL("SaveMenu", kCaptureLine, kCaptureFailedText);
    m_font.Load();
    m_resumeChosen = false;
}

void CSaveMenu::Unload()
{
    CMenuDialog::Unload();
    m_emptySave.Release();
    m_capture.Release();
    m_saves.Clear();
    m_font.GetSprite()->Release();
}

void CSaveMenu::OnEnter()
{
    m_resumeChosen = false;
    // The slots are read first because the captions depend on m_empty; the captions then replace
    // the plain numbers set in Load.
    m_saves.LoadAll();
    CaptionSlotItems(*this, m_saves.m_slots, kSlotItemCount);
}

void CSaveMenu::Draw()
{
    CMenuDialog::Draw();
    // Cancel can be the selected item too, and its index 7 would lie past the last slot.
    if (m_selected >= 0 && m_selected < kSlotItemCount)
        DrawSlotDetails(*this, m_saves.m_slots[m_selected], m_font);
    if (m_pGame == nullptr || m_pGame->m_playerSettings.m_savesLeft == -1)
        return;
    s_savesLeftPhase += FrameClock().FrameTimeMs() * 0.001;
    // The phase counts seconds, and the absolute sine makes the line fade in and out once every pi
    // seconds. At a phase of 0.524 the sine is about 0.5, so alpha is 127 and the colour
    // 0x7FFFFFFF.
    const auto alpha = static_cast<uint32_t>(std::fabs(std::sin(s_savesLeftPhase)) * 255.0);
    char text[48];
    std::snprintf(text, sizeof text, "%d save game(s) left",
                  static_cast<int>(m_pGame->m_playerSettings.m_savesLeft));
    m_font.DrawTextAligned(m_left + kSavesLeftX, m_top + kSavesLeftY, text, alpha << 24 | 0xFFFFFFu,
                           kAlignCentre);
}

void CSaveMenu::OnItemSelected(int32_t index)
{
    if (index >= 0 && index < kSlotItemCount)
    {
        SaveToSlot(index);
        m_resumeChosen = true;
        // The base version is named on purpose: this class's own Back calls
        // OnItemSelected(kCancel), so a plain Back() in the Cancel branch would recurse without
        // end.
        CMenu::Back();
    }
    else if (index == kCancel)
    {
        CMenu::Back();
    }
}

bool CSaveMenu::SaveToSlot(int32_t index)
{
    if (m_pGame == nullptr || index < 0 || index >= kSlotItemCount)
        return false;
    CPlayerSettings& player = m_pGame->m_playerSettings;
    CLevel& level = m_pGame->m_level;
    level.StorePlayerState();
    const int32_t savesLeft = player.m_savesLeft;
    // The count drops before the record is copied into the slot, so the saved game already carries
    // the reduced number: with 5 left, the slot stores 4. A count of -1 means no limit and stays
    // as it is.
    if (player.m_savesLeft != -1)
        --player.m_savesLeft;

    CSaveSlot& slot = m_saves.m_slots[index];
    slot.m_empty = false;
    slot.m_gameFile = CSaveGameManager::GameFileName(index);
    slot.m_date = SaveDateNow();
    slot.m_playerSettings = player;
    if (m_saves.SaveSlot(
            index, [&level](CGameFile& file) { return level.Save(&file); }, m_capture.m_image))
    {
        LogLinef("Game Saved In Slot %d\n", static_cast<int>(index));
        return true;
    }
    // Nothing was saved, so no save is used up.
    player.m_savesLeft = savesLeft;
    return false;
}
