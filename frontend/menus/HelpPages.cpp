/*
 * Holds the text and layout of the help pages as three tables, plus the sprite names of the item
 * icons. CHelpMenu::PageTexts and PageIcons scan the tables, keep the rows of the page asked for
 * and turn them into positioned lines and icons. The item numbers in the tables index
 * kItemSpriteNames, so both sides have to change together. Nothing flows or wraps: each y is fixed
 * by hand, and a longer text means moving what stands below it. The pictures drawn by
 * CHelpMenu::DrawPictures have fixed positions too and rely on the gaps left here.
 */
#include "frontend/menus/HelpPages.h"

// The tables are laid out by hand, one row a block, entry or cell and one line of text
// a line, so that they read like the pages.
// clang-format off
namespace help_pages
{
namespace
{
// The label y of a row in the three weapon and item columns of page 2. Row(0) is 116, which is 25
// below the column headings at 91, and Row(6), the last one used, is 326, clear of the
// "Miscellaneous Items" heading at 386.
constexpr int32_t Row(int32_t r)
{
    return 116 + 35 * r;
}

// Each item number from 0 to 22 appears once. The Items column runs 16, 17, 14, 13, 15, the order
// in which pages 6 and 7 describe them, so the row cannot be worked out from the number. The x is
// that of the icon; the label goes kLabelRightOfIcon further right. For item 8 that means the
// label at (296, 151) and the icon at (268, 161). The rows at 411 and 446 keep the same spacing of
// 35 under their own heading.
const Cell kCells[] = {
    // item, column, label row, label
    { 0,  45, Row(0), "Basic Guns"},
    { 1,  45, Row(1), "Plasma Turrets"},
    { 2,  45, Row(2), "Laser Turrets"},
    { 3,  45, Row(3), "Laser Cannon"},
    { 4,  45, Row(4), "Proton Cannon"},
    { 5,  45, Row(5), "Sonic Pulser"},
    { 6,  45, Row(6), "Guided-Laser Cannon"},
    { 7, 268, Row(0), "Missiles"},
    { 8, 268, Row(1), "HeatSeeking Missiles"},
    { 9, 268, Row(2), "HeatSeeking Nukes"},
    {10, 268, Row(3), "Laser-Guided Missiles"},
    {11, 268, Row(4), "Electric Tesla Charge"},
    {12, 268, Row(5), "Fire Balls"},
    {16, 471, Row(0), "Mines Pack"},
    {17, 471, Row(1), "Rockets Pack"},
    {14, 471, Row(2), "Lightning Ball"},
    {13, 471, Row(3), "Nuclear Bomb"},
    {15, 471, Row(4), "Armageddon Wave"},
    {18,  45, 411,    "Power Upgrade"},
    {19, 268, 411,    "Shields Upgrade"},
    {20, 471, 411,    "Undistructable Shield"},
    {21,  45, 446,    "One Up"},
    {22, 268, 446,    "Score Up"},
};
} // namespace

// The table is built on the first call and the same object is returned afterwards, so callers may
// keep the reference, and no other file's static initialisation can find it unbuilt. PageTexts
// walks the whole table and filters by page, so rows of a page need not be adjacent, but their
// relative order is the drawing order.
const std::vector<Block>& Blocks()
{
    // A block of n lines ends at y + 15 * (n - 1): the five lines at 86 on page 0 end at 146, and
    // the next block starts at 176. Each string is one line, and a forgotten comma would join two
    // literals into one. Page 1 leaves the space between 131 and 375 for the ships, shots and
    // icons. On page 8 the key names at x 222 pair with the right-aligned actions at x 192 only by
    // position, so both blocks need the same number of lines in the same order.
    static const std::vector<Block> blocks = {
        // page, x, y, colour, alignment, lines
        {0,  45,  26, kHead, kAlignLeft,  {"Game Overview:"}},
        {0,  45,  56, kBody, kAlignLeft,  {"Tarnix is a new generation of scrolling space shooter."}},
        {0,  45,  86, kBody, kAlignLeft,  {
            "Your mission is to travel through worm-holes from world to world and clear",
            "each world of the enemy. Somewhere in every world lies the hatch: fly near",
            "it and it attaches itself to your ship. Carry the hatch to the vortex hole",
            "and the hole closes, opening the way to the next world.",
            "Every world you clear brings you closer to the enemy's home.",
        }},
        {0,  45, 176, kBody, kAlignLeft,  {
            "On your way you will find new weapons and upgrades for them, repairs for",
            "your ship's shields and power-ups that help you survive the battle.",
            "Collect them all: the enemy grows stronger from world to world.",
        }},
        {0,  45, 251, kHead, kAlignLeft,  {"How to play: Spaceship Controls"}},
        {0,  45, 281, kBody, kAlignLeft,  {
            "Your ship turns left and right and thrusts forward and backward.",
            "Gravity pulls the ship down unless it moves, so keep your engines busy.",
            "With the keyboard, the arrow keys turn the ship and thrust.",
            "With the mouse, the ship turns towards the pointer.",
            "A joystick turns and thrusts the ship as well.",
        }},

        {1,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon Categories and Upgrades"}},
        {1,  45,  56, kBody, kAlignLeft,  {
            "The primary weapon can be upgraded and has unlimited ammunition.",
            "The secondary weapon fires missiles and other projectiles, with limited ammunition.",
            "Items are used at will and help you in many ways.",
            "Collecting the primary weapon you already carry upgrades it.",
            "Every primary weapon has five upgrades, each more lethal than the last",
            "and sometimes faster.",
        }},
        {1,  45, 375, kBody, kAlignLeft,  {
            "Secondary weapons and items are limited: each one you collect adds to",
            "what you carry, so they stack up. Use them wisely, as you may need",
            "them when the battle gets tough.",
        }},

        {2,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Types"}},
        {2,  45,  56, kBody, kAlignLeft,  {
            "The following table contains the list of all available weapons and items in the game.",
        }},
        {2,  45,  91, kHead, kAlignLeft,  {"Primary Weapons"}},
        {2, 268,  91, kHead, kAlignLeft,  {"Secondary Weapons"}},
        {2, 471,  91, kHead, kAlignLeft,  {"Items"}},
        {2,  45, 386, kHead, kAlignLeft,  {"Miscellaneous Items"}},

        {3,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Information Details"}},

        {4,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Information Details (Page 2)"}},

        {5,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Information Details (Page 3)"}},

        {6,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Information Details (Page 4)"}},

        {7,  45,  26, kHead, kAlignLeft,  {"How to play: Weapon and Item Information Details (Page 5)"}},
        {7,  73,  66, kBody, kAlignLeft,  {
            "The Armageddon Wave sends a wave of energy out from your ship across",
            "the whole screen. Every enemy the wave reaches is hit hard, and most",
            "of them do not survive it. Keep it for the moments when you are",
            "surrounded and there is no other way out.",
        }},
        {7,  45, 171, kHead, kAlignLeft,  {"How to play: World Objects (Page 1)"}},
        {7,  45, 201, kBody, kAlignLeft,  {
            "The objective of every level is to destroy the enemy units, find the vortex",
            "hole and close it with the hatch. When your ship comes near the hatch, it",
            "takes the hatch on a tractor chain. The hatch is heavy and pulls the ship",
            "down, so use your thrust. The Left Shift key drops the hatch.",
            "Dropping the hatch on the hole, or just moving next to the hole with it,",
            "closes the hole.",
        }},
        {7, 226, 410, kGrey, kAlignCentre, {"Hatch"}},
        {7, 450, 410, kGrey, kAlignCentre, {"Vortex Hole"}},

        {8,  45,  26, kHead, kAlignLeft,  {"How to play: World Objects (Page 2)"}},
        {8,  45,  56, kBody, kAlignLeft,  {
            "Some passages are closed by gates. Every closed gate has a button:",
            "fire at the button or hit it with your ship and the gate opens for a",
            "while. Be quick, as the gate closes again.",
            "Some gates have several buttons, and any one of them opens the gate.",
            "Look around when a gate bars your way.",
        }},
        {8, 206, 210, kGrey, kAlignCentre, {"Button OFF"}},
        {8, 480, 210, kGrey, kAlignCentre, {"Button ON"}},
        {8,  45, 240, kHead, kAlignLeft,  {"Default Keys:"}},
        {8, 192, 270, kBody, kAlignRight, {
            "Rotate Left:",
            "Rotate Right:",
            "Accelerate Forward:",
            "Accelerate Backward:",
            "Fire:",
            "Use Item:",
            "Release Hatch:",
            "Next Item:",
            "Select Weapon:",
        }},
        {8, 222, 270, kGrey, kAlignLeft,  {
            "Left Arrow",
            "Right Arrow",
            "Up Arrow",
            "Down Arrow",
            "Left Control",
            "Space",
            "Left Shift",
            "TAB",
            "1, 2, 3 ,4 ,5 ,6 ,7 Keys",
        }},
    };
    return blocks;
}

// Built once on the first call, like Blocks(). PageTexts and PageIcons both read it, so one row
// supplies the name, the lines and the icon.
const std::vector<Entry>& Entries()
{
    // An entry with n lines takes 15 * (n + 1) pixels, the name included. The one at 161 on page 4
    // has four lines, ends its 75 pixels at 236 and leaves 20 before the next at 256. Rows have to
    // stay above y 490, where the arrows and the page number are. The names are separate strings
    // from the labels in kCells, so a renamed item needs a change in both tables. Items 18 to 22
    // appear only in the page 2 table.
    static const std::vector<Entry> entries = {
        // page, y, item, name, lines
        {3,  66,  0, "Basic Guns", {
            "Fires a fast stream of bullets straight ahead.",
            "A high rate of fire and low damage a shot.",
            "Good against light enemy craft.",
        }},
        {3, 146,  1, "Plasma Turrets", {
            "Fires hot plasma bolts straight ahead.",
            "A medium rate of fire and medium damage.",
            "Good against fighters and light turrets.",
        }},
        {3, 226,  2, "Laser Turrets", {
            "Fires laser bolts that fly very fast.",
            "A high rate of fire and medium damage.",
            "Good against quick enemy fighters.",
        }},
        {3, 306,  3, "Laser Cannons", {
            "Fires heavy laser beams straight ahead.",
            "A low rate of fire and high damage.",
            "Good against armoured craft and turrets.",
        }},
        {3, 386,  4, "Proton Cannons", {
            "Fires proton charges that tear through hulls.",
            "A medium rate of fire and high damage.",
            "Good against heavy enemy units.",
        }},

        {4,  66,  5, "Sonic Pulser", {
            "Sends out a wide front of sound that grows",
            "as it flies, hitting everything in its way.",
            "A low rate of fire and medium damage.",
            "Good against groups of enemies.",
        }},
        {4, 161,  6, "Guided Lasers", {
            "Fires laser bolts that turn towards the",
            "nearest enemy on their way.",
            "A medium rate of fire and medium damage.",
            "Good against enemies that are hard to aim at.",
        }},
        {4, 256,  7, "Missiles Pods", {
            "Fires missiles straight ahead that explode",
            "on impact.",
            "A low rate of fire and high damage.",
            "Good against turrets and slow craft.",
        }},
        {4, 366,  8, "Heat-Seeking Missiles Pods", {
            "Fires missiles that seek the nearest enemy.",
            "A low rate of fire and high damage.",
            "Good against fast moving enemies.",
        }},

        {5,  66,  9, "Heat-Seeking Nuke Missiles Pods", {
            "Fires nuclear missiles that seek the nearest enemy.",
            "A very low rate of fire and very high damage.",
            "Good against the toughest enemy units.",
        }},
        {5, 161, 10, "Laser-Guided Missiles", {
            "Fires missiles that follow the ship's aim,",
            "so you steer them to their target.",
            "A low rate of fire and high damage.",
            "Good against targets behind cover.",
        }},
        {5, 271, 11, "Electric Tesla Charger", {
            "Throws electric lightning at the enemies",
            "close to your ship.",
            "A high rate of fire and medium damage.",
            "Good against enemies that come near.",
        }},
        {5, 381, 12, "Fire Balls Cannon", {
            "Fires balls of fire that burn what they hit.",
            "A medium rate of fire and high damage.",
        }},

        {6,  66, 16, "Mines Pack", {
            "Drops mines behind your ship that explode",
            "when an enemy comes near.",
            "Each pack adds mines to what you carry.",
            "High damage to whatever touches them.",
            "Good against enemies that chase you.",
        }},
        {6, 191, 17, "Missiles Pack", {
            "Adds missiles to your secondary weapon.",
            "Collect it to refill your ammunition.",
        }},
        {6, 271, 14, "Lightning Ball", {
            "Launches a ball of lightning that strikes",
            "every enemy around it as it flies.",
            "High damage to everything nearby.",
            "Good against swarms of enemies.",
        }},
        {6, 381, 13, "Nuclear Bomb", {
            "Drops a nuclear bomb whose blast destroys",
            "almost everything on the screen.",
            "Very high damage in a wide area.",
            "Keep it for the hardest moments.",
        }},
    };
    return entries;
}

// A view of the constant array, without a copy; kCells has static storage, so the span stays valid
// for the whole run.
std::span<const Cell> Cells()
{
    return kCells;
}
} // namespace help_pages

// Indexed by the item number of Cell, Entry and CHelpMenu::Icon: item 16, for example, loads
// "ItemMinesPack". Inserting or reordering names shifts the icons of every later number, including
// the 0 and 15 written directly in PageIcons. Load reads all kItemIconCount elements, and an
// initialiser list that is too short still compiles but leaves null pointers at the end. The
// strings are passed to the sprite loader and not shown to the player, so their spelling is
// independent of the labels.
const char* const CHelpMenu::kItemSpriteNames[kItemIconCount] = {
    "ItemPrimGun", "ItemPlasma", "ItemLaserTurret", "ItemLaserCannon",
    "ItemProtonCannon", "ItemSonicPulser", "ItemGuidedLaserCannon", "ItemRocket",
    "ItemHeatSeekingRocket", "ItemHeatSeekingNukes", "ItemLaserGuidedMissile", "ItemElectricLightning",
    "ItemFireBalls", "ItemNukeBomb", "ItemLightningBall", "ItemArmagedon",
    "ItemMinesPack", "ItemMissilesPack", "ItemPowerUp", "ItemUnBreakShield",
    "ItemShieldPlus", "ItemOneUp", "ItemScoreUp",
};
// clang-format on
