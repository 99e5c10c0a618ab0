/*
 * Shows the save slots and turns the choice of a full one into a call of the load action. OnEnter
 * reads the slots from disk, Draw shows the details of the selected one, and OnItemSelected either
 * loads directly or asks in the message box first. A confirmed question does not load at once:
 * OnChildClosed only sets m_pendingLoad, and the next OnEnter performs the load. LoadGame then
 * unloads the menu tree from its root, so whatever it needs from the slots is copied beforehand.
 */
#include "frontend/menus/LoadGameMenu.h"

#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "frontend/menus/SaveSlotView.h"

#include <string>

namespace
{
const char* const kNames[CLoadGameMenu::kItemCount] = {"GenericButton", "GenericButton", "GenericButton",
                                                       "GenericButton", "GenericButton", "GenericButton",
                                                       "GenericButton", "GenericButton", "GenericButton"};
const char* const kHighlightNames[CLoadGameMenu::kItemCount] = {
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h",
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h"};
constexpr int32_t kFrameX = 150;
constexpr int32_t kFrameY = 175;
constexpr int32_t kFrameWidth = 520;
constexpr int32_t kFrameHeight = 320;
constexpr int32_t kItemLeft = 20;
constexpr int32_t kItemTop = 20;
constexpr int32_t kItemStep = 30;
// Sets the automatic save apart from the numbered rows. Row 7 would start at 20 + 30 * 7 = 230 and
// so starts at 245.
constexpr int32_t kAutoSaveDrop = 15;
constexpr int32_t kCancelLeft = 331;
constexpr int32_t kCancelTop = 267;
constexpr const char* kAutoSaveCaption = "AutoSave";
} // namespace

CLoadGameMenu::CLoadGameMenu()
{
    m_messageBox.SetParent(this);
}

const char* const* CLoadGameMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CLoadGameMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CLoadGameMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CLoadGameMenu::Load()
{
    CMenuDialog::Load();
    SetRect(kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    m_title.Assign(kTitle);
    for (int32_t i = 0; i < kSlotItemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + kItemLeft;
        item.m_y = m_top + kItemTop + kItemStep * i;
        // Captions count from 1 while slots count from 0, so slot 0 reads "1".
        item.m_caption.Assign(std::to_string(i + 1).c_str());
    }
    CMenuItem& autoSave = m_pItems[CSaveGameManager::kAutoSaveSlot];
    autoSave.m_y += kAutoSaveDrop;
    autoSave.m_caption.Assign(kAutoSaveCaption);
    m_pItems[kCancel].m_x = m_left + kCancelLeft;
    m_pItems[kCancel].m_y = m_top + kCancelTop;
    m_pItems[kCancel].m_caption.Assign("Cancel");
    m_emptySave.Load(CSaveGameManager::kEmptySaveSprite, -1, -1);
    // Calling an empty std::function throws, hence the test; without a source the folder already
    // in m_folder is used.
    if (m_folderSource)
        m_folder = m_folderSource();
    m_saves.m_folder = m_folder;
    m_font.Load();
    m_messageBox.Load();
    // A confirmation left from an earlier use must not start a load on the next OnEnter.
    m_pendingLoad = false;
}

void CLoadGameMenu::Unload()
{
    CMenuDialog::Unload();
    m_emptySave.Release();
    m_saves.Clear();
    m_font.GetSprite()->Release();
    m_messageBox.Unload();
}

void CLoadGameMenu::OnEnter()
{
    if (m_pendingLoad)
    {
        // Cleared before the load, so one confirmation leads to one load.
        m_pendingLoad = false;
        LoadGame(m_pendingSlot);
        return;
    }
    // Read again on each entry that is not a confirmed load, so saves written since the last one
    // appear.
    m_saves.LoadAll();
    // A player's save resumes from its game file: without one it cannot be loaded,
    // and the loading of a level that is not there would end the program.
    for (int32_t i = 0; i < CSaveGameManager::kAutoSaveSlot; ++i)
    {
        CSaveSlot& slot = m_saves.m_slots[i];
        CGameFile game;
        // Opening for reading serves only as a test that the file exists; nothing is read from it.
        // The automatic save is outside this loop and needs no game file.
        if (slot.m_empty || game.Open(m_saves.GameFilePath(i).Get(), "rb"))
            continue;
        LogLinef("Slot %d Shown Empty: its game file is missing!\n", static_cast<int>(i));
        slot.MakeEmpty();
        slot.m_thumbnail.Load(CSaveGameManager::kEmptySaveSprite, -1, -1);
    }
    CaptionSlotItems(*this, m_saves.m_slots, kSlotItemCount);
    // Comes after CaptionSlotItems, which is given the automatic save's slot along with the
    // others.
    m_pItems[CSaveGameManager::kAutoSaveSlot].m_caption.Assign(kAutoSaveCaption);
}

void CLoadGameMenu::Draw()
{
    CMenuDialog::Draw();
    // The selection can also be Cancel, index 8, which has no slot behind it.
    if (m_selected >= 0 && m_selected < kSlotItemCount)
        DrawSlotDetails(*this, m_saves.m_slots[m_selected], m_font);
}

void CLoadGameMenu::OnItemSelected(int32_t index)
{
    if (index == kCancel)
    {
        CMenu::Back();
        return;
    }
    if (index < 0 || index >= kSlotItemCount || m_saves.m_slots[index].m_empty)
        return;
    if (!m_confirmFirst)
    {
        // The tree this menu belonged to is gone: no return to its parent.
        LoadGame(index);
        return;
    }
    m_messageBox.m_message.Assign(kConfirmText);
    m_pendingSlot = index;
    SwitchTo(&m_messageBox, true);
}

void CLoadGameMenu::OnChildClosed(CMenu* child)
{
    // Assigned rather than only set, so a refused question also clears an earlier confirmation.
    // m_pendingSlot has a meaning only while this flag is true.
    m_pendingLoad = child == &m_messageBox && m_messageBox.m_result == CMenuMessageBox::kResultOk;
}

void CLoadGameMenu::LoadGame(int32_t slot)
{
    if (slot < 0 || slot >= kSlotItemCount)
        return;
    // Unloading empties the slots: their state is taken first.
    const CPlayerSettings player = m_saves.m_slots[slot].m_playerSettings;
    const CGameString gameFile = m_saves.GameFilePath(slot);
    // Climbs to the topmost menu, so that the parents and the sibling dialogs are unloaded too,
    // not just this one.
    CMenu* root = this;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    root->Unload();
    // No menu stays active over what comes next; its screen sets one.
    SwitchTo(nullptr, false);
    LogLinef("Loading Saved Game %d\n", static_cast<int>(slot + 1));
    // Unload leaves m_loadAction in place, so it can still be called here. The action gets the
    // slot counted from 0, while the log line above counts from 1.
    if (m_loadAction)
        m_loadAction(slot, player, gameFile);
}
