// The level-file records of the gates, buttons, swingers and hummers: each reads back
// what it wrote and appends its own fields after the common record; values a hostile file
// may hold fail the read or are put right, and what reads plays and draws without harm.
#include "engine/core/GameFile.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"
#include "game/objects/Hummer.h"
#include "game/objects/Swinger.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
using pickuptest::PickupLevel;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class ObstacleRecordsTest : public PickupLevel
{
protected:
    void TearDown() override
    {
        // The objects go first, while the level and the rest of the fixture are still set up.
        leveltest::RemoveAllObjects(m_level);
        PickupLevel::TearDown();
    }

    // Writes object's record to a new file; its path.
    std::string Write(CWorldObject& object)
    {
        // The running number gives each record a file of its own, so a second record does not
        // overwrite the first while both are being compared.
        const std::string path = m_dir.File("record" + std::to_string(m_files++));
        CGameFile out;
        // Not the fatal form of the check, which googletest allows only in functions that return
        // nothing. The same holds for the two helpers below.
        EXPECT_TRUE(out.Open(path.c_str(), "wb"));
        EXPECT_TRUE(object.Save(&out));
        return path;
    }
    // A new object of type reading the record at path after its type id; null when the
    // read fails. bytes gets the size of what was read after the type id.
    std::unique_ptr<CWorldObject> Read(int32_t type, const std::string& path, int64_t* bytes = nullptr)
    {
        CGameFile in;
        EXPECT_TRUE(in.Open(path.c_str(), "rb"));
        uint32_t id = 0;
        EXPECT_TRUE(in.ReadU32(id));
        EXPECT_EQ(id, static_cast<uint32_t>(type));
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(type));
        if (!object->Load(&in))
            return nullptr;
        // The four bytes of the type id are taken off. On a failed read bytes keeps its old value.
        if (bytes != nullptr)
            *bytes = in.Tell() - 4;
        return object;
    }
    static std::string Bytes(const std::string& path)
    {
        CGameFile file;
        EXPECT_TRUE(file.Open(path.c_str(), "rb"));
        std::string bytes(static_cast<size_t>(file.GetSize()), '\0');
        EXPECT_TRUE(file.Read(bytes.data(), bytes.size()));
        return bytes;
    }

    int m_files = 0;
};

// Sets values unlike the defaults, so that a field lost or swapped shows.
void Vary(CWorldObject& object)
{
    // The casts pick the fields by the object's real class. A gate button matches none of them and
    // gets only the common values.
    object.m_name.Assign("Part");
    object.m_x = 321.5f;
    object.m_y = 654.25f;
    if (auto* gate = dynamic_cast<CGate*>(&object))
    {
        gate->m_opening = 12.5f;
        gate->m_state = static_cast<int32_t>(GateState::Closing);
        gate->m_closingPace = 7.0f;
        gate->m_openingPace = 9.0f;
        gate->m_holdOpenMs = 1234;
        gate->m_openExtent = 77;
        // Set although it is not in the record, so that the 0 found after reading proves it was
        // left out and not just unset from the start. The swinger's phase is used in the same way.
        gate->m_holdCountdown = 55; // not stored
    }
    if (auto* swinger = dynamic_cast<CSwinger*>(&object))
    {
        swinger->m_swingAngle = -0.25f;
        swinger->m_swingPace = 900.0f;
        swinger->m_phase = 2.0f; // not stored
    }
    if (auto* hummer = dynamic_cast<CHummer*>(&object))
    {
        hummer->m_stopped = 1;
        hummer->m_state = static_cast<int32_t>(HummerState::Striking);
        hummer->m_drop = 33.0f;
        hummer->m_dropLength = 120.0f;
        hummer->m_strikePace = 4.0f;
        hummer->m_liftPace = 25.0f;
        hummer->m_holdMs = 800;
        hummer->m_waitMs = 2200;
        hummer->m_countdown = 99;
    }
}

