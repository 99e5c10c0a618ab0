#include "frontend/menus/SaveSlotView.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Sprite.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/persist/SaveSlot.h"

#include <cstdio>
#include <string>

namespace
{
const char* const kNames[] = {"GenericButton", "GenericButton", "GenericButton",
                              "GenericButton", "GenericButton", "GenericButton",
                              "GenericButton", "GenericButton", "GenericButton"};
const char* const kHighlightNames[] = {"GenericButton_h", "GenericButton_h", "GenericButton_h",
                                       "GenericButton_h", "GenericButton_h", "GenericButton_h",
                                       "GenericButton_h", "GenericButton_h", "GenericButton_h"};
constexpr int32_t kFrameX = 150;
constexpr int32_t kFrameY = 175;
constexpr int32_t kFrameWidth = 520;
constexpr int32_t kFrameHeight = 320;
constexpr int32_t kItemLeft = 20;
constexpr int32_t kItemTop = 20;
constexpr int32_t kItemStep = 30;
constexpr int32_t kCancelLeft = 331;
constexpr int32_t kCancelTop = 267;
constexpr int32_t kDetailsLeft = 230;
constexpr int32_t kDateTop = 14;
constexpr int32_t kThumbnailTop = 34;
constexpr int32_t kLevelTop = 225;
constexpr const char* kEmptyCaption = "Empty Slot";
} // namespace

const char* const* SlotDialogSpriteNames()
{
    return kNames;
}

const char* const* SlotDialogHighlightSpriteNames()
{
    return kHighlightNames;
}

void LayOutSlotDialog(CMenuDialog& dialog, const char* title, int32_t slotCount, int32_t cancel)
{
    dialog.SetRect(kFrameX, kFrameY, kFrameWidth, kFrameHeight);
    dialog.m_title.Assign(title);
    for (int32_t i = 0; i < slotCount; ++i)
    {
        CMenuItem& item = dialog.m_pItems[static_cast<size_t>(i)];
        item.m_x = dialog.m_left + kItemLeft;
        item.m_y = dialog.m_top + kItemTop + kItemStep * i;
        item.m_caption.Assign(std::to_string(i + 1).c_str());
    }
    CMenuItem& cancelItem = dialog.m_pItems[static_cast<size_t>(cancel)];
    cancelItem.m_x = dialog.m_left + kCancelLeft;
    cancelItem.m_y = dialog.m_top + kCancelTop;
    cancelItem.m_caption.Assign("Cancel");
}

const char* DifficultyName(int32_t difficulty)
{
    static const char* const kNames[] = {"Easy", "Normal", "Hard"};
    return difficulty >= 0 && difficulty < 3 ? kNames[difficulty] : "";
}

void DrawSlotDetails(const CMenuDialog& dialog, CSaveSlot& slot, CBitmapFont& font)
{
    const int32_t x = dialog.m_left + kDetailsLeft;
    if (slot.m_thumbnail.m_pFirstFrame != nullptr)
        slot.m_thumbnail.m_pFirstFrame->Draw(x, dialog.m_top + kThumbnailTop);
    if (slot.m_empty)
        return;
    // The date comes from the slot file: drawn as it is, never formatted.
    if (slot.m_date.Get() != nullptr)
        font.DrawText(x, dialog.m_top + kDateTop, slot.m_date.Get(), 255);
    char text[64];
    std::snprintf(text, sizeof text, "Level %d, Difficulty: %s",
                  static_cast<int>(slot.m_playerSettings.m_levelIndex + 1),
                  DifficultyName(slot.m_playerSettings.m_difficulty));
    font.DrawText(x, dialog.m_top + kLevelTop, text, 255);
}

void CaptionSlotItems(CMenuDialog& dialog, const CSaveSlot* slots, int32_t count)
{
    for (int32_t i = 0; i < count && i < dialog.m_itemCount; ++i)
    {
        CMenuItem& item = dialog.m_pItems[static_cast<size_t>(i)];
        item.m_caption.Assign(slots[i].m_empty ? kEmptyCaption : std::to_string(i + 1).c_str());
        item.m_captionX = CMenuItem::kCentreCaption;
        item.m_captionY = CMenuItem::kCentreCaption;
    }
}
