#include "tools/sampledata/SampleLevels.h"

#include "tools/sampledata/SampleTileMaps.h"

#include "engine/core/GameFile.h"
#include "game/enemies/walkers/PathPointList.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/GameRandom.h"
#include "game/objects/Gate.h"
#include "game/objects/InfoBarTriggerObject.h"
#include "game/objects/Item.h"
#include "game/objects/WorldObjectTypes.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

// The tomb, a row a line: '#' wall, 'g' wall glyphs (decoration, not solid), S the
// ship's start (at its tile's centre); everything else is free. From the start chamber
// on the left, seven halls lead right, each teaching something new, to the guardian's
// arena: the first hall's scanner, mine and turret, the gate, the blade and the hammer,
// the mines, the fighters and the guns on the walls, the jumper and the walkers, then
// the monster, with the vortex hole on the floor at the arena's far end.
// clang-format off
constexpr std::array<std::string_view, 16> kRows = {
    "#################################################################################################################",
    "#...........#......###......#................#.............#.......##.......#............#......................#",
    "#...........#......###......#................#.............#.......##.......#............#......................#",
    "#...........#......###......#................#.............#................#............#......................#",
    "#...........#...............#................#.............#................#............#......................#",
    "#...........#................................#..............................#...................................#",
    "#...............................................................................................................#",
    "#..S..................................#####.....................................................................#",
    "#.......................................#.......................................................................#",
    "#.......................................#.......................................................................#",
    "#.......................................#.......................................................................#",
    "#...........#...............#...........#..................#.............................#......................#",
    "#...........#...............#...........#....#.....###.....#................#............#......................#",
    "#...........#...............#...........#....#.....###.....#................#............#......................#",
    "#gg..gg..gg.#gg..gg..gg..gg.#gg..gg..gg.#gg..#g..gg###g..gg#.gg..gg..gg..gg.#gg..gg..gg..#g..gg..gg..gg..gg..gg.#",
    "#################################################################################################################",
};
// clang-format on

constexpr float kPi = 3.14159265f;
constexpr float kFacingUp = kPi; // ground pieces face along their angle, 0 down the screen
constexpr float kFacingDown = 0.0f;

// Where a piece stands, in tile cells, at the cell's centre: the ground pieces and
// walkers in the cell on the floor (or under the ceiling) they stand on.
struct Place
{
    int32_t column;
    int32_t row;
};

float CentreX(Place place)
{
    return static_cast<float>(place.column * kTile + kTile / 2);
}

float CentreY(Place place)
{
    return static_cast<float>(place.row * kTile + kTile / 2);
}

// The enemies and set pieces, hall by hall. A flyer with a patrol flies it round from
// its start, through the listed cells and back.
struct Piece
{
    int32_t type;
    Place place;
    float angle = 0.0f;
    const char* name = nullptr;   // the binding others name
    const char* target = nullptr; // the object it acts on
    std::array<Place, 4> patrol{};
    int32_t patrolPoints = 0;
};
constexpr Piece kPieces[] = {
    // The first hall: a lone scanner on a slow beat, a mine floating low and a turret on
    // the far floor that the ship sees long before it reaches it.
    {kTypeEgScanner, {23, 6}, 0.0f, nullptr, nullptr, {{{16, 5}, {16, 11}, {25, 11}, {25, 5}}}, 4},
    {kTypeStaticMine, {17, 11}},
    {kTypeEgPhotonTurret, {25, 14}, kFacingUp},
    // The gate out of it, its button on the floor in front of it.
    {kTypeEgGate, {28, 8}, 0.0f, "TombGate"},
    {kTypeEgGateButton, {26, 13}, 0.0f, nullptr, "TombGate"},
    // The second hall: a blade swinging from the ceiling and a hammer pounding its
    // ledge, both clear of the way along the lower half.
    {kTypeEgSwinger, {33, 1}},
    {kTypeEgHummer, {40, 6}},
    // The third: mines of every kind round a floor block.
    {kTypeFollowerMine, {55, 4}},
    {kTypeExploderMine, {56, 11}},
    {kTypeStaticMine, {49, 4}},
    // The fourth: a fighter and an orbiter on patrol, guns on the walls.
    {kTypeEgFighter, {70, 4}, 0.0f, nullptr, nullptr, {{{63, 4}, {63, 11}, {73, 11}, {73, 4}}}, 4},
    {kTypeEgOrbiter, {65, 11}, 0.0f, nullptr, nullptr, {{{65, 4}, {72, 4}, {72, 11}}}, 3},
    {kTypeEgRocketLauncher, {67, 3}, kFacingDown},
    {kTypeEgFlamer, {73, 14}, kFacingUp},
    {kTypeEgPhotonTurret, {62, 1}, kFacingDown},
    // The fifth: the jumper and the walkers on the floor.
    {kTypeEgJumper, {81, 14}, kFacingUp},
    {kTypeGoliath, {84, 13}},
    {kTypeArchanoid, {87, 13}},
    // The arena: the monster in the middle, nets hung on either side.
    {kTypeEgMonsterNet, {95, 4}},
    {kTypeEgMonsterNet, {105, 4}},
    {kTypeEgMonster, {100, 8}},
};

