#include "frontend/menus/HelpMenu.h"

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/menus/MainMenu.h"

#include <cstdio>

namespace
{
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 1;
constexpr int32_t kAlignCentre = 2;
constexpr int32_t kLineStep = 15;
constexpr int32_t kLastPage = CHelpMenu::kPageCount - 1;
constexpr uint32_t kHead = CHelpMenu::kHeadingColour;
constexpr uint32_t kBody = CHelpMenu::kBodyColour;
constexpr uint32_t kGrey = CHelpMenu::kCaptionColour;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* const kNames[3] = {"ArrowLeft", "ArrowRight", "GenericButton"};
const char* const kHighlightNames[3] = {"ArrowLeft_h", "ArrowRight_h", "GenericButton_h"};

// A block of body lines 15 pixels apart from (x, y).
struct Block
{
    int32_t page;
    int32_t x;
    int32_t y;
    uint32_t colour;
    int32_t align;
    std::vector<const char*> lines;
};

const std::vector<Block>& Blocks()
{
    static const std::vector<Block> blocks = {
        {0, 45, 26, kHead, kAlignLeft, {"Game Overview:"}},
        {0, 45, 56, kBody, kAlignLeft, {"Tarnix is a new generation of scrolling space shooter."}},
        {0,
         45,
         86,
         kBody,
         kAlignLeft,
         {"Your mission is to travel through worm-holes from world to world and clear",
          "each world of the enemy. Somewhere in every world lies the hatch: fly near",
          "it and it attaches itself to your ship. Carry the hatch to the vortex hole",
          "and the hole closes, opening the way to the next world.",
          "Every world you clear brings you closer to the enemy's home."}},
        {0,
         45,
         176,
         kBody,
         kAlignLeft,
         {"On your way you will find new weapons and upgrades for them, repairs for",
          "your ship's shields and power-ups that help you survive the battle.",
          "Collect them all: the enemy grows stronger from world to world."}},
        {0, 45, 251, kHead, kAlignLeft, {"How to play: Spaceship Controls"}},
        {0,
         45,
         281,
         kBody,
         kAlignLeft,
         {"Your ship turns left and right and thrusts forward and backward.",
          "Gravity pulls the ship down unless it moves, so keep your engines busy.",
          "With the keyboard, the arrow keys turn the ship and thrust.",
          "With the mouse, the ship turns towards the pointer.",
          "A joystick turns and thrusts the ship as well."}},

        {1, 45, 26, kHead, kAlignLeft, {"How to play: Weapon Categories and Upgrades"}},
        {1,
         45,
         56,
         kBody,
         kAlignLeft,
         {"The primary weapon can be upgraded and has unlimited ammunition.",
          "The secondary weapon fires missiles and other projectiles, with limited ammunition.",
          "Items are used at will and help you in many ways.",
          "Collecting the primary weapon you already carry upgrades it.",
          "Every primary weapon has five upgrades, each more lethal than the last", "and sometimes faster."}},
        {1,
         45,
         375,
         kBody,
         kAlignLeft,
         {"Secondary weapons and items are limited: each one you collect adds to",
          "what you carry, so they stack up. Use them wisely, as you may need",
          "them when the battle gets tough."}},

        {2, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Types"}},
        {2,
         45,
         56,
         kBody,
         kAlignLeft,
         {"The following table contains the list of all available weapons and items in the game."}},
        {2, 45, 91, kHead, kAlignLeft, {"Primary Weapons"}},
        {2, 268, 91, kHead, kAlignLeft, {"Secondary Weapons"}},
        {2, 471, 91, kHead, kAlignLeft, {"Items"}},
        {2, 45, 386, kHead, kAlignLeft, {"Miscellaneous Items"}},

        {3, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Information Details"}},
        {4, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Information Details (Page 2)"}},
        {5, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Information Details (Page 3)"}},
        {6, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Information Details (Page 4)"}},
        {7, 45, 26, kHead, kAlignLeft, {"How to play: Weapon and Item Information Details (Page 5)"}},
        {7,
         73,
         66,
         kBody,
         kAlignLeft,
         {"The Armageddon Wave sends a wave of energy out from your ship across",
          "the whole screen. Every enemy the wave reaches is hit hard, and most",
          "of them do not survive it. Keep it for the moments when you are",
          "surrounded and there is no other way out."}},
        {7, 45, 171, kHead, kAlignLeft, {"How to play: World Objects (Page 1)"}},
        {7,
         45,
         201,
         kBody,
         kAlignLeft,
         {"The objective of every level is to destroy the enemy units, find the vortex",
          "hole and close it with the hatch. When your ship comes near the hatch, it",
          "takes the hatch on a tractor chain. The hatch is heavy and pulls the ship",
          "down, so use your thrust. The Left Shift key drops the hatch.",
          "Dropping the hatch on the hole, or just moving next to the hole with it,", "closes the hole."}},
        {7, 226, 410, kGrey, kAlignCentre, {"Hatch"}},
        {7, 450, 410, kGrey, kAlignCentre, {"Vortex Hole"}},

        {8, 45, 26, kHead, kAlignLeft, {"How to play: World Objects (Page 2)"}},
        {8,
         45,
         56,
         kBody,
         kAlignLeft,
         {"Some passages are closed by gates. Every closed gate has a button:",
          "fire at the button or hit it with your ship and the gate opens for a",
          "while. Be quick, as the gate closes again.",
          "Some gates have several buttons, and any one of them opens the gate.",
          "Look around when a gate bars your way."}},
        {8, 206, 210, kGrey, kAlignCentre, {"Button OFF"}},
        {8, 480, 210, kGrey, kAlignCentre, {"Button ON"}},
        {8, 45, 240, kHead, kAlignLeft, {"Default Keys:"}},
        {8,
         192,
         270,
         kBody,
         kAlignRight,
         {"Rotate Left:", "Rotate Right:", "Accelerate Forward:", "Accelerate Backward:", "Fire:",
          "Use Item:", "Release Hatch:", "Next Item:", "Select Weapon:"}},
        {8,
         222,
         270,
         kGrey,
         kAlignLeft,
         {"Left Arrow", "Right Arrow", "Up Arrow", "Down Arrow", "Left Control", "Space", "Left Shift", "TAB",
          "1, 2, 3 ,4 ,5 ,6 ,7 Keys"}},
    };
    return blocks;
}

// One weapon or item described on pages 3 to 6: icon, name and lines.
struct Entry
{
    int32_t page;
    int32_t y;
    int32_t item;
    const char* name;
    std::vector<const char*> lines;
};

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries = {
        {3,
         66,
         0,
         "Basic Guns",
         {"Fires a fast stream of bullets straight ahead.", "A high rate of fire and low damage a shot.",
          "Good against light enemy craft."}},
        {3,
         146,
         1,
         "Plasma Turrets",
         {"Fires hot plasma bolts straight ahead.", "A medium rate of fire and medium damage.",
          "Good against fighters and light turrets."}},
        {3,
         226,
         2,
         "Laser Turrets",
         {"Fires laser bolts that fly very fast.", "A high rate of fire and medium damage.",
          "Good against quick enemy fighters."}},
        {3,
         306,
         3,
         "Laser Cannons",
         {"Fires heavy laser beams straight ahead.", "A low rate of fire and high damage.",
          "Good against armoured craft and turrets."}},
        {3,
         386,
         4,
         "Proton Cannons",
         {"Fires proton charges that tear through hulls.", "A medium rate of fire and high damage.",
          "Good against heavy enemy units."}},
        {4,
         66,
         5,
         "Sonic Pulser",
         {"Sends out a wide front of sound that grows", "as it flies, hitting everything in its way.",
          "A low rate of fire and medium damage.", "Good against groups of enemies."}},
        {4,
         161,
         6,
         "Guided Lasers",
         {"Fires laser bolts that turn towards the", "nearest enemy on their way.",
          "A medium rate of fire and medium damage.", "Good against enemies that are hard to aim at."}},
        {4,
         256,
         7,
         "Missiles Pods",
         {"Fires missiles straight ahead that explode", "on impact.", "A low rate of fire and high damage.",
          "Good against turrets and slow craft."}},
        {4,
         366,
         8,
         "Heat-Seeking Missiles Pods",
         {"Fires missiles that seek the nearest enemy.", "A low rate of fire and high damage.",
          "Good against fast moving enemies."}},
        {5,
         66,
         9,
         "Heat-Seeking Nuke Missiles Pods",
         {"Fires nuclear missiles that seek the nearest enemy.",
          "A very low rate of fire and very high damage.", "Good against the toughest enemy units."}},
        {5,
         161,
         10,
         "Laser-Guided Missiles",
         {"Fires missiles that follow the ship's aim,", "so you steer them to their target.",
          "A low rate of fire and high damage.", "Good against targets behind cover."}},
        {5,
         271,
         11,
         "Electric Tesla Charger",
         {"Throws electric lightning at the enemies", "close to your ship.",
          "A high rate of fire and medium damage.", "Good against enemies that come near."}},
        {5,
         381,
         12,
         "Fire Balls Cannon",
         {"Fires balls of fire that burn what they hit.", "A medium rate of fire and high damage."}},
        {6,
         66,
         16,
         "Mines Pack",
         {"Drops mines behind your ship that explode", "when an enemy comes near.",
          "Each pack adds mines to what you carry.", "High damage to whatever touches them.",
          "Good against enemies that chase you."}},
        {6,
         191,
         17,
         "Missiles Pack",
         {"Adds missiles to your secondary weapon.", "Collect it to refill your ammunition."}},
        {6,
         271,
         14,
         "Lightning Ball",
         {"Launches a ball of lightning that strikes", "every enemy around it as it flies.",
          "High damage to everything nearby.", "Good against swarms of enemies."}},
        {6,
         381,
         13,
         "Nuclear Bomb",
         {"Drops a nuclear bomb whose blast destroys", "almost everything on the screen.",
          "Very high damage in a wide area.", "Keep it for the hardest moments."}},
    };
    return entries;
}

// The weapon and item table of page 2: item and label at a column and row.
struct Cell
{
    int32_t item;
    int32_t x;
    int32_t labelY;
    const char* label;
};

constexpr int32_t kRow(int32_t r)
{
    return 116 + 35 * r;
}

const Cell kCells[] = {
    {0, 45, kRow(0), "Basic Guns"},
    {1, 45, kRow(1), "Plasma Turrets"},
    {2, 45, kRow(2), "Laser Turrets"},
    {3, 45, kRow(3), "Laser Cannon"},
    {4, 45, kRow(4), "Proton Cannon"},
    {5, 45, kRow(5), "Sonic Pulser"},
    {6, 45, kRow(6), "Guided-Laser Cannon"},
    {7, 268, kRow(0), "Missiles"},
    {8, 268, kRow(1), "HeatSeeking Missiles"},
    {9, 268, kRow(2), "HeatSeeking Nukes"},
    {10, 268, kRow(3), "Laser-Guided Missiles"},
    {11, 268, kRow(4), "Electric Tesla Charge"},
    {12, 268, kRow(5), "Fire Balls"},
    {16, 471, kRow(0), "Mines Pack"},
    {17, 471, kRow(1), "Rockets Pack"},
    {14, 471, kRow(2), "Lightning Ball"},
    {13, 471, kRow(3), "Nuclear Bomb"},
    {15, 471, kRow(4), "Armageddon Wave"},
    {18, 45, 411, "Power Upgrade"},
    {19, 268, 411, "Shields Upgrade"},
    {20, 471, 411, "Undistructable Shield"},
    {21, 45, 446, "One Up"},
    {22, 268, 446, "Score Up"},
};
// Icons lie 10 pixels below their labels and 28 pixels left of them.
constexpr int32_t kIconBelowLabel = 10;
constexpr int32_t kLabelRightOfIcon = 28;
} // namespace

const char* const CHelpMenu::kItemSpriteNames[kItemIconCount] = {"ItemPrimGun",
                                                                 "ItemPlasma",
                                                                 "ItemLaserTurret",
                                                                 "ItemLaserCannon",
                                                                 "ItemProtonCannon",
                                                                 "ItemSonicPulser",
                                                                 "ItemGuidedLaserCannon",
                                                                 "ItemRocket",
                                                                 "ItemHeatSeekingRocket",
                                                                 "ItemHeatSeekingNukes",
                                                                 "ItemLaserGuidedMissile",
                                                                 "ItemElectricLightning",
                                                                 "ItemFireBalls",
                                                                 "ItemNukeBomb",
                                                                 "ItemLightningBall",
                                                                 "ItemArmagedon",
                                                                 "ItemMinesPack",
                                                                 "ItemMissilesPack",
                                                                 "ItemPowerUp",
                                                                 "ItemUnBreakShield",
                                                                 "ItemShieldPlus",
                                                                 "ItemOneUp",
                                                                 "ItemScoreUp"};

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
        for (size_t i = 0; i < entry.lines.size(); ++i)
            texts.push_back(
                {73, entry.y + kLineStep * static_cast<int32_t>(i + 1), kBody, kAlignLeft, entry.lines[i]});
    }
    if (page == 2)
        for (const Cell& cell : kCells)
            texts.push_back({cell.x + kLabelRightOfIcon, cell.labelY, kBody, kAlignLeft, cell.label});
    return texts;
}

std::vector<CHelpMenu::Icon> CHelpMenu::PageIcons(int32_t page)
{
    std::vector<Icon> icons;
    if (page == 1)
    {
        icons.push_back({0, 141, 341});
        for (int32_t i = 0; i < 5; ++i)
            icons.push_back({0, 408 + 40 * i, 341});
    }
    if (page == 2)
        for (const Cell& cell : kCells)
            icons.push_back({cell.item, cell.x, cell.labelY + kIconBelowLabel});
    for (const Entry& entry : Entries())
        if (entry.page == page)
            icons.push_back({entry.item, 45, entry.y + 10});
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
        CSprite* frame = m_itemAnimations[icon.item].GetFrame();
        if (frame != nullptr)
            frame->DrawOffset(m_left + icon.x, m_top + icon.y, kWhite);
    }
    DrawPictures();
    char pageText[32];
    std::snprintf(pageText, sizeof pageText, kPageFormat, m_page + 1, kPageCount);
    const CMenuItem& right = m_pItems[kRightArrow];
    m_font.DrawTextAligned(right.m_x + 40, right.m_y, pageText, kGrey, kAlignLeft);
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
            SetBlendMode(BlendMode::Additive);
            struct Shot
            {
                int32_t x, y;
                float angle;
            };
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
            button->DrawRect(l + 183, t + 163, platform::RectI{193, 48, 242, 81});
            button->DrawRect(l + 456, t + 163, platform::RectI{193, 112, 242, 143});
        }
    }
}
