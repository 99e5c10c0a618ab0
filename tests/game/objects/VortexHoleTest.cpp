// The vortex hole: closing on a carried or a free hatch within 40 pixels, consuming the
// hatch, completing the level exactly once 3000 ms later, its record, and the ship only
// bumping into it.
#include "game/objects/VortexHole.h"

#include "engine/core/GameFile.h"
#include "game/hud/HUD.h"
#include "game/objects/VortexHatch.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using pickuptest::PickupLevel;
using pickuptest::Ship;

class VortexHoleTest : public PickupLevel
{
protected:
    CVortexHole& AddHole(float x, float y) { return Place<CVortexHole>(kTypeVortexHole, x, y); }
    CVortexHatch& AddHatch(float x, float y) { return Place<CVortexHatch>(kTypeVortexHatch, x, y); }
};

TEST_F(VortexHoleTest, ClosesOnAHatchWithinFortyPixelsCarriedOrFree)
{
    struct Case
    {
        float dx;
        bool carried;
        bool closes;
    } cases[] = {
        {39.0f, false, true},
        {39.0f, true, true},
        {40.0f, false, false},
    };
    for (const Case& c : cases)
    {
        leveltest::RemoveAllObjects(m_level);
        // The ship far above so that only a hatch told to hook on hangs on it.
        Ship& ship = AddShip(500.0f + c.dx, 300.0f);
        CVortexHole& hole = AddHole(500.0f, 600.0f);
        CVortexHatch& hatch = AddHatch(500.0f + c.dx, 600.0f);
        if (c.carried)
            hatch.Attach();
        hole.Update();
        EXPECT_EQ(hole.IsClosed(), c.closes) << c.dx << " " << c.carried;
        EXPECT_EQ(hatch.m_health, c.closes ? 0 : -1) << c.dx;
        EXPECT_FALSE(c.closes && hatch.IsAttached()) << c.dx;
        EXPECT_EQ(ship.m_pCarried, c.carried && !c.closes ? &hatch : nullptr) << c.dx;
    }
}

TEST_F(VortexHoleTest, TheLevelRemovesTheHatchAndCompletesOnceWhenTheCountdownReachesZero)
{
    AddShip(100.0f, 100.0f);
    CVortexHole& hole = AddHole(500.0f, 600.0f);
    AddHatch(510.0f, 590.0f);
    Frames(1);
    ASSERT_TRUE(hole.IsClosed());
    Frames(1);
    EXPECT_EQ(Count(kTypeVortexHatch), 0);
    EXPECT_EQ(m_level.GetHatch(), nullptr);
    // Closed in the first frame; 3000 ms are 150 frames of 20 ms, the first of them the
    // frame after the closing.
    int completedAt = -1;
    for (int frame = 3; frame <= 200; ++frame)
    {
        Frames(1);
        if (m_level.m_completed && completedAt < 0)
            completedAt = frame;
        if (frame == 160)
            m_level.m_completed = false; // a second completion would set it again
    }
    EXPECT_EQ(completedAt, 151);
    EXPECT_FALSE(m_level.m_completed);
    EXPECT_FLOAT_EQ(hole.m_closingCountdown, 0.0f);
}

TEST_F(VortexHoleTest, AHoleSavedClosedStaysClosedAndCompletesThreeSecondsAfterTheStart)
{
    const std::string path = m_dir.File("hole.rec");
    {
        CVortexHole& hole = AddHole(500.0f, 600.0f);
        hole.m_closed = 1;
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        ASSERT_TRUE(hole.Save(&file));
    }
    leveltest::RemoveAllObjects(m_level);
    CGameFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    uint32_t type = 0;
    ASSERT_TRUE(file.ReadU32(type));
    EXPECT_EQ(type, static_cast<uint32_t>(kTypeVortexHole));
    auto* hole = dynamic_cast<CVortexHole*>(m_level.CreateObject(kTypeVortexHole));
    ASSERT_NE(hole, nullptr);
    ASSERT_TRUE(hole->Load(&file));
    EXPECT_TRUE(hole->IsClosed());
    EXPECT_FLOAT_EQ(hole->m_x, 500.0f);
    m_level.AddObject(hole, false);
    m_level.Start();
    Frames(149);
    EXPECT_FALSE(m_level.m_completed);
    Frames(1);
    EXPECT_TRUE(m_level.m_completed);

    // A record cut before its closed byte fails.
    CGameFile cut;
    ASSERT_TRUE(cut.Open(path.c_str(), "rb"));
    std::string bytes(static_cast<size_t>(cut.GetSize()) - 1, '\0');
    ASSERT_TRUE(cut.Read(bytes.data(), bytes.size()));
    testsupport::TempDir::WriteAll(m_dir.File("cut.rec"), bytes);
    CGameFile shortFile;
    ASSERT_TRUE(shortFile.Open(m_dir.File("cut.rec").c_str(), "rb"));
    ASSERT_TRUE(shortFile.ReadU32(type));
    CVortexHole other;
    EXPECT_FALSE(other.Load(&shortFile));
}

TEST_F(VortexHoleTest, TheShipBumpingIntoItIsOnlyPushedBack)
{
    Ship& ship = AddShip(500.0f, 590.0f);
    CVortexHole& hole = AddHole(500.0f, 600.0f);
    Vec2 contact{};
    // The ship's circle reaches the box with its lowest point.
    EXPECT_TRUE(hole.HitTest(ship.m_x, ship.m_y, ship.m_radius, &contact, &ship));
    EXPECT_FLOAT_EQ(contact.x, 500.0f);
    EXPECT_FLOAT_EQ(contact.y, 615.0f);
    m_level.CollidePlayer();
    EXPECT_EQ(ship.m_health, 250);
    EXPECT_EQ(hole.m_health, -1);
}
} // namespace

TEST_F(VortexHoleTest, ClosingAnnouncesTheCompletedLevelInTheHudsBigMessage)
{
    CHUD hud;
    m_level.SetHud(&hud);
    AddShip(100.0f, 100.0f);
    CVortexHole& hole = AddHole(500.0f, 600.0f);
    AddHatch(510.0f, 590.0f);
    Frames(1);
    ASSERT_TRUE(hole.IsClosed());
    const char* shown = hud.m_bigMessageText.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown, " Level Completed! ");
    m_level.SetHud(nullptr);
}