// The pick-ups: kind (the item classes' order), amount and place.
struct Pickup
{
    uint32_t kind;
    int32_t amount;
    Place place;
};
constexpr Pickup kPickups[] = {
    {22, 10, {7, 3}},   // score points above the start
    {18, 10, {9, 11}},  // a repair by the chamber's door
    {1, 10, {15, 3}},   // the plasma cannon, before the first fight
    {19, 10, {31, 12}}, // shields, past the gate
    {3, 20, {47, 8}},   // the laser cannon at the mines hall's door
    {7, 10, {50, 9}},   // missiles for the mines
    {11, 20, {61, 12}}, // the Tesla coil, for the fighters
    {12, 20, {62, 8}},  // fire balls
    {18, 10, {78, 4}},  // a repair before the walkers
    {8, 10, {79, 10}},  // heat-seeking missiles
    {21, 1, {91, 12}},  // an extra life at the arena's door
};

struct Trigger
{
    Place place;
    const char* text;
    int32_t radius;
    bool arrowAtHole;
};
// The texts are broken into lines that fit the info bar.
constexpr Trigger kTriggers[] = {
    {{4, 6},
     "Welcome, pilot. Turn with Left and Right,\nthrust with Up and fire with Ctrl,\nor steer with the "
     "mouse.",
     260,
     false},
    {{14, 8},
     "A scanner patrols this hall. Shoot it down,\nand keep off the mine. The turret on the\nfloor fires "
     "once you come near.",
     200,
     false},
    {{24, 8}, "The gate is shut. Shoot its button\nor fly into it: the gate opens for a while.", 200, false},
    {{30, 10}, "Keep clear of the swinging blade and\nthe hammer: one touch wrecks your ship.", 200, false},
    {{47, 10},
     "Follower mines chase you, exploder mines\nburst when you come close. Shoot them\nfrom afar. Keys 1 to "
     "7 "
     "choose a weapon.",
     200,
     false},
    {{61, 8},
     "Fighters patrol and hunt you down, and\nthe guns on the walls never sleep.\nLightning and fire balls "
     "lie ahead.",
     200,
     false},
    {{78, 8},
     "Jumpers leap at you from the floor and\nwalkers stride along it. The vortex hatch\nlies here: fly into "
     "it to tow it along.",
     200,
     false},
    {{91, 8},
     "The guardian of the tomb. Break its legs,\npods and head, then destroy its body.\nOr seal the vortex "
     "hole beyond it.",
     220,
     true},
};

// The hatch lies in the walkers' hall; the hole stands on the floor at the arena's end.
constexpr Place kHatchPlace{82, 8};
constexpr Place kHolePlace{108, 14};

