/*
 * Shows a fixed list of credits in a dialog frame with a single button that closes it. Load sets
 * the frame rectangle first, because the button is placed from it, and loads a separate font for
 * the list. Draw lets the dialog paint frame, title and button, then writes the roles from kRoles
 * and the footer lines over it at offsets from the frame's corner.
 */
#include "frontend/menus/CreditsMenu.h"

namespace
{
constexpr int32_t kRoleRightX = 180;
constexpr int32_t kNameX = 203;
constexpr int32_t kFooterCentreX = 230;
constexpr int32_t kFooterY[2] = {293, 308};
constexpr int32_t kLineStep = 15;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 1;
constexpr int32_t kAlignCentre = 2;

const char* const kNames[1] = {"GenericButton"};
const char* const kHighlightNames[1] = {"GenericButton_h"};
} // namespace

// Each entry holds its y offset, label, lines and line count. The offsets are set by hand: the
// next one is y + 15 * lines + 15, so a role at 83 with two lines is followed by 128. Adding a
// line means moving the later entries and the footer, which starts at 293 by the same rule. The
// count must match the lines given, as Draw relies on it.
const CCreditsMenu::Role CCreditsMenu::kRoles[6] = {
    {23, "Project Leader:", {"Adrian Morvane"}, 1},
    {53, "Lead Artist:", {"Lena Varga"}, 1},
    {83, "Programming:", {"Adrian Morvane", "Tomas Reinholt"}, 2},
    {128, "3D Modeling & Graphics:", {"Lena Varga", "Oskar Lindqvist", "Mira Castell"}, 3},
    {188, "Level Design:", {"Tomas Reinholt", "Mira Castell", "Jonas Hale", "Adrian Morvane"}, 4},
    {263, "Music & SFX:", {"Morvane Studios Sound Department"}, 1},
};

const char* const* CCreditsMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CCreditsMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CCreditsMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = 158;
    height = 27;
}

void CCreditsMenu::Load()
{
    CMenuDialog::Load();
    SetRect(200, 160, 460, 388);
    m_title.Assign(kTitle);
    CMenuItem& ok = m_pItems[0];
    ok.m_x = m_left + 265;
    ok.m_y = m_top + 323;
    ok.m_caption.Assign("Ok");
    m_font.Load();
}

void CCreditsMenu::Unload()
{
    CMenuDialog::Unload();
    // The font is loaded by this class and not by the dialog, so its sprite is released here too.
    m_font.GetSprite()->Release();
}

void CCreditsMenu::OnItemSelected(int32_t index)
{
    if (index == 0)
        CMenu::Back();
}

void CCreditsMenu::Draw()
{
    CMenuDialog::Draw();
    for (const Role& role : kRoles)
    {
        // The label ends at x 180 and the lines start at 203; the first line shares the label's
        // row.
        m_font.DrawTextAligned(m_left + kRoleRightX, m_top + role.y, role.label, kRoleColour, kAlignRight);
        for (int32_t i = 0; i < role.lineCount; ++i)
            m_font.DrawTextAligned(m_left + kNameX, m_top + role.y + kLineStep * i, role.lines[i],
                                   kNameColour, kAlignLeft);
    }
    for (int32_t i = 0; i < 2; ++i)
        m_font.DrawTextAligned(m_left + kFooterCentreX, m_top + kFooterY[i], kFooterLines[i], kFooterColour,
                               kAlignCentre);
}