TEST_F(ObstacleRecordsTest, EveryTypeReadsBackWhatItWroteAfterTheCommonRecord)
{
    // Measured against the common record alone, as a mine writes it.
    const struct
    {
        int32_t type;
        // Bytes that the class adds to the common record. They match the stored fields set in Vary
        // at four bytes each: 6 for a gate make 24, 2 for a swinger make 8, 9 for a hummer make
        // 36. A button adds nothing.
        int64_t appended;
    } cases[] = {
        {kTypeEgGate, 24},      {kTypeSpGate, 24},      {kTypeUnGate, 24},   {kTypeEgGateButton, 0},
        {kTypeSpGateButton, 0}, {kTypeUnGateButton, 0}, {kTypeEgSwinger, 8}, {kTypeSpSwinger, 8},
        {kTypeUnSwinger, 8},    {kTypeEgHummer, 36},    {kTypeSpHummer, 36}, {kTypeUnHummer, 36},
    };
    std::unique_ptr<CWorldObject> plain(m_level.CreateObject(kTypeStaticMine));
    // The same name that Vary gives, as a name of another length could make the common part differ
    // in size and spoil the subtraction below.
    plain->m_name.Assign("Part");
    int64_t common = 0;
    ASSERT_NE(Read(kTypeStaticMine, Write(*plain), &common), nullptr);
    for (const auto& c : cases)
    {
        std::unique_ptr<CWorldObject> object(m_level.CreateObject(c.type));
        Vary(*object);
        const std::string path = Write(*object);
        int64_t bytes = 0;
        std::unique_ptr<CWorldObject> read = Read(c.type, path, &bytes);
        ASSERT_NE(read, nullptr) << c.type;
        // What is left after the common part must be exactly the class's own fields. A field added
        // to a record without a change here is noticed, and level files already written would no
        // longer fit it.
        EXPECT_EQ(bytes - common, c.appended) << c.type;
        // The fields it appends come back as they were written (the common record's own
        // round trip is the base's).
        const std::string again = Bytes(Write(*read));
        const std::string first = Bytes(path);
        // The object read is written once more and only the last bytes of both files are compared.
        // For a button the tail is empty, so there only the size and the cut below are tested.
        const size_t tail = static_cast<size_t>(c.appended);
        EXPECT_EQ(again.substr(again.size() - tail), first.substr(first.size() - tail)) << c.type;
        if (auto* gate = dynamic_cast<CGate*>(read.get()))
        {
            EXPECT_EQ(gate->m_holdCountdown, 0);
        }
        if (auto* swinger = dynamic_cast<CSwinger*>(read.get()))
        {
            EXPECT_EQ(swinger->m_phase, 0.0f);
        }
        // Cut by one byte, the read fails.
        const std::string bytesWritten = Bytes(path);
        // The missing byte belongs to the last field. For a button that is a field of the common
        // record, so its read has to fail as well.
        testsupport::TempDir::WriteAll(path + ".cut", bytesWritten.substr(0, bytesWritten.size() - 1));
        EXPECT_EQ(Read(c.type, path + ".cut"), nullptr) << c.type;
    }
}

