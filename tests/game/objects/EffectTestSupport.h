#pragma once

// A headless world for the effects: a graphics layer on the recording device with an
// application object whose frame time the test sets, an art pack of small made-up
// sprites under the names the effects load, and a level with a camera, a tile test,
// a leftovers holder and a record of removed objects.
#include "engine/core/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FrameClock.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/EffectNames.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/WorldObject.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/objects/StubLevel.h"
#include "tools/ArtPackWriter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace effecttest
{
class EffectLevel : public objecttest::StubLevel
{
public:
    CWorldObject* SpawnObject(int32_t type, float x, float y) override
    {
        CWorldObject* object = CreateWorldObject(type);
        if (object == nullptr)
            return nullptr;
        object->m_x = x;
        object->m_y = y;
        AddObject(object, true);
        object->Init();
        return object;
    }
    void AddObject(CWorldObject* object, bool /*prepend*/) override
    {
        object->m_pLevel = this;
        m_objects.emplace_back(object);
    }
    std::unique_ptr<ISmokeTrail> NewSmokeTrail() override
    {
        auto trail = std::make_unique<CSmokeTrail>();
        trail->SetLevel(this);
        return trail;
    }

    int32_t GetCameraX() override { return m_cameraX; }
    int32_t GetCameraY() override { return m_cameraY; }
    bool IsWallAt(int32_t x, int32_t y) override { return m_solid ? m_solid(x, y) : false; }
    // Deleted at the end of the test, so that a test may still look at it.
    void RemoveObject(CWorldObject* object) override { m_removed.push_back(object); }

    bool WasRemoved(const CWorldObject* object) const
    {
        return std::find(m_removed.begin(), m_removed.end(), object) != m_removed.end();
    }

    int32_t m_cameraX = 0;
    int32_t m_cameraY = 0;
    std::function<bool(int32_t, int32_t)> m_solid;
    std::vector<CWorldObject*> m_removed;
    std::vector<std::unique_ptr<CWorldObject>> m_objects;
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
