// The records of the Egyptian turrets, ships and jumper: what each appends after the
// common record, read back as written and from bytes laid out by hand; hostile values
// that fail the read or are put right and then play without harm; and destruction:
// score, the item left behind and the gun handed on.
#include "engine/core/GameFile.h"
#include "game/objects/Item.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/game/enemies/egyptian/EgyptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace
{
using egypttest::EgyptLevelTest;
using egypttest::HeldGun;

// Non-finite inputs for the hostile cases. A NaN compares false with every number, so a range test
// such as v < 0 || v > top lets it through, and a reader has to test for it separately.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Little-endian record bytes laid out by hand.
struct Bytes
{
    // A std::string can hold zero bytes, so the built record compares directly with the contents
    // of a written file.
    std::string data;

    Bytes& U8(uint8_t v)
    {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& U32(uint32_t v)
    {
        // Shifting the value, rather than copying its memory, gives the same bytes on any host:
        // 750 is 0x2EE and goes out as EE 02 00 00.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    // The cast keeps the bit pattern, so -1 becomes FF FF FF FF and the shifts work on an unsigned
    // value.
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& F32(float v)
    {
        uint32_t bits = 0;
        // Copies the exact bits without converting the number: -1.5f is 0xBFC00000, stored as 00
        // 00 C0 BF.
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // The string's file form: its count, then its bytes without a zero.
    Bytes& Text(const char* text)
    {
        // "Sentry" takes ten bytes: 06 00 00 00, then its six letters.
        I32(static_cast<int32_t>(std::strlen(text)));
        data += text;
        return *this;
    }
    // The common record: type, name, no action target, health, x, y, angle, drop.
    Bytes& Common(int32_t type, int32_t health)
    {
        // Everything but the type and the health is fixed here, and ExpectCommon checks against
        // the same numbers, so the two must change together.
        return U32(static_cast<uint32_t>(type))
            .Text("Sentry")
            .Text("")
            .I32(health)
            .F32(640.0f)
            .F32(320.0f)
            .F32(-1.5f)
            .I32(4)
            .I32(2);
    }
};

// Lets the tests work on raw record bytes: File stores a hand-made record where Read can load it,
// and Contents fetches what Write produced.
class EgRecordsTest : public EgyptLevelTest
{
protected:
    void TearDown() override
    {
        // The level is emptied first, while everything the base fixture takes down afterwards
        // still stands.
        leveltest::RemoveAllObjects(level);
        EgyptLevelTest::TearDown();
    }

    std::string File(const Bytes& bytes)
    {
        // The counter gives each record its own file, so a second one in the same test does not
        // overwrite the first.
        const std::string path = dir.File("golden" + std::to_string(m_files++));
        testsupport::TempDir::WriteAll(path, bytes.data);
        return path;
    }
    static std::string Contents(const std::string& path) { return testsupport::TempDir::ReadAll(path); }
};

// Checks the part of the record shared by every type against the constants of Bytes::Common. The
// type and the action target are not looked at.
void ExpectCommon(const CWorldObject& object, int32_t health)
{
    EXPECT_STREQ(object.m_name.Get(), "Sentry");
    EXPECT_EQ(object.m_health, health);
    EXPECT_FLOAT_EQ(object.m_x, 640.0f);
    EXPECT_FLOAT_EQ(object.m_y, 320.0f);
    EXPECT_FLOAT_EQ(object.m_angle, -1.5f);
    EXPECT_EQ(object.m_droppedItemKind, 4);
    EXPECT_EQ(object.m_droppedItemAmount, 2);
}

TEST_F(EgRecordsTest, AFlamerAndAJumperReadTheirFieldsInTheOrderOfTheirLayout)
{
    // The fields are start delay, size, state and timer. They all differ, so two read in the wrong
    // order would show.
    const Bytes flamerBytes =
        Bytes().Common(kTypeEgFlamer, 30).F32(750.0f).F32(2.5f).I32(kFlamerFading).F32(125.0f);
    auto flamer = Read(kTypeEgFlamer, File(flamerBytes));
    ASSERT_NE(flamer, nullptr);
    ExpectCommon(*flamer, 30);
    auto& f = dynamic_cast<CEgFlamer&>(*flamer);
    EXPECT_FLOAT_EQ(f.m_startDelay, 750.0f);
    EXPECT_FLOAT_EQ(f.m_size, 2.5f);
    EXPECT_EQ(f.m_state, kFlamerFading);
    EXPECT_FLOAT_EQ(f.m_timer, 125.0f);
    // Together with the checks above this pins both directions. A round trip alone would still
    // pass if the reader and the writer swapped the same two fields.
    EXPECT_EQ(Contents(Write(*flamer)), flamerBytes.data);

    // The two flags are single bytes with opposite values, so swapping m_rising and m_flipRight
    // would be noticed.
    const Bytes jumperBytes = Bytes()
                                  .Common(kTypeEgJumper, 20)
                                  .I32(kJumperFlipping)
                                  .F32(12.5f)
                                  .I32(2)
                                  .U8(0)
                                  .U8(1)
                                  .F32(3.0f)
                                  .F32(600.0f)
                                  .F32(330.0f)
                                  .F32(1.0f)
                                  .F32(-2.25f);
    auto jumper = Read(kTypeEgJumper, File(jumperBytes));
    ASSERT_NE(jumper, nullptr);
    ExpectCommon(*jumper, 20);
    auto& j = dynamic_cast<CEgJumper&>(*jumper);
    EXPECT_EQ(j.m_state, kJumperFlipping);
    EXPECT_FLOAT_EQ(j.m_frame, 12.5f);
    EXPECT_EQ(j.m_bobs, 2);
    EXPECT_FALSE(j.m_rising);
    EXPECT_TRUE(j.m_flipRight);
    EXPECT_FLOAT_EQ(j.m_homeAngle, 3.0f);
    EXPECT_FLOAT_EQ(j.m_homeX, 600.0f);
    EXPECT_FLOAT_EQ(j.m_homeY, 330.0f);
    EXPECT_FLOAT_EQ(j.m_velocityX, 1.0f);
    EXPECT_FLOAT_EQ(j.m_velocityY, -2.25f);
    EXPECT_EQ(Contents(Write(*jumper)), jumperBytes.data);
    // A saved jumper keeps its home: Init leaves it, and it flies on in its stored flip.
    level.AddObject(jumper.get(), false);
    // Released once the level has the pointer, so the unique_ptr does not delete it at the end of
    // the test. The reference j still names the same object.
    CWorldObject* live = jumper.release();
    live->Init();
    // The stored home x is 600 while the jumper stands at 640, so an Init that took the current
    // position as home would fail here.
    EXPECT_FLOAT_EQ(j.m_homeX, 600.0f);
    Frames(1);
    EXPECT_EQ(j.m_state, kJumperFlipping);
    EXPECT_LT(j.m_angle, 3.0f); // flipping to the right turns it the other way
}

TEST_F(EgRecordsTest, EveryTypeAppendsItsOwnFieldsAndACutRecordFailsTheRead)
{
    std::unique_ptr<CWorldObject> plain(level.CreateObject(kTypeStaticMine));
    // The mine's whole record is taken as the common part, and its length is subtracted from each
    // type's record below.
    const size_t common = Contents(Write(*plain)).size();
    const struct
    {
        int32_t type;
        // Bytes beyond the common record. The flamer's 16 are four 4-byte fields; the jumper's 34
        // are eight 4-byte fields and two 1-byte flags.
        size_t appended;
    } cases[] = {
        {kTypeEgPhotonTurret, 0}, {kTypeEgRocketLauncher, 0}, {kTypeEgFlamer, 16}, {kTypeEgScanner, 4},
        {kTypeEgOrbiter, 4},      {kTypeEgFighter, 4},        {kTypeEgJumper, 34},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CWorldObject> object(level.CreateObject(c.type));
        const std::string path = Write(*object);
        const std::string bytes = Contents(path);
        // The sizes are unsigned, so a record shorter than the common one would wrap to a huge
        // difference and fail too.
        EXPECT_EQ(bytes.size() - common, c.appended) << c.type;
        auto read = Read(c.type, path);
        ASSERT_NE(read, nullptr) << c.type;
        EXPECT_EQ(Contents(Write(*read)), bytes) << c.type;
        // One missing byte leaves the last field incomplete. For the types that append nothing,
        // the cut falls inside the common record instead.
        testsupport::TempDir::WriteAll(path + ".cut", bytes.substr(0, bytes.size() - 1));
        EXPECT_EQ(Read(c.type, path + ".cut"), nullptr) << c.type;
    }
}

// Each case spoils a fresh object in memory and sends it through Write and Read, so the layout
// stays right and only the values are bad. What loads is checked for range, then put in a level
// and played.
TEST_F(EgRecordsTest, HostileValuesFailTheReadOrArePutRightAndThenPlayWithoutHarm)
{
    using Set = std::function<void(CWorldObject&)>;
    // A reference cast throws on the wrong type, so a case listed under the wrong type stops the
    // test instead of writing into another class's fields.
    const auto flamer = [](CWorldObject& o) -> CEgFlamer& { return dynamic_cast<CEgFlamer&>(o); };
    const auto jumper = [](CWorldObject& o) -> CEgJumper& { return dynamic_cast<CEgJumper&>(o); };
    const struct
    {
        const char* what;
        int32_t type;
        Set set;
        // False means Read must return null; true means the object must load, with bad values
        // tolerated or pulled into range.
        bool reads;
    } cases[] = {
        {"flamer state 4", kTypeEgFlamer, [&](CWorldObject& o) { flamer(o).m_state = 4; }, false},
        {"flamer state -1", kTypeEgFlamer, [&](CWorldObject& o) { flamer(o).m_state = -1; }, false},
        {"flamer size NaN", kTypeEgFlamer, [&](CWorldObject& o) { flamer(o).m_size = kNan; }, false},
        {"flamer delay inf", kTypeEgFlamer, [&](CWorldObject& o) { flamer(o).m_startDelay = kInf; }, false},
        {"flamer timer -inf", kTypeEgFlamer, [&](CWorldObject& o) { flamer(o).m_timer = -kInf; }, false},
        {"flamer size -3", kTypeEgFlamer,
         [&](CWorldObject& o)
         {
             flamer(o).m_size = -3.0f;
             flamer(o).m_state = kFlamerFading;
         },
         true},
        {"flamer size huge, timer huge", kTypeEgFlamer,
         [&](CWorldObject& o)
         {
             // 3.0e38 is finite, so it passes a test for NaN and infinity, yet it lies close to
             // the largest float, about 3.4e38, and merely doubling it overflows.
             flamer(o).m_size = 3.0e38f;
             flamer(o).m_timer = 3.0e38f;
             flamer(o).m_state = kFlamerBurning;
         },
         true},
        {"flamer angle NaN", kTypeEgFlamer, [](CWorldObject& o) { o.m_angle = kNan; }, true},
        {"jumper state 4", kTypeEgJumper, [&](CWorldObject& o) { jumper(o).m_state = 4; }, false},
        {"jumper frame NaN", kTypeEgJumper, [&](CWorldObject& o) { jumper(o).m_frame = kNan; }, false},
        {"jumper home inf", kTypeEgJumper, [&](CWorldObject& o) { jumper(o).m_homeX = kInf; }, false},
        {"jumper speed NaN", kTypeEgJumper, [&](CWorldObject& o) { jumper(o).m_velocityY = kNan; }, false},
        {"jumper frame and bobs out of range", kTypeEgJumper,
         [&](CWorldObject& o)
         {
             // Both values are well formed but far too large, so they must come back limited to
             // kTopFrame and kBobs.
             jumper(o).m_frame = 1.0e9f;
             jumper(o).m_bobs = 99;
         },
         true},
        {"jumper negative bobs", kTypeEgJumper, [&](CWorldObject& o) { jumper(o).m_bobs = -7; }, true},
        {"jumper huge negative heading", kTypeEgJumper,
         [&](CWorldObject& o)
         {
             // At this size neighbouring floats are about 2e31 apart, so adding a full turn
             // changes nothing. Code that brought the angle into range one turn at a time would
             // never finish.
             jumper(o).m_homeAngle = -3.0e38f;
             o.m_angle = -3.0e38f;
             jumper(o).m_state = kJumperFlipping;
             jumper(o).m_velocityY = -5.0f;
         },
         true},
        {"turret angle huge", kTypeEgPhotonTurret, [](CWorldObject& o) { o.m_angle = -3.0e38f; }, true},
        {"launcher angle inf", kTypeEgRocketLauncher, [](CWorldObject& o) { o.m_angle = kInf; }, true},
        {"scanner heading NaN", kTypeEgScanner, [](CWorldObject& o) { o.m_angle = kNan; }, true},
        {"fighter heading huge", kTypeEgFighter, [](CWorldObject& o) { o.m_angle = -3.0e38f; }, true},
    };
    for (const auto& c : cases)
    {
        // Clears the previous case's enemy, target and shots, so the hits examined below belong to
        // this case alone.
        leveltest::RemoveAllObjects(level);
        // Near enough to wake the turrets, out of a leaping jumper's reach.
        weapontest::Target& target = level.Add(0, 700.0f, 450.0f, 25, kTypePlayerShip);
        std::unique_ptr<CWorldObject> source(level.CreateObject(c.type));
        // Puts the object 250 pixels from the target, straight along y.
        source->m_x = 700.0f;
        source->m_y = 700.0f;
        c.set(*source);
        std::unique_ptr<CWorldObject> read = Read(c.type, Write(*source));
        EXPECT_EQ(read != nullptr, c.reads) << c.what;
        if (read == nullptr)
            continue;
        // Checked before Init or any update runs, so the limits must come from the read itself.
        // The size cases of -3 and 3.0e38 both have to land between 0 and kFullSize.
        if (auto* f = dynamic_cast<CEgFlamer*>(read.get()))
        {
            EXPECT_GE(f->m_size, 0.0f) << c.what;
            EXPECT_LE(f->m_size, CFlamer::kFullSize) << c.what;
        }
        if (auto* j = dynamic_cast<CEgJumper*>(read.get()))
        {
            EXPECT_GE(j->m_frame, 0.0f) << c.what;
            EXPECT_LE(j->m_frame, CEgJumper::kTopFrame) << c.what;
            EXPECT_GE(j->m_bobs, 0) << c.what;
            EXPECT_LE(j->m_bobs, CEgJumper::kBobs) << c.what;
        }
        CWorldObject& object = *read.release();
        level.AddObject(&object, false);
        object.Init();
        // Non-finite angles are accepted by the read, so this makes sure straight after Init that
        // they have not spread into the position.
        const Vec2 aim = object.GetPosition();
        EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y)) << c.what;
        for (int i = 0; i < 300; ++i)
        {
            Frames(1);
            // Draws on updates 0, 50, 100 and so on up to 250, six times per case, so the drawing
            // code meets the odd values as well.
            if (i % 50 == 0)
            {
                ASSERT_TRUE(layer->BeginScene());
                level.Draw();
                layer->EndScene();
            }
        }
        const auto objects = leveltest::ListObjects(level, 0);
        // Compares addresses only, and must come before the next check: if the object had left the
        // level, reading its position could touch freed memory.
        ASSERT_NE(std::find(objects.begin(), objects.end(), &object), objects.end()) << c.what;
        EXPECT_TRUE(std::isfinite(object.m_x) && std::isfinite(object.m_y)) << c.what;
        // A bad heading could also travel with a shot, so every hit the target recorded must lie
        // at a finite point. No hits at all also passes.
        for (const auto& hit : target.m_hits)
            EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.point.y)) << c.what;
    }
}

