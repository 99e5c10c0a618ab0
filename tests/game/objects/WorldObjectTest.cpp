/*
 * Checks what CWorldObject gives its subclasses: answers from a type table, damage, hit tests, the
 * stored record, binding to a named target and the spawns on destruction. TestObject plays the
 * concrete class, while FakeLevel finds objects by name, owns the added ones and logs spawns and
 * trail calls as text for comparison. A smoke trail starts in Damage, is updated by
 * UpdateHitFlash, and passes in OnDestroyed to CLevelLeftovers, which keeps it until it is empty.
 * Stack objects get m_pLevel by hand; objects given to AddObject must come from new.
 */
#include "game/objects/WorldObject.h"

#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/game/objects/WorldObjectTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace
{
using namespace objecttest;
using testsupport::TempDir;

TEST(WorldObjectTest, NewObjectDefaults)
{
    TestObject object;
    // A health of -1 means the object takes no damage, as the first row of DamageRulesTable shows,
    // so a test that wants damage has to set m_health first.
    EXPECT_EQ(object.m_health, -1);
    EXPECT_EQ(object.m_droppedItemKind, -1);
    EXPECT_EQ(object.m_droppedItemAmount, 0);
    EXPECT_EQ(object.m_hitFlash, 0.0f);
    EXPECT_EQ(object.GetActionTarget(), nullptr);
    EXPECT_EQ(object.GetSmokeTrail(), nullptr);
    EXPECT_EQ(object.GetPath(), nullptr);
    EXPECT_EQ(object.GetScoreValue(), 0);
    EXPECT_TRUE(object.DoAction());
}

// A class that names only its type id answers the rest from that id's row.
class RowOnly : public CWorldObject
{
public:
    // Accepts numbers that have no row too, which is how the last two cases of the table below
    // reach the fallback answers.
    explicit RowOnly(int32_t type) : m_type(type) {}
    int32_t GetType() override { return m_type; }
    void Update() override {}

private:
    int32_t m_type;
};

TEST(WorldObjectTest, AClassAnswersItsTypeRowUnlessItOverrides)
{
    const struct
    {
        int32_t type;
        const char* name;
        int32_t list, team, maxHealth, score;
    } cases[] = {
        {kTypeEgMonster, "Egyptian Monster", 0, 1, 1500, 3500},
        {kTypeInfoBarTriggerObject, "InfoBarTriggerObject", 2, 2, -1, 0},
        {kTypeLevelLeftovers, nullptr, 2, 2, 0, 0},
        {kTypeRocket, "Rocket", 0, 2, -1, 0},          // the owner's team, neutral until the class says whose
        {kWorldObjectTypeCount, nullptr, 0, 2, -1, 0}, // no row
        {-1, nullptr, 0, 2, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        RowOnly object(c.type);
        // A null name alone does not mean a missing row: kTypeLevelLeftovers has a row without a
        // name and still answers list 2 and maximum health 0, where a missing row gives list 0 and
        // -1.
        if (c.name == nullptr)
            EXPECT_EQ(object.GetName(), nullptr);
        else
            EXPECT_STREQ(object.GetName(), c.name);
        EXPECT_EQ(object.GetList(), c.list);
        EXPECT_EQ(object.GetTeam(), c.team);
        EXPECT_EQ(object.GetMaxHealth(), c.maxHealth);
        EXPECT_EQ(object.GetScoreValue(), c.score);
    }
}

TEST(WorldObjectTest, DamageRulesTable)
{
    struct Case
    {
        int32_t maxHealth;
        int32_t health;
        int32_t amount;
        int32_t expectedHealth;
        bool flash;
        bool trail;
    };
    const Case cases[] = {
        {49, -1, 10, -1, false, false},                               // indestructible
        {49, 30, 0, 30, false, false},                                // nothing to take
        {49, 30, -5, 30, false, false},  {49, 30, 40, 0, true, true}, // never below 0
        {49, 30, 6, 24, true, false},                                 // 24 is not below 49 / 2 = 24
        {49, 30, 7, 23, true, true},                                  // 23 is
        {-1, 30, 29, 1, true, false}, // a class without full health never smokes
        {250, 250, 1, 249, true, false},
    };
    for (const Case& c : cases)
    {
        // A new level for each case keeps the trail log to that case's calls. It is declared
        // before the object so that it is destroyed after it: a FakeTrail writes to the level's
        // log even in its destructor.
        FakeLevel level;
        TestObject object(c.maxHealth);
        // Set directly because AddObject would hand this stack object to a unique_ptr, which would
        // delete it.
        object.m_pLevel = &level;
        object.m_health = c.health;
        Vec2 point{1.0f, 2.0f};
        object.Damage(c.amount, &point, 3.0f);
        EXPECT_EQ(object.m_health, c.expectedHealth) << c.health << " - " << c.amount;
        // The flash starts at the full 250 whatever the amount, so losing 1 point gives the same
        // flash as losing 30. A call that takes nothing leaves it at 0.
        EXPECT_EQ(object.m_hitFlash, c.flash ? 250.0f : 0.0f) << c.health << " - " << c.amount;
        EXPECT_EQ(object.GetSmokeTrail() != nullptr, c.trail) << c.health << " - " << c.amount;
        if (c.trail)
        {
            // The fake logs numbers through std::to_string: the float interval appears with six
            // decimals, the two flags as 1, and the colour in decimal, hence the conversion of the
            // hex value here. Comparing the whole list also shows that Damage itself neither
            // updates nor draws the trail.
            EXPECT_EQ(level.m_trails.calls,
                      (std::vector<std::string>{"Setup 60 1000 5.000000 0 1 1",
                                                "SetColour " + std::to_string(0xFFFFE983u) + " 70"}));
        }
    }

    // A second hit keeps the one trail.
    FakeLevel level;
    // The default maximum health is 49, so the limit for smoke is 24. The first hit leaves 19 and
    // already makes the trail; the second leaves 18 and would make another if the existing one
    // were not looked for.
    TestObject object;
    object.m_pLevel = &level;
    object.m_health = 20;
    object.Damage(1, nullptr, 0.0f);
    ISmokeTrail* trail = object.GetSmokeTrail();
    object.Damage(1, nullptr, 0.0f);
    EXPECT_EQ(object.GetSmokeTrail(), trail);
    // Still the one Setup and the one SetColour of the first hit; a replaced or repeated setup
    // would raise the count even if the pointer happened to be the same.
    EXPECT_EQ(level.m_trails.calls.size(), 2u);
}

TEST(WorldObjectTest, HitFlashCountsDownAndTintsRed)
{
    FakeLevel level;
    TestObject object;
    object.m_pLevel = &level;
    object.m_health = 10;
    object.m_x = 5.0f;
    object.m_y = 6.0f;
    object.Damage(1, nullptr, 0.0f); // 9 < 24: a trail
    struct Step
    {
        double frameTime;
        float flashAfter;
        uint32_t colour;
    };
    // Alpha and red stay at 255 while green and blue drop together. The expected values fit 255 -
    // 155 * flash / 250 with the fraction dropped: 250 gives 100 (0x64), 125 gives 177.5 and so
    // 177 (0xB1), 25 gives 239.5 and so 239 (0xEF).
    EXPECT_EQ(object.HitFlashColor(), 0xFFFF6464u); // 100 right after a hit; 125 ms later 177, 225 ms 239
    // The third step takes 100 from the remaining 25 and must stop at 0, since a negative flash
    // would push the colour past 255. The fourth starts from 0 and must stay there.
    for (const Step& s : {Step{125.0, 125.0f, 0xFFFFB1B1u}, Step{100.0, 25.0f, 0xFFFFEFEFu},
                          Step{100.0, 0.0f, 0xFFFFFFFFu}, Step{16.0, 0.0f, 0xFFFFFFFFu}})
    {
        object.UpdateHitFlash(s.frameTime);
        EXPECT_EQ(object.m_hitFlash, s.flashAfter);
        EXPECT_EQ(object.HitFlashColor(), s.colour) << s.flashAfter;
    }
    // The trail follows the object at every update.
    EXPECT_EQ(level.m_trails.calls.back(), "Update 5.000000 6.000000");
    object.Draw();
    EXPECT_EQ(level.m_trails.calls.back(), "Draw");
}

TEST(WorldObjectTest, CircleAndRotatedRectangleTests)
{
    TestObject object;
    object.m_x = 100.0f;
    object.m_y = 200.0f;
    object.m_radius = 10;
    struct Circle
    {
        float x, y;
        int32_t r;
        bool hit;
    };
    // A hit needs the squared distance to be strictly less than the squared sum of both radii. At
    // x 115 that is 225 against 15 * 15 = 225, a miss; at 114 it is 196, a hit. With both offsets
    // held at -2^31 the squares add up to 2^63, one more than a signed 64-bit integer holds, while
    // the widest reach, 2^31 + 9, squares to only about 2^62.
    for (const Circle& c : {Circle{115.0f, 200.0f, 5, false},         // exactly touching
                            Circle{114.0f, 200.0f, 5, true},          //
                            Circle{109.0f, 209.0f, 3, true},          // 81 + 81 < 169
                            Circle{110.0f, 210.0f, 3, false},         // 100 + 100 >= 169
                            Circle{110.9f, 200.0f, 0, false},         // dx truncated to 10: 100 < 100 fails
                            Circle{1e30f, 1e30f, 5, false},           // far away, no overflow
                            Circle{-1e30f, -1e30f, 5, false},         // both offsets at the range's low end
                            Circle{-1e30f, -1e30f, INT32_MAX, false}, // the widest reach falls short
                            Circle{NAN, 200.0f, 0, true}})            // NaN counts as offset 0
    {
        // Starts at values no case expects, so the checks below prove that HitTest writes the
        // object's own centre, on a miss as well as on a hit.
        Vec2 out{-1.0f, -1.0f};
        EXPECT_EQ(object.HitTest(c.x, c.y, c.r, &out, nullptr), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(out.x, 100.0f);
        EXPECT_EQ(out.y, 200.0f);
    }
    // The output pointer may be null. The offset 9.9 is cut to 9, and 81 is less than 100.
    EXPECT_TRUE(object.HitTest(109.9f, 200.0f, 0, nullptr, nullptr)); // 9: inside

    // A rectangle u in [-5, 5], v in [0, 40] turned by a quarter turn (s 1, c 0):
    // u = dy, v = -dx.
    const CObjectRect rect{-5, 0, 5, 40};
    struct Rotated
    {
        int32_t px, py;
        bool flipU, flipV;
        bool inside;
    };
    // With the object at 100, 200, the point 60, 205 gives u = 205 - 200 = 5 and v = -(60 - 100) =
    // 40. A flip negates its coordinate before the bounds are tested: 140, 200 has v -40, outside,
    // and flipV turns it into 40, which is just inside.
    for (const Rotated& r : {Rotated{100, 200, false, false, true},  // the corner of the frame
                             Rotated{60, 205, false, false, true},   // u 5, v 40: both bounds inclusive
                             Rotated{59, 200, false, false, false},  // v 41
                             Rotated{80, 206, false, false, false},  // u 6
                             Rotated{140, 200, false, false, false}, // v -40
                             Rotated{140, 200, false, true, true},   // mirrored forward
                             Rotated{80, 205, true, false, true}})   // u -5
    {
        EXPECT_EQ(object.HitTestRotatedRect(rect, r.px, r.py, 1.0f, 0.0f, r.flipU, r.flipV), r.inside)
            << r.px << "," << r.py;
    }
}

TEST(WorldObjectTest, OpposingTeams)
{
    // Only 0 and 1 oppose each other. Neutral 2 and numbers outside the known teams, such as -1
    // and 7, all answer 2.
    for (auto [team, opposing] :
         {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 2}, std::pair{-1, 2}, std::pair{7, 2}})
        EXPECT_EQ(CWorldObject::OpposingTeam(team), opposing) << team;
    TestObject player;
    // The form without an argument starts from the object's own GetTeam. TestObject begins with
    // team 1, so 0 is set to get the answer 1.
    player.m_team = 0;
    EXPECT_EQ(player.OpposingTeam(), 1);
}

// Little-endian fixture helpers.
std::string U32(uint32_t v)
{
    // Shifting puts the lowest byte first whatever the byte order of the machine running the test:
    // 7 becomes 07 00 00 00.
    std::string s;
    for (int shift = 0; shift < 32; shift += 8)
        s.push_back(static_cast<char>((v >> shift) & 0xFF));
    return s;
}

// Copies the bit pattern instead of converting the value: 1.5 is 0x3FC00000 and is stored as 00 00
// C0 3F.
std::string F32(float f)
{
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return U32(bits);
}

class WorldObjectRecordTest : public ::testing::Test
{
protected:
    TempDir m_dir;
};

TEST_F(WorldObjectRecordTest, SavesTheCommonRecordAndLoadsItBack)
{
    TestObject object;
    object.m_name = "abc";
    object.m_actionTargetName = "Gate1";
    object.m_health = 30;
    object.m_x = 1.5f;
    object.m_y = -2.0f;
    object.m_angle = 3.1415925f;
    object.m_droppedItemKind = 4;
    object.m_droppedItemAmount = 25;
    object.m_radius = 12; // not stored
    const std::string path = m_dir.File("object.dat");
    {
        // The inner block ends the file object's life before the path is read back below.
        CGameFile file(path.c_str(), "wb");
        ASSERT_TRUE(object.Save(&file));
    }
    // Each string is preceded by its length with the closing zero counted, so "abc" has 4 and
    // "Gate1" has 6. The explicit lengths given to std::string keep those zeros. The type id takes
    // 4 bytes, the strings 8 and 10, the six numbers 24: 46 in all.
    const std::string expected = U32(7) + U32(4) + std::string("abc\0", 4) + U32(6) +
                                 std::string("Gate1\0", 6) + U32(30) + F32(1.5f) + F32(-2.0f) +
                                 F32(3.1415925f) + U32(4) + U32(25);
    const std::string written = TempDir::ReadAll(path);
    EXPECT_EQ(written, expected);

    // The level reads the type id; Load reads the rest, over a Reset object. A string
    // stored without its zero (as level editors write them) reads the same.
    const std::string record = U32(3) + "abc" + expected.substr(12);
    // This record begins after the type id. The first 12 bytes of the expected text, which are the
    // id, the name's count and "abc" with its zero, are replaced by a count of 3 and the bare
    // letters, leaving 41 bytes.
    TempDir::WriteAll(path, record);
    TestObject loaded;
    loaded.m_x = 99.0f;
    loaded.m_hitFlash = 0.0f;
    {
        CGameFile file(path.c_str(), "rb");
        ASSERT_TRUE(loaded.Load(&file));
        // Load must stop exactly at the record's end, because whatever a subclass stores after the
        // common part is read from there.
        EXPECT_EQ(file.BytesLeft(), 0);
    }
    EXPECT_TRUE(loaded.m_name.Equals("abc"));
    EXPECT_TRUE(loaded.m_actionTargetName.Equals("Gate1"));
    EXPECT_EQ(loaded.m_health, 30);
    // Exact comparison is right for these floats, since their bits are stored and read back
    // unchanged.
    EXPECT_EQ(loaded.m_x, 1.5f);
    EXPECT_EQ(loaded.m_y, -2.0f);
    EXPECT_EQ(loaded.m_angle, 3.1415925f);
    EXPECT_EQ(loaded.m_droppedItemKind, 4);
    EXPECT_EQ(loaded.m_droppedItemAmount, 25);

    // Every cut of the record fails the load.
    for (size_t cut = 0; cut < record.size(); ++cut)
    {
        // Cuts of 0 to 40 bytes end inside a count, a string or a number, or right between two
        // fields, so every read in Load has to report its failure.
        TempDir::WriteAll(path, record.substr(0, cut));
        CGameFile file(path.c_str(), "rb");
        TestObject partial;
        EXPECT_FALSE(partial.Load(&file)) << cut;
    }
    // A name count larger than the file fails without allocating it.
    TempDir::WriteAll(path, U32(0x7FFFFFFF) + "abc");
    CGameFile file(path.c_str(), "rb");
    TestObject hostile;
    EXPECT_FALSE(hostile.Load(&file));
}

TEST(WorldObjectBindingTest, BindsByNameIgnoringCaseAndNotifiesInBindingOrder)
{
    std::vector<std::string> actions;
    FakeLevel level;
    // Allocated with new because the level's list takes ownership in AddObject; the test keeps
    // plain pointers for looking at the objects.
    auto* gate = new TestObject(-1, &actions);
    gate->m_name = "Gate";
    auto* first = new TestObject(-1, &actions);
    first->m_name = "first";
    first->m_actionTargetName = "GATE";
    auto* second = new TestObject(-1, &actions);
    second->m_name = "second";
    second->m_actionTargetName = "gate";
    // Has no target name, so Init must leave its target null without searching; a name that is not
    // found would throw.
    auto* loner = new TestObject(-1, &actions);
    for (CWorldObject* o : std::initializer_list<CWorldObject*>{gate, first, second, loner})
        level.AddObject(o, false);
    // Init runs in a second pass, when every object is already in the level, because it looks up
    // the target by name there.
    for (CWorldObject* o : std::initializer_list<CWorldObject*>{gate, first, second, loner})
        o->Init();
    first->Init(); // initialised again: still bound once

    EXPECT_EQ(first->GetActionTarget(), gate);
    EXPECT_EQ(loner->GetActionTarget(), nullptr);
    // The newest binder stands at the front, and NotifyAssigned goes through the list from there,
    // so the object bound last acts first.
    EXPECT_EQ(gate->GetAssignedObjects(), (std::vector<CWorldObject*>{second, first}));
    gate->NotifyAssigned();
    EXPECT_EQ(actions, (std::vector<std::string>{"second", "first"}));

    // Deleting a binder takes it off the target; deleting the target clears the binders.
    level.m_objects[2].reset();
    // Index 2 was "second". A deleted binder left in this list would be a dangling pointer at the
    // next NotifyAssigned.
    EXPECT_EQ(gate->GetAssignedObjects(), (std::vector<CWorldObject*>{first}));
    // Index 0 is the gate. Its slot stays in the list as a null pointer, which FindObjectByName
    // skips in the later search.
    level.m_objects[0].reset();
    EXPECT_EQ(first->GetActionTarget(), nullptr);
    // Reset unbinds as well.
    auto* target = new TestObject();
    target->m_name = "t";
    level.AddObject(target, false);
    first->m_actionTargetName = "T";
    first->Init();
    ASSERT_EQ(target->GetAssignedObjects().size(), 1u);
    // The link is held on both sides, so Reset has to clear the object's own target and also
    // remove the object from the target's list.
    first->Reset();
    EXPECT_TRUE(target->GetAssignedObjects().empty());
    EXPECT_EQ(first->GetActionTarget(), nullptr);
}

TEST(WorldObjectBindingTest, UnknownTargetIsFatalWithItsLine)
{
    FakeLevel level;
    auto* button = new TestObject();
    button->m_actionTargetName = "Nowhere";
    // The level owns the button and deletes it even though Init throws.
    level.AddObject(button, false);
    try
    {
        button->Init();
        FAIL() << "no exception";
    }
    catch (const QTRGameException& e)
    {
        // File, line and text are compared exactly, so changing any of them where the exception is
        // thrown fails this test.
        EXPECT_EQ(e.GetFile(), "WorldObject");
        EXPECT_EQ(e.GetLine(), 189);
        EXPECT_EQ(e.GetDescription(), "Object where assigned to an action instance that does not exist!");
    }
    // Without a level there is nothing to find either.
    TestObject orphan;
    // m_pLevel is null here, so Init has to check it before searching and end in the same
    // exception type.
    orphan.m_actionTargetName = "x";
    EXPECT_THROW(orphan.Init(), QTRGameException);
}

// Spawns a real score pop-up, so that its text can be read back.
class PopUpLevel : public FakeLevel
{
public:
    CWorldObject* SpawnObject(int32_t type, float x, float y) override
    {
        // Called for its log entry only; it returns null, as this class does for the types it does
        // not build.
        FakeLevel::SpawnObject(type, x, y);
        if (type != kTypeScoreEarnedObject)
            return nullptr;
        auto* popUp = new CScoreEarnedObject();
        popUp->m_x = x;
        popUp->m_y = y;
        // AddObject comes before Init so that the pop-up has its level by then. The level owns it,
        // and the returned pointer lets the caller fill in the score, which SpawnObject is not
        // given.
        AddObject(popUp, true);
        popUp->Init();
        return popUp;
    }
};

TEST(WorldObjectDestructionTest, ExplosionClusterDebrisScoreAndTheTrailGoesToTheLeftovers)
{
    for (const int32_t score : {0, 250})
    {
        SCOPED_TRACE(score);
        PopUpLevel level;
        TestObject object;
        object.m_pLevel = &level;
        object.m_x = 40.0f;
        object.m_y = 50.0f;
        object.m_health = 10;
        object.m_scoreValue = score;
        // Brings health from 10 to 0, below the smoke limit of 24, so there is a trail to hand
        // over. Damage does not destroy the object itself; OnDestroyed is called separately.
        object.Damage(10, nullptr, 0.0f);
        ASSERT_NE(object.GetSmokeTrail(), nullptr);
        object.OnDestroyed();
        // The medium explosion at the centre, three small ones within 20 pixels of it,
        // four pieces of debris at the centre, then the score pop-up when it scores.
        ASSERT_EQ(level.m_spawns.size(), score == 0 ? 8u : 9u);
        EXPECT_EQ(level.m_spawns[0], "53 at 40.000000 50.000000");
        for (size_t i = 1; i <= 3; ++i)
        {
            int type = 0;
            float x = 0.0f;
            float y = 0.0f;
            // The small explosions have varying positions, so the log text is parsed and checked
            // against a range. All three values must be read before they are used.
            ASSERT_EQ(std::sscanf(level.m_spawns[i].c_str(), "%d at %f %f", &type, &x, &y), 3)
                << level.m_spawns[i];
            EXPECT_EQ(type, 52);
            // Each axis is limited on its own: the offsets may fill a square of 40 by 40 pixels
            // around the centre, corners included.
            EXPECT_LE(std::fabs(x - 40.0f), 20.0f);
            EXPECT_LE(std::fabs(y - 50.0f), 20.0f);
        }
        for (size_t i = 4; i < 8; ++i)
            EXPECT_EQ(level.m_spawns[i], "56 at 40.000000 50.000000");
        if (score != 0)
        {
            EXPECT_EQ(level.m_spawns[8], "58 at 40.000000 50.000000");
            // Only the pop-up is a real object here; the eight effects before it exist just as log
            // entries.
            ASSERT_EQ(level.m_objects.size(), 1u);
            auto* popUp = dynamic_cast<CScoreEarnedObject*>(level.m_objects[0].get());
            ASSERT_NE(popUp, nullptr);
            EXPECT_STREQ(popUp->GetText(), "250");
        }
        else
        {
            EXPECT_TRUE(level.m_objects.empty());
        }
        // The trail is moved, not copied or deleted: the object no longer has it, the leftovers
        // hold one, its last call is Stop, and no destructor has run.
        EXPECT_EQ(object.GetSmokeTrail(), nullptr);
        EXPECT_EQ(level.m_leftovers.GetTrailCount(), 1u);
        EXPECT_EQ(level.m_trails.calls.back(), "Stop");
        EXPECT_EQ(level.m_trails.deleted, 0);
    }
}

TEST(LevelLeftoversTest, KeepsAdoptedTrailsUntilTheirPuffsHaveFaded)
{
    FakeLevel level;
    CLevelLeftovers& holder = level.m_leftovers;
    EXPECT_EQ(holder.GetType(), 57);
    EXPECT_EQ(holder.GetList(), 2);
    EXPECT_EQ(holder.GetTeam(), 2);
    EXPECT_EQ(holder.GetMaxHealth(), 0);
    EXPECT_EQ(holder.GetName(), nullptr);

    auto quick = std::make_unique<FakeTrail>(level.m_trails);
    quick->m_puffUpdatesLeft = 1;
    auto slow = std::make_unique<FakeTrail>(level.m_trails);
    slow->m_puffUpdatesLeft = 3;
    // A FakeTrail counts its remaining updates down only after Stop, so the removals below also
    // prove that AdoptEmitter stops what it takes. Without that, neither trail would ever become
    // empty.
    holder.AdoptEmitter(std::move(quick));
    holder.AdoptEmitter(std::move(slow));
    // Null is ignored, so an object that never smoked can hand over its empty pointer.
    holder.AdoptEmitter(nullptr);
    EXPECT_EQ(holder.GetTrailCount(), 2u);

    holder.Update(); // the quick one is spent and goes in the same update
    EXPECT_EQ(holder.GetTrailCount(), 1u);
    EXPECT_EQ(level.m_trails.deleted, 1);
    // Clears the log so that only drawing shows; one trail is left and gives one Draw.
    level.m_trails.calls.clear();
    holder.Draw();
    EXPECT_EQ(level.m_trails.calls, (std::vector<std::string>{"Draw"}));
    // The slow trail went from 3 to 2 in the first update; these two bring it to 0, and it is
    // deleted in the second of them.
    holder.Update();
    holder.Update();
    EXPECT_EQ(holder.GetTrailCount(), 0u);
    EXPECT_EQ(level.m_trails.deleted, 2);

    // Nothing is stored; Reset deletes what is held.
    holder.AdoptEmitter(std::make_unique<FakeTrail>(level.m_trails));
    // Both calls get a null file, so they must succeed without touching it, and Load must also
    // keep the trail that is held.
    EXPECT_TRUE(holder.Save(nullptr));
    EXPECT_TRUE(holder.Load(nullptr));
    EXPECT_EQ(holder.GetTrailCount(), 1u);
    // Deletes the trail although it still has updates left, bringing the total from 2 to 3.
    holder.Reset();
    EXPECT_EQ(holder.GetTrailCount(), 0u);
    EXPECT_EQ(level.m_trails.deleted, 3);
}
} // namespace
