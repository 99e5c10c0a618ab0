#pragma once

#include "frontend/menus/HelpMenu.h"

#include <cstdint>
#include <span>
#include <vector>

// The help dialog's pages as data, for HelpMenu.cpp to lay out. Positions are in
// pixels from the dialog's left and top; pages count from 0.
namespace help_pages
{
inline constexpr int32_t kAlignLeft = 0;
inline constexpr int32_t kAlignRight = 1;
inline constexpr int32_t kAlignCentre = 2;
inline constexpr uint32_t kHead = CHelpMenu::kHeadingColour;
inline constexpr uint32_t kBody = CHelpMenu::kBodyColour;
inline constexpr uint32_t kGrey = CHelpMenu::kCaptionColour;
// The distance from one line of a block or an entry to the next.
inline constexpr int32_t kLineStep = 15;

// A block of lines kLineStep apart from (x, y).
struct Block
{
    int32_t page;
    int32_t x;
    int32_t y;
    uint32_t colour;
    int32_t align;
    std::vector<const char*> lines;
};

// One weapon or item described on pages 3 to 6: its icon, its name at y and its lines
// below the name.
struct Entry
{
    int32_t page;
    int32_t y;
    int32_t item;
    const char* name;
    std::vector<const char*> lines;
};

// The weapon and item table of page 2: an item's label at a column and row, its icon
// kIconBelowLabel below the label and kLabelRightOfIcon left of it.
struct Cell
{
    int32_t item;
    int32_t x;
    int32_t labelY;
    const char* label;
};
inline constexpr int32_t kIconBelowLabel = 10;
inline constexpr int32_t kLabelRightOfIcon = 28;

// Every page's blocks and entries in drawing order, and the table's cells.
const std::vector<Block>& Blocks();
const std::vector<Entry>& Entries();
std::span<const Cell> Cells();
} // namespace help_pages
