// The level on level files made by the level-file writer, with objects of a probe class
// that record what the level asks of them: the file read and written back byte for
// byte, hostile files refused, the order of one frame (destroyed objects, their score,
// deletion, the ship kept), the contacts, the camera with its clamp and shakes, and the
// drawing order on the recording device.
#include "game/level/Level.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/Explosions.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerSettings.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/ArtPackWriter.h"
#include "tools/LevelFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The grid in Fixture is filled with this value first, so just the cells set afterwards hold a
// tile.
constexpr uint8_t E = CTileMap::kEmptyCell;

// What the probes and the trail did, in order, while a test runs.
std::vector<std::string>* g_log = nullptr;
// Borrowed from the fixture: SetUp points it at the recording and TearDown sets it back to null,
// so probes and trails can read the quad count without knowing the fixture.
platform::RenderRecording* g_recording = nullptr;

void Log(const std::string& line)
{
    // A probe may be deleted while no test is running; its line is then dropped instead of being
    // written through a null pointer.
    if (g_log != nullptr)
        g_log->push_back(line);
}

// The number of quads recorded so far, as a suffix for a draw line. It places a probe's Draw
// relative to the tiles: " q0" means that nothing had reached the device yet, a larger number that
// the tiles came first. Without a recording the count is 0.
std::string Quads()
{
    return " q" + std::to_string(g_recording != nullptr ? g_recording->quads.size() : 0);
}

// A world object of a settable type, list, team, health and score; type 9 appends one
// i32 to its record.
class Probe : public CWorldObject
{
public:
    // Stores the fixed answers to the level's questions. Name, position and current health are not
    // set here: Add fills them in for objects made by hand, and Load reads them for objects from a
    // file.
    Probe(int32_t type, int32_t list, int32_t team, int32_t maxHealth, int32_t score)
        : m_type(type), m_list(list), m_team(team), m_maxHealth(maxHealth), m_score(score)
    {
    }
    // The name belongs to the base class, which is torn down after this body, so it can still be
    // read here.
    ~Probe() override { Log("deleted " + Name()); }

    int32_t GetType() override { return m_type; }
    int32_t GetList() override { return m_list; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return m_maxHealth; }
    const char* GetName() override { return "Probe"; }
    // Logs each request, so a test sees when and how often the score is asked for and not just the
    // total that results.
    int32_t GetScoreValue() override
    {
        Log("score " + Name());
        return m_score;
    }
    void Update() override
    {
        // Logged before the callback runs, so whatever the callback causes, such as the deletion
        // of another probe, comes after this line in the log.
        Log("update " + Name());
        if (m_onUpdate)
            m_onUpdate();
    }
    void OnDestroyed() override
    {
        // The base class asks for the score during destruction, so this line must come first for
        // the log to read "destroyed A", "score A".
        Log("destroyed " + Name());
        CWorldObject::OnDestroyed();
    }
    bool Damage(int32_t amount, Vec2* point, float force) override
    {
        // The line is written before the base class applies the damage, so hits that change no
        // health show up too, for example "damage Ship 0 0.1". The force is rounded to one decimal
        // to give a stable text to compare.
        char text[64];
        std::snprintf(text, sizeof text, "damage %s %d %.1f", Name().c_str(), amount,
                      static_cast<double>(force));
        Log(text);
        return CWorldObject::Damage(amount, point, force);
    }
    void Draw() override { Log("draw " + Name() + Quads()); }
    // The base record comes first and the extra field of type 9 after it, the same order in which
    // Load reads them and Record lays out its class bytes. A failure in the base part skips the
    // extra field and is passed on as false.
    bool Save(CGameFile* file) override
    {
        return CWorldObject::Save(file) && (m_type != 9 || file->WriteI32(m_extra));
    }
    bool Load(CGameFile* file) override
    {
        return CWorldObject::Load(file) && (m_type != 9 || file->ReadI32(m_extra));
    }

    // A name that holds no text gives a null pointer, from which a std::string must not be built,
    // so it becomes an empty string.
    std::string Name() const { return m_name.Get() != nullptr ? m_name.Get() : ""; }

    // Part of the saved record for type 9 alone; for other types it stays in memory and is not
    // written.
    int32_t m_extra = 0;
    std::function<void()> m_onUpdate;

private:
    int32_t m_type, m_list, m_team, m_maxHealth, m_score;
};