// The flight through the tomb: out of the start chamber along the middle, through the
// first hall low (under the scanner's beat, shooting what it meets), to the gate, where
// it waits for the shot button to open it; along the lower half of the second hall,
// under the blade and past the hammer's ledge; through the mines, the fighters and the
// walkers' halls high, and into the arena, where it stays and fights the guardian.
constexpr FlightStep kRoute[] = {
    {FlightGoal::Pass, 8, 8, false},   {FlightGoal::Pass, 13, 8, false},  {FlightGoal::Pass, 20, 9, false},
    {FlightGoal::Gate, 26, 8, false},  {FlightGoal::Pass, 30, 8, false},  {FlightGoal::Pass, 36, 11, false},
    {FlightGoal::Pass, 44, 10, false}, {FlightGoal::Pass, 48, 8, false},  {FlightGoal::Pass, 58, 7, false},
    {FlightGoal::Pass, 66, 7, false},  {FlightGoal::Pass, 76, 7, false},  {FlightGoal::Pass, 80, 6, false},
    {FlightGoal::Hatch, 0, 0, false},  {FlightGoal::Pass, 88, 6, false},  {FlightGoal::Pass, 91, 5, false},
    {FlightGoal::Pass, 96, 3, false},  {FlightGoal::Pass, 104, 3, false}, {FlightGoal::Pass, 109, 8, false},
    {FlightGoal::Hole, 0, 0, false},   {FlightGoal::Hold, 109, 8, false},
};

