#pragma once

#include <cstdint>

class CBitmapFont;
class CMenuDialog;
class CSaveSlot;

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