// Each row spoils one object, writes it as it is and reads it back. A row that must fail ends
// there. One that may load is put into the level and played, drawn and hit, to show that the odd
// value was tamed or does no harm.
TEST_F(ObstacleRecordsTest, HostileValuesFailTheReadOrArePutRightAndNeverReachAPosition)
{
    using Set = std::function<void(CWorldObject&)>;
    const struct
    {
        const char* what;
        int32_t type;
        Set set;
        // False for values without a sensible meaning, such as a state outside the range or a
        // number that is not finite. True for those that the read or the later code has to cope
        // with.
        bool reads;
    } cases[] = {
        {"gate state 4", kTypeEgGate, [](CWorldObject& o) { dynamic_cast<CGate&>(o).m_state = 4; }, false},
        {"gate state -1", kTypeSpGate, [](CWorldObject& o) { dynamic_cast<CGate&>(o).m_state = -1; }, false},
        {"gate opening NaN", kTypeUnGate, [](CWorldObject& o) { dynamic_cast<CGate&>(o).m_opening = kNan; },
         false},
        {"gate pace inf", kTypeEgGate, [](CWorldObject& o) { dynamic_cast<CGate&>(o).m_openingPace = kInf; },
         false},
        {"gate pace NaN", kTypeEgGate, [](CWorldObject& o) { dynamic_cast<CGate&>(o).m_closingPace = kNan; },
         false},
        {"gate pace 0", kTypeEgGate,
         [](CWorldObject& o)
         {
             auto& g = dynamic_cast<CGate&>(o);
             g.m_openingPace = 0.0f;
             // Minus zero compares equal to zero, but dividing by it gives infinity of the other
             // sign.
             g.m_closingPace = -0.0f;
             g.m_state = static_cast<int32_t>(GateState::Opening);
         },
         true},
        {"gate extent huge", kTypeEgGate,
         [](CWorldObject& o)
         {
             auto& g = dynamic_cast<CGate&>(o);
             g.m_openExtent = std::numeric_limits<int32_t>::max();
             // Finite, but close to the largest float of about 3.4e38, so a check for finite
             // values lets it pass and the next sums have to stand it.
             g.m_opening = 3.0e38f;
             g.m_holdOpenMs = std::numeric_limits<int32_t>::min();
             g.m_state = static_cast<int32_t>(GateState::Opening);
         },
         true},
        {"button turn NaN", kTypeEgGateButton, [](CWorldObject& o) { o.m_angle = kNan; }, true},
        {"swinger angle NaN", kTypeEgSwinger,
         [](CWorldObject& o) { dynamic_cast<CSwinger&>(o).m_swingAngle = kNan; }, false},
        {"swinger pace inf", kTypeSpSwinger,
         [](CWorldObject& o) { dynamic_cast<CSwinger&>(o).m_swingPace = kInf; }, false},
        {"swinger pace 0", kTypeUnSwinger,
         [](CWorldObject& o) { dynamic_cast<CSwinger&>(o).m_swingPace = 0.0f; }, true},
        {"hummer state 9", kTypeEgHummer, [](CWorldObject& o) { dynamic_cast<CHummer&>(o).m_state = 9; },
         false},
        {"hummer drop NaN", kTypeSpHummer, [](CWorldObject& o) { dynamic_cast<CHummer&>(o).m_drop = kNan; },
         false},
        {"hummer pace -inf", kTypeUnHummer,
         [](CWorldObject& o) { dynamic_cast<CHummer&>(o).m_liftPace = -kInf; }, false},
        {"hummer paces 0", kTypeEgHummer,
         [](CWorldObject& o)
         {
             auto& h = dynamic_cast<CHummer&>(o);
             h.m_strikePace = 0.0f;
             h.m_liftPace = 0.0f;
             h.m_state = static_cast<int32_t>(HummerState::Lifting);
             // The smallest int there is: taking one more frame's time off it would overflow.
             h.m_countdown = std::numeric_limits<int32_t>::min();
             // A flag that is neither 0 nor 1. It must come back as one of the two, which is
             // checked at the end.
             h.m_stopped = 7;
         },
         true},
        {"far away", kTypeSpHummer,
         [](CWorldObject& o)
         {
             // The position is finite too, but a squared distance from it is not.
             o.m_x = 3.0e38f;
             o.m_y = -3.0e38f;
             dynamic_cast<CHummer&>(o).m_dropLength = 3.0e38f;
         },
         true},
    };
    for (const auto& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        std::unique_ptr<CWorldObject> source(m_level.CreateObject(c.type));
        // Set before the row's own change, so that the row "far away" can replace it. The other
        // objects then stand where the hit tests below aim.
        source->m_x = 500.0f;
        source->m_y = 500.0f;
        c.set(*source);
        std::unique_ptr<CWorldObject> read = Read(c.type, Write(*source));
        EXPECT_EQ(read != nullptr, c.reads) << c.what;
        if (read == nullptr)
            continue;
        // The level takes over the object, so the smart pointer has to give it up or it would be
        // deleted twice.
        CWorldObject& object = *read.release();
        m_level.AddObject(&object, false);
        object.Init();
        // Checks the button whose angle was written as NaN: its record loads, so the angle must
        // have been replaced by now.
        EXPECT_TRUE(std::isfinite(object.m_angle)) << c.what;
        // A second of play at 20 ms a frame, enough for paces, countdowns and states to act on the
        // odd values.
        Frames(50);
        m_level.Draw();
        Vec2 out;
        // The results do not matter, only that the calls come back. The second one has radius 0
        // and no place to store a hit point, which HitTest has to accept.
        object.HitTest(500.0f, 500.0f, 25, &out, nullptr);
        object.HitTest(500.0f, 500.0f, 0, nullptr, nullptr);
        if (auto* g = dynamic_cast<CGate*>(&object))
        {
            EXPECT_FALSE(std::isnan(g->m_opening)) << c.what;
        }
        if (auto* s = dynamic_cast<CSwinger*>(&object))
        {
            // The blade's position is worked out from angle and pace, so a pace of 0 that was
            // divided by would show here.
            EXPECT_TRUE(std::isfinite(s->m_bladeX) && std::isfinite(s->m_bladeY)) << c.what;
        }
        if (auto* h = dynamic_cast<CHummer*>(&object))
        {
            // Covers the row with both paces at 0 and the one with a huge drop length: after a
            // second of movement the drop must still be an ordinary number.
            EXPECT_TRUE(std::isfinite(h->m_drop)) << c.what;
            EXPECT_TRUE(h->m_stopped == 0 || h->m_stopped == 1) << c.what;
        }
    }
}
} // namespace