// The record an object of the game writes of itself: built by the game's own factory,
// reset to a fresh object's values, set in place and saved, so that every class's
// record is what the game reads. The common part comes from the object's fields, the
// class's part from what its Save appends after the common one.
ObjectRecord Record(CWorldObject& object, const std::string& scratch)
{
    ObjectRecord record;
    record.type = static_cast<uint32_t>(object.GetType());
    record.name = object.m_name.Length() > 0 ? object.m_name.Get() : "";
    record.actionTarget = object.m_actionTargetName.Length() > 0 ? object.m_actionTargetName.Get() : "";
    record.stringsCountZero = true;
    record.health = object.m_health;
    record.x = object.m_x;
    record.y = object.m_y;
    record.angle = object.m_angle;
    record.droppedItemKind = object.m_droppedItemKind;
    record.droppedItemAmount = object.m_droppedItemAmount;
    long common = 0;
    {
        CGameFile file;
        if (!file.Open(scratch.c_str(), "wb") || !object.CWorldObject::Save(&file))
            return record;
        common = file.Tell();
        file.Close();
    }
    CGameFile file;
    if (!file.Open(scratch.c_str(), "wb") || !object.Save(&file))
        return record;
    file.Close();
    std::ifstream saved(scratch, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    if (bytes.size() >= static_cast<size_t>(common))
        record.classBytes.assign(bytes.begin() + common, bytes.end());
    return record;
}

// A file of its own for the records on their way, so that generators running at once
// never share one.
std::string ScratchPath()
{
    std::string path = (std::filesystem::temp_directory_path() / "tarnix-level-XXXXXX").string();
    const int descriptor = mkstemp(path.data());
    if (descriptor >= 0)
        close(descriptor);
    return path;
}

std::unique_ptr<CWorldObject> Make(int32_t type, float x, float y, float angle = 0.0f)
{
    std::unique_ptr<CWorldObject> object(CreateWorldObject(type));
    if (object)
    {
        object->Reset();
        object->m_x = x;
        object->m_y = y;
        object->m_angle = angle;
    }
    return object;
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

    // Some pieces start at a random point of their cycle: the same seed every time
    // makes the same file.
    SeedGameRand(1u);
    std::vector<std::unique_ptr<CWorldObject>> objects;
    for (size_t row = 0; row < kRows.size(); ++row)
        for (size_t column = 0; column < kRows[row].size(); ++column)
        {
            const char c = kRows[row][column];
            level.map.grid.push_back(c == '#' ? kWall : c == 'g' ? kDecoration : kEmpty);
            if (c == 'S')
                // The ship first, so that it is updated before what it touches.
                objects.insert(objects.begin(),
                               Make(kTypePlayerShip, CentreX({int32_t(column), int32_t(row)}),
                                    CentreY({int32_t(column), int32_t(row)})));
        }

    // Standing on the floor below: its place is the top centre of its 20-pixel box.
    const float holeX = static_cast<float>((kHolePlace.column + 1) * kTile);
    const float holeY = static_cast<float>((kHolePlace.row + 1) * kTile - 20);
    objects.push_back(Make(kTypeVortexHole, holeX, holeY));
    objects.push_back(Make(kTypeVortexHatch, CentreX(kHatchPlace), CentreY(kHatchPlace)));

    for (const Piece& piece : kPieces)
    {
        float x = CentreX(piece.place);
        float y = CentreY(piece.place);
        if (piece.type == kTypeEgGate)
            x = static_cast<float>(piece.place.column * kTile + (kTile - CGate::kLeafWidth) / 2);
        else if (piece.type == kTypeEgSwinger)
            y = static_cast<float>(piece.place.row * kTile); // hung from the ceiling's face
        else if (piece.type == kTypeEgHummer)
            // Its head comes down onto the ledge below, just short of the stone.
            y = static_cast<float>((piece.place.row + 1) * kTile - 1);
        std::unique_ptr<CWorldObject> object = Make(piece.type, x, y, piece.angle);
        if (!object)
            continue;
        if (piece.name != nullptr)
            object->m_name.Assign(piece.name);
        if (piece.target != nullptr)
            object->m_actionTargetName.Assign(piece.target);
        if (CPathPointList* route = object->GetPath(); route != nullptr && piece.patrolPoints > 0)
        {
            SPathPoint* last = nullptr;
            for (int32_t i = 0; i < piece.patrolPoints; ++i)
            {
                last = route->Append(last);
                last->x = CentreX(piece.patrol[static_cast<size_t>(i)]);
                last->y = CentreY(piece.patrol[static_cast<size_t>(i)]);
            }
        }
        objects.push_back(std::move(object));
    }
    for (const Pickup& pickup : kPickups)
    {
        std::unique_ptr<CWorldObject> object = Make(kTypeItem, CentreX(pickup.place), CentreY(pickup.place));
        auto* item = static_cast<CItem*>(object.get());
        item->m_kind = pickup.kind;
        item->m_amount = pickup.amount;
        item->m_permanent = 1; // level pick-ups never vanish
        objects.push_back(std::move(object));
    }
    for (const Trigger& trigger : kTriggers)
    {
        std::unique_ptr<CWorldObject> object =
            Make(kTypeInfoBarTriggerObject, CentreX(trigger.place), CentreY(trigger.place));
        auto* record = static_cast<CInfoBarTriggerObject*>(object.get());
        record->m_text.Assign(trigger.text);
        record->m_pause = 0; // play goes on while the text shows
        record->m_radius = trigger.radius;
        record->m_hasArrow = trigger.arrowAtHole ? 1 : 0;
        record->m_arrowX = static_cast<int32_t>(holeX);
        record->m_arrowY = holeY;
        objects.push_back(std::move(object));
    }

    const std::string scratch = ScratchPath();
    for (const std::unique_ptr<CWorldObject>& object : objects)
        if (object)
        {
            level.objects.push_back(Record(*object, scratch));
            // As the level counts them: the enemies' side of the main list, the
            // indestructible left out.
            if (object->GetList() == 0 && object->GetTeam() == 1 && object->m_health != -1)
                ++level.enemiesAtStart;
        }
    std::remove(scratch.c_str());

    // Behind the tomb, a far block here and there only, so that in the wide halls the
    // walls stand out and the blocks far behind do not read as walls.
    level.map.middleGrid.clear();
    for (uint32_t row = 0; row < level.map.middleHeight; ++row)
        for (uint32_t column = 0; column < level.map.middleWidth; ++column)
            level.map.middleGrid.push_back((3 * row + 5 * column) % 11 == 0 ? kFar : kEmpty);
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
