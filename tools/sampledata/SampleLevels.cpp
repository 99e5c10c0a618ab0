#include "tools/sampledata/SampleLevels.h"

#include "tools/sampledata/SampleTileMaps.h"

#include <array>
#include <string>
#include <string_view>

namespace tools
{
namespace
{
constexpr int kTile = 64;
constexpr uint8_t kEmpty = 255;
constexpr uint8_t kWall = 0; // the tile sets of the sample scenery, in its order
constexpr uint8_t kDecoration = 1;
constexpr uint8_t kFar = 2;

// Type ids of the level file.
constexpr uint32_t kShip = 0;
constexpr uint32_t kItem = 5;
constexpr uint32_t kInfoBar = 14;
constexpr uint32_t kHole = 19;
constexpr uint32_t kHatch = 20;

// The tomb, a row a line: '#' wall, 'g' wall glyphs (decoration, not solid), the letters
// where objects lie (at their tile's centre): S the ship's start, h the hatch, H the
// hole (standing on the floor below it), i the pick-ups and t the triggers, each in
// reading order. Everything else is free.
constexpr std::array<std::string_view, 24> kRows = {
    "########################################", "#......#...............#...............#",
    "#..t...#.......i.......#.......i.......#", "#......#.....####......#......####.....#",
    "#..S...#.....####..............##......#", "#......#...............t...............#",
    "#......i...............#...............#", "#......................#.......i.......#",
    "#......#######....######...............#", "#......#...............#....########...#",
    "#......#...............#....#......#...#", "##..####....##....i....#....#......#...#",
    "#......#....##.........#....#......#...#", "#..i...#...............#....#..t.......#",
    "#......#.......t.......#....#..H.......#", "#..........................i#######....#",
    "#......................................#", "#.....##########.......................#",
    "#.....#........#.........#.............#", "#..t..#...h....#.........#......i......#",
    "#.....#..................#....####.....#", "#.....#..i...............#.............#",
    "#gg.gg#gg.gg.ggg..g.g.gg.#g.gg.gg.g.gg.#", "########################################",
};

// The pick-ups in reading order: kind (the item classes' order) and amount.
struct Pickup
{
    uint32_t kind;
    int32_t amount;
};
constexpr Pickup kPickups[] = {
    {22, 10}, // score points above the first pillar
    {1, 10},  // the plasma cannon, in the upper right hall
    {18, 10}, // a repair at the start chamber's door
    {2, 10},  // laser turrets
    {7, 10},  // missiles, in the middle hall
    {19, 10}, // shields, below the start
    {5, 10},  // the sonic pulser at the corridor's fork
    {21, 1},  // an extra life in the lower right hall
    {22, 10}, // score points beside the hatch's chamber
};

struct Trigger
{
    const char* text;
    int32_t radius;
    bool arrowAtHole;
};
// The texts are broken into lines that fit the info bar.
constexpr Trigger kTriggers[] = {
    {"Welcome, pilot. Turn with Left and Right,\nthrust with Up and fire with Ctrl,\nor steer with the "
     "mouse.",
     260, false},
    {"Fly through the floating pick-ups to collect\nweapons, repairs and shields.\nKeys 1 to 7 choose a "
     "weapon.",
     160, false},
    {"Bring the vortex hatch to this hole to seal it\nand complete the level.", 220, true},
    {"The vortex hatch lies in the chamber below.\nFly into it to hook it to your tractor chain.", 200,
     false},
    {"Shift lets the hatch go again. Tow it along\nthe lower corridor to the hall on the right.", 200, false},
};

// The flight through the tomb: down the start chamber and out by its floor gap, along
// the lower corridor into the hatch's chamber, out again towing the hatch, along the
// corridor to the right hall (high, so that the hatch hanging below clears the pillar's
// top at column 25), up the right hall and into the hole's chamber from its open side,
// climbing at once so that the hatch clears the hole's ledge.
constexpr FlightStep kRoute[] = {
    {FlightGoal::Pass, 2, 11, true},   {FlightGoal::Pass, 3, 16, true},   {FlightGoal::Pass, 16, 16, true},
    {FlightGoal::Pass, 17, 20, false}, {FlightGoal::Hatch, 0, 0, false},  {FlightGoal::Pass, 17, 20, false},
    {FlightGoal::Pass, 21, 15, false}, {FlightGoal::Pass, 26, 15, false}, {FlightGoal::Pass, 30, 16, true},
    {FlightGoal::Pass, 37, 16, false}, {FlightGoal::Pass, 37, 13, false}, {FlightGoal::Pass, 35, 13, false},
    {FlightGoal::Pass, 33, 11, false}, {FlightGoal::Hole, 0, 0, false},   {FlightGoal::Hold, 33, 11, false},
};

ObjectRecord Common(uint32_t type, float x, float y)
{
    ObjectRecord record;
    record.type = type;
    record.x = x;
    record.y = y;
    record.stringsCountZero = true;
    return record;
}
} // namespace

LevelFile FirstSampleLevel()
{
    LevelFile level;
    level.world = 0;
    level.map = SampleTileMap(0);
    level.map.width = static_cast<uint32_t>(kRows[0].size());
    level.map.height = static_cast<uint32_t>(kRows.size());
    level.map.grid.clear();

    float holeX = 0.0f;
    float holeY = 0.0f;
    std::vector<ObjectRecord> ship;
    std::vector<ObjectRecord> objects;
    std::vector<std::pair<float, float>> triggerPlaces;
    size_t pickup = 0;
    for (size_t row = 0; row < kRows.size(); ++row)
        for (size_t column = 0; column < kRows[row].size(); ++column)
        {
            const char c = kRows[row][column];
            level.map.grid.push_back(c == '#' ? kWall : c == 'g' ? kDecoration : kEmpty);
            const float x = static_cast<float>(column * kTile + kTile / 2);
            const float y = static_cast<float>(row * kTile + kTile / 2);
            switch (c)
            {
            case 'S':
                ship.push_back(Common(kShip, x, y));
                break;
            case 'h':
                objects.push_back(Common(kHatch, x, y));
                break;
            case 'H':
            {
                // Standing on the ledge below: its place is the top centre of its 20-pixel box.
                holeX = static_cast<float>((column + 1) * kTile);
                holeY = static_cast<float>((row + 1) * kTile - 20);
                ObjectRecord hole = Common(kHole, holeX, holeY);
                hole.classBytes.push_back(0); // open
                objects.push_back(hole);
                break;
            }
            case 'i':
                if (pickup < std::size(kPickups))
                {
                    ObjectRecord item = Common(kItem, x, y);
                    AppendU32(item.classBytes, kPickups[pickup].kind);
                    AppendU32(item.classBytes, static_cast<uint32_t>(kPickups[pickup].amount));
                    AppendF32(item.classBytes, 0.0f); // age
                    item.classBytes.push_back(1);     // permanent: level pick-ups never vanish
                    objects.push_back(item);
                    ++pickup;
                }
                break;
            case 't':
                triggerPlaces.emplace_back(x, y);
                break;
            default:
                break;
            }
        }
    for (size_t i = 0; i < triggerPlaces.size() && i < std::size(kTriggers); ++i)
    {
        const Trigger& trigger = kTriggers[i];
        ObjectRecord record = Common(kInfoBar, triggerPlaces[i].first, triggerPlaces[i].second);
        AppendGameString(record.classBytes, trigger.text, true);
        record.classBytes.push_back(0); // play goes on while the text shows
        AppendU32(record.classBytes, static_cast<uint32_t>(trigger.radius));
        record.classBytes.push_back(trigger.arrowAtHole ? 1 : 0);
        AppendU32(record.classBytes, static_cast<uint32_t>(static_cast<int32_t>(holeX)));
        AppendF32(record.classBytes, holeY);
        objects.push_back(record);
    }
    // The ship first, so that it is updated before what it touches.
    level.objects = ship;
    level.objects.insert(level.objects.end(), objects.begin(), objects.end());
    // Behind the tomb, fewer far blocks than the plain scenery has, so that the walls
    // stand out in the narrow halls.
    level.map.middleGrid.clear();
    for (uint32_t row = 0; row < level.map.middleHeight; ++row)
        for (uint32_t column = 0; column < level.map.middleWidth; ++column)
            level.map.middleGrid.push_back((row + 2 * column) % 5 == 0 ? kFar : kEmpty);
    // The camera starts on the ship's chamber.
    level.map.cameraX = 0;
    level.map.cameraY = 0;
    return level;
}

std::span<const FlightStep> FirstSampleLevelRoute()
{
    return kRoute;
}

std::vector<uint8_t> FirstSampleLevelFile()
{
    std::vector<uint8_t> bytes;
    if (!AppendLevelFile(bytes, FirstSampleLevel()))
        bytes.clear();
    return bytes;
}
} // namespace tools
