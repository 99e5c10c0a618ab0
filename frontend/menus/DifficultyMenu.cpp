/*
 * Runs a dialog of three captioned buttons and hands the chosen index to the parent menu. Load
 * places the buttons and preselects Normal, Draw adds the prompt and the description that belongs
 * to m_selected, and OnItemSelected stores the choice before it notifies the parent. The captions,
 * sprite names and descriptions are parallel arrays indexed by Difficulty, so their order must
 * stay that of the enum.
 */
#include "frontend/menus/DifficultyMenu.h"

namespace
{
const char* const kNames[CDifficultyMenu::kDifficultyCount] = {"GenericButton", "GenericButton",
                                                               "GenericButton"};
const char* const kHighlightNames[CDifficultyMenu::kDifficultyCount] = {"GenericButton_h", "GenericButton_h",
                                                                        "GenericButton_h"};
const char* const kCaptions[CDifficultyMenu::kDifficultyCount] = {"Newbie", "Normal", "Brutal"};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kAlignCentre = 2;
// A screen position, not relative to the dialog: Draw passes it on without adding m_left or m_top.
constexpr int32_t kDescriptionX = 400;
constexpr int32_t kDescriptionY = 570;
} // namespace

const char* const CDifficultyMenu::kDescriptions[kDifficultyCount] = {
    "A walk in the park. Easy enemy units. No save game Limits",
    "This is where you should start. Powerful enemy units. No save game Limits",
    "Do you think you can handle it? Lethal enemy units. You are allowed to save the game twice during each "
    "level."};

const char* const* CDifficultyMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CDifficultyMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CDifficultyMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CDifficultyMenu::Load()
{
    CMenuDialog::Load();
    SetRect(245, 160, 310, 75);
    m_title.Assign(kTitle);
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_x = m_left + 60;
        // With m_top at 160 the buttons land at y 235, 275 and 315.
        item.m_y = m_top + 75 + 40 * i;
        item.m_caption.Assign(kCaptions[i]);
    }
    m_smallFont.Load();
    m_selected = kNormal;
}

void CDifficultyMenu::Unload()
{
    CMenuDialog::Unload();
    m_smallFont.GetSprite()->Release();
}

void CDifficultyMenu::Draw()
{
    CMenuDialog::Draw();
    m_smallFont.DrawTextColored(m_left + 26, m_top + 16, kPrompt, kWhite);
    if (m_selected >= 0 && m_selected < kDifficultyCount)
        m_smallFont.DrawTextAligned(kDescriptionX, kDescriptionY, kDescriptions[m_selected], kWhite,
                                    kAlignCentre);
}

void CDifficultyMenu::OnItemSelected(int32_t index)
{
    if (index < 0 || index >= kDifficultyCount)
        return;
    m_chosenDifficulty = index;
    CMenu* parent = GetParent();
    if (parent == nullptr)
        return;
    // m_chosenDifficulty is already set here, so the parent can read it from the menu it is given.
    parent->OnChildClosed(this);
    SwitchTo(parent, false);
}
