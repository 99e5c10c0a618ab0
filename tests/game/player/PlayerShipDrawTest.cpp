// What the ship draws on the recording device in each of its states: the respawn
// effect, the shield and glow of invulnerability, the hull with its hit flash, the
// engine flames and the tractor chain, and the blending each is drawn with.
#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "game/objects/VortexHatch.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerShip.h"
#include "platform/render/RenderTypes.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/player/PlayerShipTestSupport.h"
#include "tools/ArtPackWriter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The ship's sprites and the hatch's, plain white pictures; "ship" has its 72 turns.
std::string WriteShipPack(const testsupport::TempDir& dir)
{
    struct Picture
    {
        const char* name;
        int32_t width, height, frames;
    };
    // The sizes enter the expected geometry below: the 32 pixel flame, for example, reaches 16
    // pixels to each side of its centre. The 72 ship frames cover a full turn in steps of 5
    // degrees.
    const Picture pictures[] = {{"ship", 64, 64, 72}, {"Shield", 64, 64, 1}, {"Fn", 32, 32, 2},
                                {"Glow", 32, 32, 1},  {"smoke", 32, 32, 1},  {"ShipFlame", 32, 32, 1},
                                {"Hatch", 96, 48, 1}};
    tools::ArtPackWriter writer;
    for (const Picture& p : pictures)
    {
        tools::ArtSprite sprite;
        sprite.entryName = std::string("Art\\Ship\\") + p.name;
        sprite.spriteName = p.name;
        sprite.framesPerSecond = 10;
        for (int32_t i = 0; i < p.frames; ++i)
        {
            tools::ArtFrame frame;
            // Numbering the textures gives each frame a name of its own, from ship0 to ship71.
            frame.texture.name = std::string(p.name) + std::to_string(i);
            frame.texture.width = p.width;
            frame.texture.height = p.height;
            frame.texture.argb.assign(static_cast<size_t>(p.width * p.height), 0xFFFFFFFF);
            sprite.frames.push_back(frame);
        }
        EXPECT_TRUE(writer.Add(sprite)) << p.name;
    }
    const std::string path = dir.File("ship.mvt");
    EXPECT_TRUE(writer.Write(path));
    return path;
}

// Sets up a ship at (400, 300) with its sprites loaded and lets a test change its state by hand,
// draw it once and look at the quads the recording device logged.
class PlayerShipDrawTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        // The order matters: the pack is opened before the sprites are loaded, and the sprites are
        // there before Init runs.
        ASSERT_TRUE(app->m_artPack.Open(WriteShipPack(dir).c_str(), "rb"));
        s = std::make_unique<shiptest::ShipLevel>(400.0f, 300.0f);
        CPlayerShip::LoadSprites();
        CVortexHatch::LoadSprites();
        s->Init();
        // With the camera at the origin, screen and level coordinates are the same, so the tests
        // can compare quad corners directly with the ship's position. It is set after Init so that
        // the values here are the ones that count.
        s->level.m_cameraX = 0;
        s->level.m_cameraY = 0;
    }
    void TearDown() override
    {
        // The level goes before the sprites its objects draw with, and the application with the
        // open pack goes after both. Google Test calls TearDown even when an ASSERT stopped SetUp
        // early; resetting an empty pointer is harmless then.
        s.reset();
        CPlayerShip::UnloadResources();
        CVortexHatch::UnloadResources();
        app.reset();
        GraphicsFixture::TearDown();
    }

    // Clears the log first, so the result holds one drawing of the ship and nothing from an
    // earlier call. The quads are returned as a copy, which the next call's clearing does not
    // touch.
    std::vector<platform::RecordedQuad> Draw()
    {
        recording->ClearLog();
        EXPECT_TRUE(layer->BeginScene());
        s->ship->Draw();
        layer->EndScene();
        return recording->quads;
    }
    // Gives the value a state has now, after the drawing; the blending a single quad was drawn
    // with is in the quad's own record.
    uint32_t State(platform::RenderState state)
    {
        return recording->renderStates[static_cast<uint32_t>(state)];
    }

    std::unique_ptr<CApplicationManager> app;
    std::unique_ptr<shiptest::ShipLevel> s;
};

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kUnlitFlame = 0x00FFFFFF; // the flames burn at intensity 0 at rest