// The tests' factory: a ship (0), a mine with an appended field (9), an effect (52).
CWorldObject* MakeProbe(int32_t type)
{
    // The arguments after the type are list, team, full health and score. The object is handed
    // over as a raw pointer and belongs to the level once added. Types not listed give null, which
    // the refused files rely on for an id that the factory cannot build.
    switch (type)
    {
    case 0:
        return new Probe(0, 0, 0, 250, 0);
    case 9:
        return new Probe(9, 0, 1, 30, 50);
    case 52:
        return new Probe(52, 2, 2, -1, 0);
    default:
        return nullptr;
    }
}

// A trail that reports it is not empty, so it does not look finished during the level update that
// runs between its adoption and the draw. Its one visible effect is the log line from Draw.
class LogTrail : public ISmokeTrail
{
public:
    void Setup(int32_t, uint32_t, float, int32_t, bool, bool) override {}
    void SetColour(uint32_t, uint32_t) override {}
    void Update(float, float) override {}
    void Draw() override { Log("trail" + Quads()); }
    bool IsEmpty() const override { return false; }
    void Stop() override {}
};

// Builds one object record as the level-file writer expects it. Type 9 differs from the others: it
// carries a dropped item (kind 2, amount 25) and four class bytes, the counterpart of the extra
// field that Probe reads and writes.
tools::ObjectRecord Record(uint32_t type, const std::string& name, int32_t health, float x, float y,
                           const std::string& target = "")
{
    tools::ObjectRecord record;
    record.type = type;
    record.name = name;
    record.actionTarget = target;
    record.health = health;
    record.x = x;
    record.y = y;
    record.angle = 3.1415925f;
    record.droppedItemKind = type == 9 ? 2 : -1;
    record.droppedItemAmount = type == 9 ? 25 : 0;
    if (type == 9)
        tools::AppendU32(record.classBytes, 0x11223344u + static_cast<uint32_t>(name.size()));
    return record;
}

// A 20 x 15 map (1280 x 960 pixels) with a wall along the top row; world 1.
tools::LevelFile Fixture(std::vector<tools::ObjectRecord> objects)
{
    // The statistics near the end of this function all differ from each other, so two fields
    // swapped in reading would show. 1234.5 is exact in a float, which allows a plain equality
    // check, and -9 shows that the fourth word keeps its sign.
    tools::LevelFile level;
    level.world = 1;
    tools::TileSetBlock wall;
    // The same name as the sprite that SetUp puts into the art pack.
    wall.name = "Wall";
    wall.word = 0xDEADBEEF;
    wall.mask = tools::TileSetBlock::SolidMask();
    level.map.tileSets = {wall};
    level.map.width = 20;
    level.map.height = 15;
    level.map.grid.assign(20 * 15, E);
    // Cells are stored row by row, so the first 20 of the 300 entries are the top row; 0 is the
    // index of the single tile set.
    for (size_t column = 0; column < 20; ++column)
        level.map.grid[column] = 0;
    level.map.cameraX = 64;
    level.map.cameraY = 32;
    level.map.backgroundCountsZero = false;
    level.objects = std::move(objects);
    level.elapsedMs = 1234.5f;
    level.levelScore = 77;
    level.enemiesAtStart = 3;
    level.fourthWord = -9;
    return level;
}

// The three objects of list 0 come before the one of list 2, which is the order in which the level
// saves them, so these records can come back byte for byte. The lower-case "mineb" serves the
// lookup that ignores case, and its target "MineA" the binding done by Start.
std::vector<tools::ObjectRecord> FourObjects()
{
    return {Record(0, "Ship", 250, 400, 300), Record(9, "MineA", 30, 500, 300),
            Record(9, "mineb", 30, 600, 300, "MineA"), Record(52, "", -1, 10, 20)};
}

std::vector<uint8_t> Bytes(const tools::LevelFile& level)
{
    std::vector<uint8_t> bytes;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(tools::AppendLevelFile(bytes, level));
    return bytes;
}

class LevelTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        g_log = &log;
        g_recording = recording.get();
        // Both switches are globals shared by the whole test program; TearDown puts the saved
        // values back so that later tests do not inherit these settings.
        savedBackground = g_drawBackground;
        savedMiddle = g_drawMiddleLayer;
        // With the background off, the quads counted in the drawing test come from the tiles, and
        // objects drawn before them can be expected at q0.
        g_drawBackground = false;
        g_drawMiddleLayer = true;
        tools::ArtPackWriter writer;
        tools::ArtSprite sprite;
        sprite.entryName = "Art\\Tiles\\Wall";
        sprite.spriteName = "Wall";
        tools::ArtFrame frame;
        frame.texture.name = "Wall0";
        frame.texture.width = 64;
        frame.texture.height = 64;
        frame.texture.argb.assign(64 * 64, 0xFF808080u);
        sprite.frames.push_back(std::move(frame));
        ASSERT_TRUE(writer.Add(sprite));
        ASSERT_TRUE(writer.Write(dir.File("art.mvt")));
        ASSERT_TRUE(pack.Open(dir.File("art.mvt").c_str(), "rb"));
        // The factory has to be in place before a load or a spawn, since the level creates its
        // objects through it.
        level.SetObjectFactory(&MakeProbe);
    }

    void TearDown() override
    {
        // The objects go first, while the log, the recording and the pack they may touch are still
        // there. The two global pointers are cleared next because they point into this fixture,
        // which is about to be destroyed.
        level.Clear();
        g_log = nullptr;
        g_recording = nullptr;
        pack.Close();
        g_drawBackground = savedBackground;
        g_drawMiddleLayer = savedMiddle;
        GraphicsFixture::TearDown();
    }

    std::string WriteFile(const std::vector<uint8_t>& bytes)
    {
        // The counter is shared with SavedBytes and gives each file of a test its own name, so no
        // earlier file is overwritten.
        const std::string path = dir.File("level" + std::to_string(files++) + ".MVL");
        testsupport::TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    // The file object ends with this call, so the level has to take all it needs during Load.
    // Tests call this repeatedly on one level without clearing it, and expect a successful load to
    // replace the objects of the one before.
    bool LoadBytes(const std::vector<uint8_t>& bytes)
    {
        CGameFile file;
        EXPECT_TRUE(file.Open(WriteFile(bytes).c_str(), "rb"));
        return level.Load(&file, &pack);
    }

    std::vector<uint8_t> SavedBytes()
    {
        // The inner block ends the life of the output file before its content is read back, so
        // that no written bytes are still waiting in a buffer.
        const std::string path = dir.File("saved" + std::to_string(files++) + ".dat");
        {
            CGameFile file;
            EXPECT_TRUE(file.Open(path.c_str(), "wb"));
            EXPECT_TRUE(level.Save(&file));
        }
        const std::string text = testsupport::TempDir::ReadAll(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // Takes just the types that MakeProbe builds (0, 9, 52), because the result is used without a
    // null check. A health of 0 makes an object that the next Update treats as destroyed. The
    // level owns the probe, so the returned pointer is good only until the level deletes it. With
    // false, AddObject puts it at the end of its list, so the order of the calls is the order in
    // which the frame visits the objects.
    Probe* Add(int32_t type, const char* name, int32_t health, float x, float y, int32_t radius = 0)
    {
        auto* probe = static_cast<Probe*>(MakeProbe(type));
        probe->m_name.Assign(name);
        probe->m_health = health;
        probe->m_x = x;
        probe->m_y = y;
        probe->m_radius = radius;
        level.AddObject(probe, false);
        return probe;
    }

    // The cast holds as long as the list contains probes alone, so this must not be used once a
    // test has switched to another factory.
    std::vector<std::string> Names(int32_t list) const
    {
        std::vector<std::string> names;
        for (CWorldObject* object = level.GetListHead(list); object != nullptr; object = object->m_pNext)
            names.push_back(static_cast<Probe*>(object)->Name());
        return names;
    }

    // Declared ahead of the level, as is the pack: members are destroyed in reverse order, so the
    // level goes before the things it and its objects use.
    std::vector<std::string> log;
    MVNISpritePack pack{true};
    CLevel level;
    int files = 0;
    bool savedBackground = true;
    bool savedMiddle = true;
};

TEST_F(LevelTest, LevelFileReadsAndWritesBackByteForByte)
{
    // The empty level checks an object count of zero. It comes first, so after the loop the level
    // holds the four objects that the checks below need.
    for (const auto& objects : {std::vector<tools::ObjectRecord>{}, FourObjects()})
    {
        const std::vector<uint8_t> bytes = Bytes(Fixture(objects));
        ASSERT_TRUE(LoadBytes(bytes));
        EXPECT_EQ(level.m_world, 1);
        EXPECT_STREQ(level.m_musicName.Get(), "Z-Korvath SpaceTheme.ogg");
        EXPECT_EQ(level.m_elapsedMs, 1234.5f);
        EXPECT_EQ(level.m_levelScore, 77);
        EXPECT_EQ(level.m_enemiesAtStart, 3);
        EXPECT_EQ(level.m_fourthStatistic, -9);
        EXPECT_EQ(level.GetWidth(), 20);
        EXPECT_EQ(SavedBytes(), bytes) << objects.size() << " objects";
    }
    EXPECT_EQ(Names(0), (std::vector<std::string>{"Ship", "MineA", "mineb"}));
    EXPECT_EQ(Names(2), (std::vector<std::string>{""}));
    ASSERT_NE(level.GetPlayerShip(), nullptr);
    EXPECT_EQ(static_cast<Probe*>(level.GetPlayerShip())->Name(), "Ship");
    // Written in capitals while the object is called "mineb": the lookup ignores case and finds
    // the third object of list 0.
    EXPECT_EQ(level.FindObjectByName("MINEB"), level.GetListHead(0)->m_pNext->m_pNext);
    // "MineA" has five letters, and Record adds the length of the name to the base value.
    EXPECT_EQ(static_cast<Probe*>(level.FindObjectByName("minea"))->m_extra, 0x11223344 + 5);
    // The two mines are on team 1; the ship (team 0) and the effect (team 2) do not count.
    EXPECT_EQ(level.CountEnemies(), 2);

    // Start binds the action targets and hands the difficulty to the weapons.
    CPlayerSettings settings;
    settings.m_difficulty = 2;
    level.m_pPlayerSettings = &settings;
    level.Start();
    EXPECT_EQ(g_levelDifficulty, 2);
    // The difficulty is a global, so it is set back to 1 for the tests that follow.
    g_levelDifficulty = 1;
    EXPECT_EQ(level.FindObjectByName("mineb")->GetActionTarget(), level.FindObjectByName("MineA"));
    // The settings are a local variable; the level must not keep a pointer to them past this test.
    level.m_pPlayerSettings = nullptr;
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
        EXPECT_EQ(object->m_pLevel, &level);

    // Objects in another order come back in list order: list 0, then list 2.
    std::vector<tools::ObjectRecord> shuffled = FourObjects();
    // Moves the effect from the last place to the first, so the file now begins with the object of
    // list 2.
    std::rotate(shuffled.begin(), shuffled.begin() + 3, shuffled.end());
    ASSERT_TRUE(LoadBytes(Bytes(Fixture(shuffled))));
    EXPECT_EQ(SavedBytes(), Bytes(Fixture(FourObjects())));
}

TEST_F(LevelTest, WrongVersionIsFatalBeforeAnythingElseIsRead)
{
    tools::LevelFile file = Fixture(FourObjects());
    file.version = 4;
    CGameFile input;
    ASSERT_TRUE(input.Open(WriteFile(Bytes(file)).c_str(), "rb"));
    try
    {
        // The call must leave by the exception; if it returns, FAIL ends the test.
        level.Load(&input, &pack);
        FAIL() << "no exception";
    }
    catch (const QTRGameException& e)
    {
        EXPECT_EQ(e.GetFile(), "Level");
        // File, line and text are compared as literals, so a different number passed where the
        // exception is thrown fails this test.
        EXPECT_EQ(e.GetLine(), 685);
        EXPECT_EQ(e.GetDescription(), "CLevel::Load: Wrong File Version!");
    }
    // Just the four bytes of the version have been consumed; the world that follows is still
    // unread.
    EXPECT_EQ(input.Tell(), 4);
}

TEST_F(LevelTest, HostileLevelFilesFailTheLoad)
{
    const std::vector<uint8_t> good =
        Bytes(Fixture({Record(0, "Ship", 250, 400, 300), Record(9, "M", 30, 1, 2)}));
    std::vector<uint8_t> map;
    ASSERT_TRUE(tools::AppendTileMapBlock(map, Fixture({}).map));
    // The file starts with two 32-bit words, the version at 0 and the world at 4. The map block
    // follows, then the object count, then the first record, which begins with its type. Measuring
    // the map block separately keeps these offsets right if the fixture's map changes.
    const size_t countAt = 8 + map.size();
    const size_t firstTypeAt = countAt + 4;
    const auto patched = [&](size_t at, uint32_t value)
    {
        // Overwrites one 32-bit word in a copy of the good file, lowest byte first, so each case
        // differs from a loadable file in a single place.
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    const auto cut = [&](size_t bytesOff)
    { return std::vector<uint8_t>(good.begin(), good.end() - bytesOff); };
    // The file ends with four statistics of 4 bytes, 16 in all, and before them stands the class
    // field of the mine. Cutting 1, 4 or 15 bytes therefore ends inside the statistics, 16 removes
    // them whole, and 18 leaves two of the four bytes of the class field. The good file holds two
    // objects, so a count of 3 makes the reader take the statistics for the start of a third
    // record.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"world 3", patched(4, 3)},
        {"count past the end", patched(countAt, 0xFFFFFFFFu)},
        {"count one more than present", patched(countAt, 3)},
        {"leftovers id 57", patched(firstTypeAt, 57)},
        {"id 63", patched(firstTypeAt, 63)},
        {"id not built", patched(firstTypeAt, 1)},
        {"negative id", patched(firstTypeAt, 0x80000000u)},
        {"statistics cut by 1", cut(1)},
        {"statistics cut by 4", cut(4)},
        {"statistics cut by 15", cut(15)},
        {"statistics missing", cut(16)},
        {"class field cut", cut(18)},
        {"tile map cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(countAt - 3))},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(LoadBytes(c.bytes)) << c.what;
        // A failed load may leave part of a level behind. Clear must remove it, as the same level
        // object goes on to the next case and finally has to load the good file.
        level.Clear();
        EXPECT_EQ(level.CountList(0), 0) << c.what;
        EXPECT_EQ(level.GetPlayerShip(), nullptr) << c.what;
    }
    EXPECT_TRUE(LoadBytes(good)) << "a level that failed a load loads the next file";
}

TEST_F(LevelTest, TheScoreOfDestroyedObjectsStopsAtTheTopOfItsRange)
{
    // A saved level may hold any score; two destroyed objects worth 50 each.
    level.m_levelScore = std::numeric_limits<int32_t>::max() - 60;
    // The score starts 60 below the maximum: the first 50 points still fit and leave room for 10,
    // and the second 50 would go over by 40. One object alone would not reach the limit.
    Add(9, "A", 0, 0, 0);
    Add(9, "B", 0, 0, 0);
    level.Update(16.0);
    EXPECT_EQ(level.m_levelScore, std::numeric_limits<int32_t>::max());
}

TEST_F(LevelTest, FrameDeletesDestroyedObjectsAfterTheirLastStepAndScoreButKeepsTheShip)
{
    // A and the ship start at health 0, so the same frame shows both outcomes: A is deleted, the
    // ship stays.
    Probe* a = Add(9, "A", 0, 0, 0);
    Probe* ship = Add(0, "Ship", 0, 640, 480);
    Probe* b = Add(9, "B", 30, 0, 0);
    Add(9, "C", 30, 0, 0);
    Add(9, "D", 30, 0, 0);
    Add(52, "E", -1, 0, 0);
    (void)a;
    // B is updated again in the second frame; the flag keeps the spawn and the removal to the
    // first one.
    bool spawned = false;
    b->m_onUpdate = [&]
    {
        if (spawned)
            return;
        spawned = true;
        level.SpawnObject(9, 1, 1)->m_name.Assign("S");  // to the front: first updated next frame
        // The walk must not hold on to C across B's update: the log has to show "deleted C" right
        // after "update B", and then go on with D.
        level.RemoveObject(level.FindObjectByName("C")); // the object the walk goes on with
    };
    level.Update(16.0);
    // Each destroyed object leaves three small explosions (the tests' effect, type 52) at
    // the front of list 2: A's and the ship's six are updated before E. Its own
    // destruction asks for its score (for the pop-up, which this factory does not make)
    // before the frame adds the score up.
    const std::vector<std::string> six(6, "update ");
    // "score A" stands twice, once from the destruction and once from the frame's sum. The ship is
    // asked once, because it is kept and not added up, and it is still updated afterwards.
    std::vector<std::string> expected{"destroyed A", "score A",     "score A",  "deleted A", "destroyed Ship",
                                      "score Ship",  "update Ship", "update B", "deleted C", "update D"};
    // The explosions come from the factory without a name, so their lines end after "update ".
    expected.insert(expected.end(), six.begin(), six.end());
    expected.push_back("update E");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(level.m_levelScore, 50);
    EXPECT_EQ(level.m_elapsedMs, 16.0f);
    EXPECT_EQ(level.GetPlayerShip(), ship);
    EXPECT_EQ(Names(0), (std::vector<std::string>{"S", "Ship", "B", "D"}));

    log.clear();
    level.Update(16.0);
    // The ship, still at health 0, leaves three more.
    expected = {"update S", "destroyed Ship", "score Ship", "update Ship", "update B", "update D"};
    // The six explosions of the first frame are still alive and three new ones join them.
    expected.insert(expected.end(), 9, "update ");
    expected.push_back("update E");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(level.m_levelScore, 50);

    log.clear();
    level.SetPaused(true, 0.5f);
    // However long the step, a paused level updates no object and adds no time: the clock stays at
    // 16 + 16 = 32 ms.
    level.Update(10000.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(level.m_elapsedMs, 32.0f);
    level.SetPaused(false, 0.0f);
    level.Update(1.0);
    EXPECT_EQ(level.m_elapsedMs, 33.0f);
}

TEST_F(LevelTest, ContactsHurtOrNudgeTheShipAndHitTheObject)
{
    Probe* ship = Add(0, "Ship", 250, 400, 300, 10);
    Probe* gate = Add(52, "Gate", -1, 410, 300, 20);
    // Removing the object deletes it, so the pointer is given a new probe at once.
    level.RemoveObject(gate); // an effect is in list 2; contacts are list 0 only
    // Built directly because the factory does not make type 2. It goes into list 0, where contacts
    // are looked for, and belongs to neither the ship's team nor that of the mines.
    gate = static_cast<Probe*>(new Probe(2, 0, 2, -1, 0));
    gate->m_name.Assign("Gate");
    gate->m_x = 410;
    gate->m_y = 300;
    gate->m_radius = 20;
    level.AddObject(gate, false);
    Probe* turret = Add(9, "Turret", 49, 390, 300, 20);
    Add(9, "Far", 30, 900, 300, 20);
    Add(52, "Effect", 30, 400, 300, 20);
    // Drops the line left by the deletion of the first gate.
    log.clear();
    level.Update(16.0);
    std::vector<std::string> damage;
    for (const std::string& line : log)
        if (line.rfind("damage", 0) == 0)
            damage.push_back(line);
    // For each touching object the ship is hit first, then the object, in list order. Gate and
    // Turret are 10 away from the ship with radii adding up to 30, so both touch; Far is 500 away.
    // The gate takes no health from the ship but still passes on a small force.
    EXPECT_EQ(damage, (std::vector<std::string>{"damage Ship 0 0.1", "damage Gate 5 2.0",
                                                "damage Ship 50 2.0", "damage Turret 5 2.0"}));
    // 250 - 0 - 50 = 200. The turret goes from 49 to 44, while the gate, at -1, loses nothing from
    // the same hit of 5.
    EXPECT_EQ(ship->m_health, 200);
    EXPECT_EQ(gate->m_health, -1);
    EXPECT_EQ(turret->m_health, 44);

    ship->m_health = -1; // an indestructible ship has no contacts
    log.clear();
    // Called directly, without a frame around it, so an empty log means that nobody was damaged.
    level.CollidePlayer();
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelTest, CameraFollowsTheShipInsideTheMapThenShakes)
{
    ASSERT_TRUE(LoadBytes(Bytes(Fixture({Record(0, "Ship", 250, 400, 300)}))));
    CWorldObject* ship = level.GetPlayerShip();
    // The camera is the ship's position minus half of an 800 x 600 view, cut to whole pixels and
    // kept within 0 to 480 and 0 to 360, that is, the 1280 x 960 map less the view. For example
    // 700.9 - 400 = 300.9 gives 300, and 1270 - 400 = 870 is held at 480. The last case checks
    // that huge values are clamped as well.
    const struct
    {
        float x, y;
        int32_t cameraX, cameraY;
    } cases[] = {
        {640, 480, 240, 180},  {700.9f, 500.7f, 300, 200}, {400, 300, 0, 0},   {-50, -50, 0, 0},
        {1270, 950, 480, 360}, {1279, 100, 480, 0},        {100, 959, 0, 360}, {1e9f, -1e9f, 480, 0},
    };
    for (const auto& c : cases)
    {
        ship->m_x = c.x;
        ship->m_y = c.y;
        level.Update(10.0);
        EXPECT_EQ(level.m_cameraX, c.cameraX) << c.x << ", " << c.y;
        EXPECT_EQ(level.m_cameraY, c.cameraY) << c.x << ", " << c.y;
    }

    ship->m_x = 640;
    ship->m_y = 480;
    level.SetShake(10.0f, 0.0f);
    level.Update(10.0);
    // The offset is the sine of the shake times half of it: sin(10) is about -0.544, so 240 - 2.72
    // = 237.28, cut to 237.
    EXPECT_EQ(level.m_cameraX, static_cast<int32_t>(240.0f + std::sin(10.0f) * 5.0f)); // 237
    EXPECT_EQ(level.m_cameraY, 180);
    // The shake fades by 0.4 in a step of 10 ms, and the camera uses the value from before the
    // fading.
    EXPECT_NEAR(level.m_shakeX, 9.6f, 1e-5f);
    // Past the map's right edge: the shake comes after the clamp.
    ship->m_x = 1270;
    level.SetShake(-10.0f, 0.0f);
    level.Update(10.0);
    EXPECT_EQ(level.m_cameraX, static_cast<int32_t>(480.0f + std::sin(-10.0f) * -5.0f)); // 482

    level.SetShake(0.0f, 0.0f);
    ship->m_x = 640;
    level.SetRandomShake(1.0f);
    level.Update(10.0);
    // A random shake of 1 neither moves the camera nor fades, unlike the 20 set below.
    EXPECT_EQ(level.m_cameraX, 240);
    EXPECT_EQ(level.m_cameraY, 180);
    EXPECT_EQ(level.m_randomShake, 1.0f);
    level.SetRandomShake(20.0f);
    level.Update(10.0);
    EXPECT_NEAR(level.m_randomShake, 19.6f, 1e-4f);
    // The direction is random, so just the distance from the resting position (240, 180) can be
    // checked; it may not exceed the strength that was set.
    EXPECT_LE(std::hypot(level.m_cameraX - 240, level.m_cameraY - 180), 20.0);

    // Without a ship the camera stays (kept inside the map).
    level.RemoveObject(ship);
    EXPECT_EQ(level.GetPlayerShip(), nullptr);
    // The rest of the last shake would otherwise still move the camera.
    level.SetRandomShake(0.0f);
    level.m_cameraX = 100;
    level.m_cameraY = 2000;
    level.Update(10.0);
    // 100 lies inside the allowed range and stays; 2000 is brought back to 960 - 600 = 360.
    EXPECT_EQ(level.m_cameraX, 100);
    EXPECT_EQ(level.m_cameraY, 360);
}

TEST_F(LevelTest, DrawsBackToFrontWithObjectsBehindTheTilesAndEffectsInFront)
{
    ASSERT_TRUE(LoadBytes(Bytes(Fixture(FourObjects()))));
    // Built by hand because the factory makes no object for list 1.
    auto* listOne = new Probe(9, 1, 1, 30, 0);
    listOne->m_name.Assign("L1");
    level.AddObject(listOne, false);
    // The level's leftovers take over the trail and with it its deletion.
    level.GetLeftovers().AdoptEmitter(std::make_unique<LogTrail>());
    level.Update(10.0); // the camera onto the ship at (400, 300): (0, 0)
    ASSERT_EQ(level.m_cameraX, 0);
    // Log and recording are both emptied after the update, so what follows comes from Draw alone.
    log.clear();
    recording->ClearLog();
    level.Draw();
    // The view is 800 pixels wide and a tile 64, so 12.5 columns, rounded up to 13, are in sight.
    ASSERT_GE(recording->quads.size(), 13u) << "the wall tiles of the top row the view shows";
    const std::string tiles = " q" + std::to_string(recording->quads.size());
    // Lists 0 and 1 are drawn while no quad has been recorded, then the tiles, then list 2 and the
    // trail. Probes and trail record no quads themselves, so the total after Draw is also the
    // count that the last two lines carry. The effect has no name, hence "draw " followed directly
    // by the count.
    EXPECT_EQ(log, (std::vector<std::string>{"draw Ship q0", "draw MineA q0", "draw mineb q0", "draw L1 q0",
                                             "draw " + tiles, "trail" + tiles}));
}
} // namespace

namespace
{
TEST_F(LevelTest, WeaponsFindTheLevelAndLeaveSmallExplosionsInTheirTint)
{
    Probe* owner = Add(9, "Owner", 30, 100, 100);
    // The created weapon belongs to the caller; as a local it is gone before the fixture clears
    // the level and deletes its owner.
    std::unique_ptr<CWeapon> gun(CreateWeapon(1));
    ASSERT_NE(gun, nullptr);
    gun->Attach(owner, 0.0f, 0.0f);
    EXPECT_EQ(gun->GetLevel(), static_cast<IObjectLevel*>(&level))
        << "a weapon reaches the level through its owner";

    // From here on the level builds the game's own classes, since the tint can be checked only on
    // a real small explosion and not on a probe.
    level.SetObjectFactory(&CreateWorldObject);
    level.SpawnSmallExplosion(100.0f, 50.0f, 0xFF00FF00u);
    level.SpawnSmallExplosion(10.0f, 20.0f, IObjectLevel::kNoTint);
    std::vector<CSmallExplosion*> explosions;
    for (CWorldObject* object = level.GetListHead(2); object != nullptr; object = object->m_pNext)
        if (auto* explosion = dynamic_cast<CSmallExplosion*>(object))
            explosions.push_back(explosion);
    ASSERT_EQ(explosions.size(), 2u);
    for (CSmallExplosion* explosion : explosions)
    {
        EXPECT_EQ(explosion->GetType(), kTypeSmallExplosion);
        // The two are told apart by position, so the test does not depend on their order in the
        // list.
        if (explosion->m_x == 100.0f)
            EXPECT_EQ(explosion->m_tint, 0xFF00FF00u);
        else
            EXPECT_EQ(explosion->m_tint, 0xFFFFFFFFu) << "its own colour";
    }
}
} // namespace

namespace
{
TEST_F(LevelTest, LoadsAndReleasesTheSpritesOfTheClassesEveryLevelUses)
{
    tools::ArtPackWriter writer;
    std::vector<std::string> names;
    // The names are copied into strings because they are joined with the entry path below.
    for (const char* name : ClassSpriteNames())
        names.emplace_back(name);
    for (const std::string& name : names)
    {
        tools::ArtSprite sprite;
        sprite.entryName = "Art\\" + name;
        sprite.spriteName = name;
        tools::ArtFrame frame;
        frame.texture.name = name;
        frame.texture.width = 16;
        frame.texture.height = 16;
        frame.texture.argb.assign(16 * 16, 0xFFFFFFFFu);
        sprite.frames.push_back(frame);
        sprite.frames.push_back(frame); // animations need two frames
        writer.Add(sprite);             // a name shared by two lists is written once
    }
    ASSERT_TRUE(writer.Write(dir.File("common.mvt")));
    // The sprites come from this manager's own pack; the pack of the fixture holds just the wall.
    CApplicationManager app(nullptr, true);
    ASSERT_TRUE(app.m_artPack.Open(dir.File("common.mvt").c_str(), "rb"));

    // The fixture may already hold video memory, so the checks compare with this starting value
    // and not with zero.
    const uint32_t before = VideoMemoryUsed();
    level.LoadResources();
    const uint32_t loaded = VideoMemoryUsed();
    EXPECT_GT(loaded, before);
    level.LoadResources();
    EXPECT_EQ(VideoMemoryUsed(), loaded) << "each class loads its sprites once";
    // One release undoes two loads: the loads are not counted, and memory has to be back at its
    // starting value at once.
    level.UnloadResources();
    EXPECT_EQ(VideoMemoryUsed(), before);
    // A release with nothing loaded must change nothing; giving the memory back twice would take
    // the count below the start.
    level.UnloadResources();
    EXPECT_EQ(VideoMemoryUsed(), before);
}
} // namespace
