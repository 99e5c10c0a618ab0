/*
 * Shows and captions save slots for any dialog that passes its frame and its slot array.
 * CaptionSlotItems sets the button texts once the slots are known, while DrawSlotDetails draws the
 * chosen slot beside the buttons and relies on DifficultyName for its last line.
 */
#include "frontend/menus/SaveSlotView.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Sprite.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/persist/SaveSlot.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int32_t kDetailsLeft = 230;
constexpr int32_t kDateTop = 14;
constexpr int32_t kThumbnailTop = 34;
constexpr int32_t kLevelTop = 225;
constexpr const char* kEmptyCaption = "Empty Slot";
} // namespace

const char* DifficultyName(int32_t difficulty)
{
    static const char* const kNames[] = {"Easy", "Normal", "Hard"};
    return difficulty >= 0 && difficulty < 3 ? kNames[difficulty] : "";
}

void DrawSlotDetails(const CMenuDialog& dialog, CSaveSlot& slot, CBitmapFont& font)
{
    const int32_t x = dialog.m_left + kDetailsLeft;
    // The thumbnail is drawn before the empty test, so an empty slot that has a picture still
    // shows it, without date or level.
    if (slot.m_thumbnail.m_pFirstFrame != nullptr)
        slot.m_thumbnail.m_pFirstFrame->Draw(x, dialog.m_top + kThumbnailTop);
    if (slot.m_empty)
        return;
    // The date comes from the slot file: drawn as it is, never formatted.
    if (slot.m_date.Get() != nullptr)
        font.DrawText(x, dialog.m_top + kDateTop, slot.m_date.Get(), 255);
    char text[64];
    // Levels are counted from 0 in the record and from 1 on screen, so index 0 reads "Level 1".
    std::snprintf(text, sizeof text, "Level %d, Difficulty: %s",
                  static_cast<int>(slot.m_playerSettings.m_levelIndex + 1),
                  DifficultyName(slot.m_playerSettings.m_difficulty));
    font.DrawText(x, dialog.m_top + kLevelTop, text, 255);
}

void CaptionSlotItems(CMenuDialog& dialog, const CSaveSlot* slots, int32_t count)
{
    // Both limits count: a slot without a button is skipped, and a button without a slot, such as
    // Cancel, keeps its caption.
    for (int32_t i = 0; i < count && i < dialog.m_itemCount; ++i)
    {
        CMenuItem& item = dialog.m_pItems[static_cast<size_t>(i)];
        // The temporary string lives only until the end of this statement, so the pointer must not
        // be used after Assign returns.
        item.m_caption.Assign(slots[i].m_empty ? kEmptyCaption : std::to_string(i + 1).c_str());
        item.m_captionX = CMenuItem::kCentreCaption;
        item.m_captionY = CMenuItem::kCentreCaption;
    }
}