TEST_F(PlayerShipDrawTest, EachStateDrawsItsPartsInOrderWithTheirColours)
{
    struct Case
    {
        const char* what;
        int32_t health, invulnerability, respawnCountdown;
        std::vector<uint32_t> colours;
    };
    const std::vector<uint32_t> flames(6, kUnlitFlame); // each flame: its sprite, its glow
    auto join = [](std::vector<uint32_t> a, const std::vector<uint32_t>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // 0xD4 is 212. Four glow quads have it in alpha and blue only, two in all four channels; with
    // shield, hull and six flame quads a fresh ship makes 14. When the glow is gone its six quads
    // are still drawn, with colour 0, so the count stays 14. A living ship draws its shield before
    // the hull, a returning one after it, and a dead ship draws no flames.
    const Case cases[] = {
        {"a fresh ship: shield, hull, the glow at its strongest (212), flames", 250, 10000, 0,
         join({kWhite, kWhite, 0xD40000D4, 0xD40000D4, 0xD40000D4, 0xD40000D4, 0xD4D4D4D4, 0xD4D4D4D4},
              flames)},
        {"the shield fading out, no glow left", 250, 1250, 0,
         join({0x7F7F7F7F, kWhite, 0, 0, 0, 0, 0, 0}, flames)},
        {"no invulnerability: hull and flames", 250, 0, 0, join({kWhite}, flames)},
        {"dead, early: only the respawn effect, still clear", -1, 5000, 3000, {0x00FFFFFF}},
        {"dead, late: the effect, the hull fading in, shield and glow rising together",
         -1,
         5000,
         750,
         {kWhite, 0x7FFFFFFF, 0x7F7F7F7F, 0x7F00007F, 0x7F00007F, 0x7F00007F, 0x7F00007F, 0x7F7F7F7F,
          0x7F7F7F7F}},
    };
    for (const Case& c : cases)
    {
        // The states are written straight into the ship and no frame runs before the drawing, so
        // no countdown moves and the colours can be compared exactly.
        s->ship->m_health = c.health;
        s->ship->m_invulnerability = c.invulnerability;
        s->ship->m_respawnCountdown = c.respawnCountdown;
        const std::vector<platform::RecordedQuad> quads = Draw();
        // Fatal, because the loop below indexes the expected colours by the number of quads drawn.
        ASSERT_EQ(quads.size(), c.colours.size()) << c.what;
        for (size_t i = 0; i < quads.size(); ++i)
            EXPECT_EQ(quads[i].colour, c.colours[i]) << c.what << ", quad " << i;
        // The lights switch to additive blending; once the ship is drawn the ordinary alpha
        // blending has to be back, or whatever is drawn next would be added to the picture too.
        EXPECT_EQ(State(platform::RenderState::SrcBlend), platform::blend::SrcAlpha) << c.what;
        EXPECT_EQ(State(platform::RenderState::DestBlend), platform::blend::InvSrcAlpha) << c.what;
    }
}

TEST_F(PlayerShipDrawTest, LightsAreAddedTheHullIsNotAndAHitTintsIt)
{
    s->ship->m_invulnerability = 10000;
    s->ship->m_hitFlash = 125.0f;
    const std::vector<platform::RecordedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 14u);
    for (size_t i = 0; i < quads.size(); ++i)
    {
        // Quad 0 is the shield and quad 1 the hull, as in the fresh ship's row of the test above.
        const bool hull = i == 1;
        EXPECT_EQ(quads[i].destBlend, hull ? platform::blend::InvSrcAlpha : platform::blend::One) << i;
    }
    EXPECT_EQ(quads[1].colour, s->ship->HitFlashColor());
    // Without this the comparison before it would also pass if the flash had no effect and both
    // sides were plain white.
    EXPECT_NE(quads[1].colour, kWhite);
}

