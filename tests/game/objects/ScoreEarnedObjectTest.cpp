// The score pop-up: its text for a few amounts, its rise and fade by frame time drawn
// in the large game font on the recording device, and its removal when its life ends.
#include "EffectTestSupport.h"
#include "engine/core/FrameClock.h"

#include "game/hud/GameFonts.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/support/FontArt.h"

#include <cstdint>
#include <limits>

namespace
{
using effecttest::EffectLevel;

class ScoreEarnedObjectTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        tools::ArtPackWriter writer;
        for (const tools::ArtSprite& sprite : testsupport::MakeFontSprites())
            EXPECT_TRUE(writer.Add(sprite));
        const std::string path = dir.File("fonts.mvt");
        ASSERT_TRUE(writer.Write(path));
        ASSERT_TRUE(app->m_artPack.Open(path.c_str(), "rb"));
        g_largeFont.Load();
        recording->ClearLog();
    }

    void TearDown() override
    {
        level.Clear();
        g_largeFont.GetSprite()->Release();
        app.reset();
        GraphicsFixture::TearDown();
    }

    std::vector<platform::RecordedQuad> Drawn()
    {
        std::vector<platform::RecordedQuad> quads = recording->quads;
        recording->ClearLog();
        return quads;
    }

    std::unique_ptr<CApplicationManager> app;
    EffectLevel level;
};

TEST(ScoreEarnedObjectTextTest, AmountsInDecimal)
{
    const struct
    {
        int32_t amount;
        const char* text;
    } cases[] = {{0, "0"},
                 {250, "250"},
                 {-40, "-40"},
                 {1000000000, "1000000000"},
                 {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    for (const auto& c : cases)
    {
        CScoreEarnedObject popUp;
        popUp.SetAmount(12345); // a longer earlier text leaves nothing behind
        popUp.SetAmount(c.amount);
        EXPECT_STREQ(popUp.GetText(), c.text) << c.amount;
    }
}

TEST_F(ScoreEarnedObjectTest, RisesAndFadesByFrameTimeThenRemovesItself)
{
    CWorldObject* spawned = level.SpawnObject(kTypeScoreEarnedObject, 100.0f, 300.0f);
    auto* popUp = dynamic_cast<CScoreEarnedObject*>(spawned);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetList(), 2);
    EXPECT_EQ(popUp->GetTeam(), 2);
    EXPECT_EQ(popUp->GetMaxHealth(), -1);
    popUp->SetAmount(250);
    level.m_cameraX = 20;
    level.m_cameraY = 100;

    // Frame time, then where it is, its life and the alpha it draws with. 40 pixels a
    // second upwards; 80 over the whole life.
    const struct
    {
        double frameMs;
        float y;
        int32_t life;
        int32_t alpha;
    } steps[] = {{0.0, 300.0f, 2000, 255},
                 {500.0, 280.0f, 1500, 191},
                 {250.0, 270.0f, 1250, 159},
                 {1249.5, 220.02f, 0, -1}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.frameMs);
        FrameClock().SetFrameTimeMs(step.frameMs);
        if (step.frameMs > 0.0)
            popUp->Update();
        EXPECT_NEAR(popUp->m_y, step.y, 0.01f);
        EXPECT_EQ(popUp->GetLife(), step.life);
        if (step.alpha < 0)
            break;
        EXPECT_FALSE(level.WasRemoved(popUp));

        popUp->Draw();
        const std::vector<platform::RecordedQuad> drawn = Drawn();
        // The same as the font's own text drawn at the screen position.
        g_largeFont.DrawText(80, static_cast<int32_t>(step.y) - 100, "250", step.alpha);
        const std::vector<platform::RecordedQuad> expected = Drawn();
        ASSERT_EQ(drawn.size(), 3u);
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            EXPECT_EQ(drawn[i].colour, (static_cast<uint32_t>(step.alpha) << 24) | 0x00FFFFFFu);
            for (int corner = 0; corner < 4; ++corner)
            {
                EXPECT_EQ(drawn[i].corners[corner].x, expected[i].corners[corner].x);
                EXPECT_EQ(drawn[i].corners[corner].y, expected[i].corners[corner].y);
            }
        }
    }
    // The truncated life reached 0 with the last frame: the level removes it.
    EXPECT_TRUE(level.WasRemoved(popUp));
}
} // namespace
