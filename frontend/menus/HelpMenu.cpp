/*
 * Lays out and draws a paged help dialog from constant tables. PageTexts and PageIcons filter the
 * tables for one page and add a few icons that are written in code. Draw calls both anew each
 * frame, offsets the results by the dialog's position and then draws the page's pictures. m_page
 * selects the page; OnItemSelected changes it and keeps the arrows' enabled flags in step. Load
 * has to run before Draw so that the item animations have their sprites, and Unload detaches them
 * again.
 */
#include "frontend/menus/HelpMenu.h"

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/menus/HelpPages.h"
#include "frontend/menus/MainMenu.h"

#include <cstdio>

namespace
{
using namespace help_pages;

constexpr int32_t kLastPage = CHelpMenu::kPageCount - 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* const kNames[3] = {"ArrowLeft", "ArrowRight", "GenericButton"};
const char* const kHighlightNames[3] = {"ArrowLeft_h", "ArrowRight_h", "GenericButton_h"};
} // namespace

// Collects blocks first, then entries, then table labels, which is also the order Draw paints them
// in. The text pointers refer to string literals, so the result does not depend on the tables'
// vectors.
std::vector<CHelpMenu::Text> CHelpMenu::PageTexts(int32_t page)
{
    std::vector<Text> texts;
    for (const Block& block : Blocks())
    {
        if (block.page != page)
            continue;
        for (size_t i = 0; i < block.lines.size(); ++i)
            texts.push_back({block.x, block.y + kLineStep * static_cast<int32_t>(i), block.colour,
                             block.align, block.lines[i]});
    }
    for (const Entry& entry : Entries())
    {
        if (entry.page != page)
            continue;
        texts.push_back({73, entry.y, kHead, kAlignLeft, entry.name});
        // The name takes the first row, hence i + 1: an entry at y 66 has its name at 66 and its
        // lines at 81, 96 and 111.
        for (size_t i = 0; i < entry.lines.size(); ++i)
            texts.push_back(
                {73, entry.y + kLineStep * static_cast<int32_t>(i + 1), kBody, kAlignLeft, entry.lines[i]});
    }
    if (page == 2)
        for (const Cell& cell : Cells())
            texts.push_back({cell.x + kLabelRightOfIcon, cell.labelY, kBody, kAlignLeft, cell.label});
    return texts;
}

std::vector<CHelpMenu::Icon> CHelpMenu::PageIcons(int32_t page)
{
    std::vector<Icon> icons;
    if (page == 1)
    {
        icons.push_back({0, 141, 341});
        // Five icons at x 408, 448, 488, 528 and 568, spread evenly around x 488, where
        // DrawPictures puts the second ship.
        for (int32_t i = 0; i < 5; ++i)
            icons.push_back({0, 408 + 40 * i, 341});
    }
    if (page == 2)
        for (const Cell& cell : Cells())
            icons.push_back({cell.item, cell.x, cell.labelY + kIconBelowLabel});
    for (const Entry& entry : Entries())
        if (entry.page == page)
            icons.push_back({entry.item, 45, entry.y + 10});
    // Item 15 is described by a plain block at (73, 66) instead of an entry, so its icon is added
    // here at the place an entry would give it: x 45, y 66 + 10.
    if (page == 7)
        icons.push_back({15, 45, 76});
    return icons;
}

const char* const* CHelpMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CHelpMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CHelpMenu::GetItemSize(int32_t& width, int32_t& height)
{
    // The arrows are resized to 19 x 19 below; the framework sizes all items alike.
    width = 158;
    height = 27;
}

void CHelpMenu::Load()
{
    CMenuDialog::Load();
    SetRect(50, 50, 700, 550);
    m_title.Assign(kTitle);
    m_page = 0;
    CMenuItem& left = m_pItems[kLeftArrow];
    left.m_x = m_left + 60;
    left.m_y = m_top + 490;
    left.m_width = 19;
    left.m_height = 19;
    left.m_enabled = false;
    CMenuItem& right = m_pItems[kRightArrow];
    right.m_x = m_left + 100;
    right.m_y = m_top + 490;
    right.m_width = 19;
    right.m_height = 19;
    right.m_enabled = true;
    CMenuItem& ok = m_pItems[kOk];
    ok.m_x = m_left + 500;
    ok.m_y = m_top + 490;
    ok.m_caption.Assign("Ok");
    m_font.Load();
    CMVSprite* pictures[7] = {&m_ship, &m_arrowRotateRight, &m_arrowUp, &m_gunAmmo, &m_hatch,
                              &m_hole, &m_gateButton};
    for (int32_t i = 0; i < 7; ++i)
        pictures[i]->Load(kPictureNames[i], -1, -1);
    // Borrowed from m_ship, so it is usable only until Unload releases that sprite.
    m_pShipFrame = m_ship.GetFrame(20);
    for (int32_t i = 0; i < kItemIconCount; ++i)
    {
        m_itemSprites[i].Load(kItemSpriteNames[i], -1, -1);
        m_itemAnimations[i].SetSprite(&m_itemSprites[i]);
    }
    m_holeAnimation.SetSprite(&m_hole);
}

void CHelpMenu::Unload()
{
    CMenuDialog::Unload();
    for (CMVSprite* sprite :
         {&m_ship, &m_arrowRotateRight, &m_arrowUp, &m_gunAmmo, &m_hatch, &m_hole, &m_gateButton})
        sprite->Release();
    m_pShipFrame = nullptr;
    m_font.GetSprite()->Release();
    for (int32_t i = 0; i < kItemIconCount; ++i)
    {
        // Detached first, so that the animation does not point at a released sprite.
        m_itemAnimations[i].SetSprite(nullptr);
        m_itemSprites[i].Release();
    }
    m_holeAnimation.SetSprite(nullptr);
}

