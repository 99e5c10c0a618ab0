#pragma once

// A headless world for the effects: a graphics layer on the recording device with an
// application object whose frame time the test sets, an art pack of small made-up
// sprites under the names the effects load, and a real level that keeps the objects it
// was asked to remove for the test to look at.
#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FrameClock.h"
#include "game/level/Level.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectNames.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObject.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace effecttest
{
// A real level on an open map of 32 x 32 tiles, except that an object asking to be
// removed stays in its list until the level is cleared, so that a test may still look
// at it after its last step.
class EffectLevel : public CLevel
{
public:
    static constexpr int32_t kTiles = 32;

    EffectLevel()
    {
        EXPECT_TRUE(SetSolid([](int32_t, int32_t) { return false; }));
    }

    // Reloads the map with the solid pixels solid names; objects and camera stay. Solid
    // pixels need a graphics layer for the pictures of their tiles.
    bool SetSolid(const leveltest::SolidRule& solid)
    {
        return leveltest::LoadMap(*this, m_dir, kTiles, kTiles, solid);
    }

    void RemoveObject(CWorldObject* object) override
    {
        if (!WasRemoved(object))
            m_removed.push_back(object);
    }
    bool WasRemoved(const CWorldObject* object) const
    {
        return std::find(m_removed.begin(), m_removed.end(), object) != m_removed.end();
    }

private:
    testsupport::TempDir m_dir;
    std::vector<const CWorldObject*> m_removed;
};

// One sprite of frames of one colour, centred, at fps, looping or not.
inline tools::ArtSprite MakeSprite(const std::string& name, uint32_t size, int frames, uint32_t fps,
                                   bool loop)
{
    tools::ArtSprite sprite;
    sprite.entryName = "Art\\Effects\\" + name;
    sprite.spriteName = name;
    sprite.framesPerSecond = fps;
    sprite.loop = loop;
    for (int i = 0; i < frames; ++i)
    {
        tools::ArtFrame frame;
        frame.texture.name = name;
        frame.texture.width = size;
        frame.texture.height = size;
        frame.texture.argb.assign(size * size, 0xFF808080u + static_cast<uint32_t>(i));
        frame.offsetX = -static_cast<int32_t>(size / 2);
        frame.offsetY = -static_cast<int32_t>(size / 2);
        sprite.frames.push_back(frame);
    }
    return sprite;
}

class EffectFixture : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        tools::ArtPackWriter writer;
        // The explosions: 4 frames at 10 a second, so 100 ms a frame.
        EXPECT_TRUE(writer.Add(MakeSprite(effectnames::kSmallExplosionSprite, 32, 4, 10, false)));
        EXPECT_TRUE(writer.Add(MakeSprite(effectnames::kMediumExplosionSprite, 128, 4, 10, false)));
        EXPECT_TRUE(writer.Add(MakeSprite(effectnames::kHeavyExplosionSprite, 128, 4, 10, false)));
        for (const char* name :
             {effectnames::kNukeGlowSprite, effectnames::kNukeWaveSprite, effectnames::kDebrisSprites[0],
              effectnames::kDebrisSprites[1], effectnames::kTrailSprite, effectnames::kSplinterSprite})
            EXPECT_TRUE(writer.Add(MakeSprite(name, 16, 1, 10, true)));
        const std::string path = dir.File("effects.mvt");
        EXPECT_TRUE(writer.Write(path));
        ASSERT_TRUE(app->m_artPack.Open(path.c_str(), "rb"));
        saved = {g_particleDetail, g_graphicsDetail};
        g_particleDetail = 3;
        g_graphicsDetail = 2;
        FrameClock().SetFrameTimeMs(10.0);
        recording->ClearLog();
    }

    void TearDown() override
    {
        level.Clear(); // the objects go while the layer and the sounds they use are there
        ReleaseResources();
        g_particleDetail = saved.first;
        g_graphicsDetail = saved.second;
        app.reset();
        GraphicsFixture::TearDown();
    }

    // Set by tests that load class-wide resources; run before the layer goes.
    virtual void ReleaseResources() { CSmokeTrail::UnloadResources(); }

    std::vector<platform::RecordedQuad> Drawn()
    {
        std::vector<platform::RecordedQuad> quads = recording->quads;
        recording->ClearLog();
        return quads;
    }

    std::unique_ptr<CApplicationManager> app;
    std::pair<int32_t, int32_t> saved;
    EffectLevel level;
};
} // namespace effecttest
