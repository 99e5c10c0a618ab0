#pragma once

#include <cstdint>

class CBitmapFont;
class CMenuDialog;
class CSaveSlot;

// The size of a slot dialog's buttons.
constexpr int32_t kSlotItemWidth = 158;
constexpr int32_t kSlotItemHeight = 27;
// The button pictures of a slot dialog's items, plain and highlighted: enough for the
// eight slots and Cancel.
const char* const* SlotDialogSpriteNames();
const char* const* SlotDialogHighlightSpriteNames();

// The layout the save and load dialogs share, once the dialog is loaded: its frame of
// 520 x 320 at (150, 175) under title; the slot items 0 to slotCount - 1 down its left,
// 30 px apart from (L + 20, T + 20), captioned with their numbers from 1; the item cancel
// at (L + 331, T + 267) captioned "Cancel".
void LayOutSlotDialog(CMenuDialog& dialog, const char* title, int32_t slotCount, int32_t cancel);

// "Easy", "Normal" or "Hard" by difficulty 0, 1, 2; "" for any other value.
const char* DifficultyName(int32_t difficulty);

// What the save and load dialogs show of the slot selected, with the dialog's frame
// at left L, top T: the slot's thumbnail at (L + 230, T + 34) and, for a slot that holds
// a game, its date at (L + 230, T + 14) and "Level n, Difficulty: name" at
// (L + 230, T + 225), written with font at full alpha.
void DrawSlotDetails(const CMenuDialog& dialog, CSaveSlot& slot, CBitmapFont& font);

// The captions of the slot items 0 to count - 1: "Empty Slot" for an empty slot, else
// its number from 1; centred.
void CaptionSlotItems(CMenuDialog& dialog, const CSaveSlot* slots, int32_t count);