void CHelpMenu::OnItemSelected(int32_t index)
{
    switch (index)
    {
    case kLeftArrow:
        if (m_page == 0)
            return;
        --m_page;
        if (m_page == 0)
            m_pItems[kLeftArrow].m_enabled = false;
        // The right arrow is disabled only on the last page, so the step from page 8 to 7 is the
        // one that has to enable it again.
        if (m_page == kLastPage - 1)
            m_pItems[kRightArrow].m_enabled = true;
        break;
    case kRightArrow:
        if (m_page == kLastPage)
            return;
        ++m_page;
        if (m_page == kLastPage)
            m_pItems[kRightArrow].m_enabled = false;
        if (m_page == 1)
            m_pItems[kLeftArrow].m_enabled = true;
        break;
    case kOk:
        // The class qualifier is needed: CHelpMenu::Back calls OnItemSelected(kOk), so a virtual
        // call here would recurse without end.
        CMenu::Back();
        break;
    default:
        break;
    }
}

void CHelpMenu::Back()
{
    OnItemSelected(kOk);
}

void CHelpMenu::Draw()
{
    CMenuDialog::Draw();
    for (const Text& text : PageTexts(m_page))
        m_font.DrawTextAligned(m_left + text.x, m_top + text.y, text.text, text.colour, text.align);
    for (const Icon& icon : PageIcons(m_page))
    {
        // Icons with the same item share one animation, so the six on page 1 show the same frame.
        CSprite* frame = m_itemAnimations[icon.item].GetFrame();
        if (frame != nullptr)
            frame->DrawOffset(m_left + icon.x, m_top + icon.y, kWhite);
    }
    DrawPictures();
    char pageText[32];
    std::snprintf(pageText, sizeof pageText, kPageFormat, m_page + 1, kPageCount);
    const CMenuItem& right = m_pItems[kRightArrow];
    m_font.DrawTextAligned(right.m_x + 40, right.m_y, pageText, kGrey, kAlignLeft);
    // Runs for the icons of the other pages too, so their animations go on while they are not
    // shown.
    for (CSpriteAnimation& animation : m_itemAnimations)
        animation.Update();
    m_holeAnimation.Update();
}

void CHelpMenu::DrawPictures()
{
    const int32_t l = m_left;
    const int32_t t = m_top;
    if (m_page == 0)
    {
        if (m_pShipFrame != nullptr)
        {
            m_pShipFrame->Draw(l + 227, t + 432);
            m_pShipFrame->Draw(l + 457, t + 432);
        }
        if (CSprite* arrow = m_arrowRotateRight.m_pFirstFrame)
        {
            arrow->Draw(l + 250, t + 381);
            // Mirrored about its placing point: the turn the other way.
            arrow->DrawTransformed(l + 199, t + 381, 0, 0, 0.0f, -1.0f, 1.0f, kWhite);
        }
        if (CSprite* arrow = m_arrowUp.m_pFirstFrame)
        {
            arrow->Draw(l + 435, t + 366);
            // The y scale of -1 turns the up arrow upside down, for the thrust backward.
            arrow->DrawTransformed(l + 435, t + 501, 0, 0, 0.0f, 1.0f, -1.0f, kWhite);
        }
    }
    else if (m_page == 1)
    {
        if (CSprite* ship = m_ship.m_pFirstFrame)
        {
            ship->Draw(l + 141, t + 226);
            ship->Draw(l + 488, t + 226);
        }
        if (CSprite* shot = m_gunAmmo.m_pFirstFrame)
        {
            // Has to be set back to Normal after the shots, or whatever is drawn next would be
            // blended additively too.
            SetBlendMode(BlendMode::Additive);
            struct Shot
            {
                int32_t x, y;
                float angle;
            };
            // The first shot belongs to the left ship, 100 to the right of its x of 141. The other
            // five fan out from the right ship at 488, their angles 0.3 apart around 1.5708, a
            // quarter turn.
            static constexpr Shot kShots[6] = {{241, 218, 1.5708f}, {588, 218, 1.5708f}, {568, 258, 1.2708f},
                                               {568, 178, 1.8708f}, {548, 288, 0.9708f}, {548, 148, 2.1708f}};
            for (const Shot& s : kShots)
                shot->DrawTransformed(l + s.x, t + s.y, 7, 16, s.angle, 0.45f, 1.0f, kWhite);
            SetBlendMode(BlendMode::Normal);
        }
    }
    else if (m_page == 7)
    {
        if (CSprite* hatch = m_hatch.m_pFirstFrame)
            hatch->DrawRect(l + 183, t + 363, platform::RectI{6, 13, 84, 45});
        if (CSprite* hole = m_holeAnimation.GetFrame())
            hole->Draw(l + 456, t + 363);
    }
    else if (m_page == 8)
    {
        if (CSprite* button = m_gateButton.m_pFirstFrame)
        {
            // Two parts of one frame, placed above the captions for OFF at x 206 and ON at x 480
            // in Blocks().
            button->DrawRect(l + 183, t + 163, platform::RectI{193, 48, 242, 81});
            button->DrawRect(l + 456, t + 163, platform::RectI{193, 112, 242, 143});
        }
    }
}