TEST_F(EgRecordsTest, ADestroyedEnemyScoresLeavesItsItemAndHandsItsGunOn)
{
    const struct
    {
        int32_t type;
        // Whether the case gives the enemy a gun, and so whether one weapon or none must end up in
        // the leftovers.
        bool armed;
    } cases[] = {
        {kTypeEgPhotonTurret, true}, {kTypeEgRocketLauncher, false}, {kTypeEgFlamer, false},
        {kTypeEgScanner, true},      {kTypeEgOrbiter, true},         {kTypeEgFighter, true},
        {kTypeEgJumper, true},
    };
    for (const auto& c : cases)
    {
        leveltest::RemoveAllObjects(level);
        // Leftover weapons and score would carry over between cases, and the exact counts below
        // hold for a single kill only.
        level.GetLeftovers().Reset();
        level.m_levelScore = 0;
        CWorldObject& enemy = Place<CWorldObject>(c.type, 800.0f, 800.0f, 1.0f);
        // Taken now because the enemy is gone from the level by the time the score is compared.
        const int32_t score = enemy.GetScoreValue();
        // The highest valid item kind, one below the count, to try the top end of the range.
        enemy.m_droppedItemKind = static_cast<int32_t>(CItem::kKindCount) - 1;
        enemy.m_droppedItemAmount = 3;
        HeldGun* gun = nullptr;
        if (c.armed)
        {
            gun = new HeldGun();
            // The enemies reach SetWeapon through one of two base classes. A type with neither
            // would throw at the reference cast.
            if (auto* ground = dynamic_cast<CGroundEnemy*>(&enemy))
                ground->SetWeapon(gun, 0.0f, 10.0f);
            else
                dynamic_cast<CPathFollower&>(enemy).SetWeapon(gun, 0.0f, 10.0f);
        }
        const Vec2 at = enemy.GetPosition();
        // Its whole health in one blow.
        EXPECT_TRUE(enemy.Damage(enemy.m_health, nullptr, 0.0f)) << c.type;
        // The blow only brings the health to zero; the object is still there to be read. Score,
        // item and gun are checked after the next update, and from then on enemy is used for its
        // address alone.
        EXPECT_EQ(enemy.m_health, 0) << c.type;
        Frames(1);
        EXPECT_EQ(level.m_levelScore, score) << c.type;
        int items = 0;
        for (CWorldObject* object : leveltest::ListObjects(level, 0))
        {
            EXPECT_NE(object, &enemy) << c.type;
            if (auto* item = dynamic_cast<CItem*>(object))
            {
                ++items;
                EXPECT_EQ(item->m_amount, 3);
                EXPECT_NEAR(item->m_x, at.x, 2.0f) << c.type;
            }
        }
        EXPECT_EQ(items, 1) << c.type;
        EXPECT_EQ(level.GetLeftovers().GetWeaponCount(), c.armed ? 1u : 0u) << c.type;
        if (gun != nullptr)
        {
            // The gun passes on as the same object with a new owner, so this pointer stays usable
            // after the enemy has gone.
            EXPECT_EQ(gun->GetOwner(), &level.GetLeftovers()) << c.type;
        }
    }
}
} // namespace