TEST_F(PlayerShipDrawTest, TheMainFlameHangsBehindTheShipAndItsParticlesFollowTheDetail)
{
    s->ship->m_invulnerability = 0;
    s->ship->m_angle = 0.0f; // facing down: the main nozzle is above the centre
    // Flame 0 is the main one. Its intensity becomes the alpha of its sprite: 200 is 0xC8 in the
    // colour expected below.
    s->ship->m_flames[0].m_intensity = 200;
    std::vector<platform::RecordedQuad> quads = Draw();
    // Without invulnerability the hull is quad 0, so the main flame's sprite and glow are quads 1
    // and 2 and the other two flames follow.
    ASSERT_EQ(quads.size(), 7u);
    // The flame picture hangs from its top-left corner 16 left of and 45 above the centre.
    EXPECT_NEAR(quads[1].corners[0].x, 400.0f - 16.0f, 1e-3);
    EXPECT_NEAR(quads[1].corners[0].y, 300.0f - 45.0f, 1e-3);
    EXPECT_EQ(quads[1].colour, 0xC8FFFFFFu);
    // Its glow, twice as large, centred on the nozzle 29 pixels behind the centre.
    const float glowX = (quads[2].corners[0].x + quads[2].corners[2].x) / 2.0f;
    const float glowY = (quads[2].corners[0].y + quads[2].corners[2].y) / 2.0f;
    EXPECT_NEAR(glowX, 400.0f, 1e-3);
    EXPECT_NEAR(glowY, 300.0f - 29.0f, 1e-3);
    EXPECT_NEAR(quads[2].corners[1].x - quads[2].corners[0].x, 64.0f, 1e-3);

    // The detail level is a global, so it is put back at the end for the tests that run later in
    // the same process.
    const int32_t savedDetail = g_particleDetail;
    for (int32_t detail : {3, 0})
    {
        g_particleDetail = detail;
        // Emptying the flame first keeps particles of the detail 3 pass out of the detail 0 pass.
        // A countdown of 0 lets the 10 ms update release one particle, hence 7 + 2 = 9 quads.
        s->ship->m_flames[0].Clear();
        s->ship->m_flames[0].m_spawnCountdown = 0.0f;
        s->ship->m_flames[0].Update(10.0);
        quads = Draw();
        // Each live particle is drawn twice; at detail 0 there are none, but the flame
        // sprites and glows still draw.
        EXPECT_EQ(quads.size(), detail == 0 ? 7u : 9u) << detail;
    }
    g_particleDetail = savedDetail;
}

TEST_F(PlayerShipDrawTest, TheTractorChainStretchesToTheCarriedHatch)
{
    s->ship->m_invulnerability = 0;
    auto* hatch =
        dynamic_cast<CVortexHatch*>(s->level.SpawnObject(kTypeVortexHatch, 400.0f, 300.0f + 166.0f));
    ASSERT_NE(hatch, nullptr);
    s->ship->SetCarriedHatch(hatch);
    const std::vector<platform::RecordedQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 8u) << "the chain first, then hull and flames";
    const platform::RecordedQuad& chain = quads[0];
    EXPECT_EQ(chain.source.left, 1);
    EXPECT_EQ(chain.source.right, 84);
    // Corner 0 to corner 1 runs along the chain. The length alone would also fit a chain in a
    // wrong direction, so the vertical part is checked as well.
    const float length =
        std::hypot(chain.corners[1].x - chain.corners[0].x, chain.corners[1].y - chain.corners[0].y);
    EXPECT_NEAR(length, 166.0f, 1e-2) << "twice the strip's 83 pixels";
    EXPECT_NEAR(chain.corners[1].y - chain.corners[0].y, 166.0f, 1e-2) << "straight down to the hatch";
    // Unhooks the hatch while ship and hatch both still exist, before TearDown takes the level
    // apart.
    s->ship->SetCarriedHatch(nullptr);
}
} // namespace
