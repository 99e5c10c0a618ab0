// A class's sprite table loads once at the size its rule asks, with the class it uses
// loaded first and released last, and the name lists hold every name once.
#include "game/objects/ClassResources.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Shared stands in both sprite lists on purpose: it is sprite 0 of the used class and sprite 2 of
// the own class, which lets the tests tell separate copies from a name listed twice.
constexpr const char* kUsedNames[] = {"Shared"};
constexpr const char* kOwnNames[] = {"First", "Second", "Shared"};
constexpr const char* kSoundNames[] = {"a.wav", "b.wav"};
constexpr const char* kTurnNames[] = {"Turns"};

// The size rule's answer, read afresh through AskedSize. At -1 the 64-pixel art keeps its full
// size. A test that changes it sets it back, since the value outlives the fixture.
int32_t g_size = -1;
int32_t AskedSize()
{
    return g_size;
}

int32_t g_detail = 2;
int32_t AskedDetail()
{
    return g_detail;
}

// Writes a small art pack and opens it in the application object before each test. The class
// tables start unloaded, so each test decides when loading happens.
class ClassResourcesTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        tools::ArtPackWriter writer;
        for (const char* name : {"First", "Second", "Shared", "Turns"})
        {
            tools::ArtSprite sprite;
            sprite.entryName = std::string("Art\\") + name;
            sprite.spriteName = name;
            const int frames = std::string(name) == "Turns" ? 8 : 1;
            for (int i = 0; i < frames; ++i)
            {
                tools::ArtFrame frame;
                // Every frame gets a texture name of its own (Turns0 to Turns7), so two frames
                // with one device texture can only come from the sharing rule.
                frame.texture.name = name + std::to_string(i);
                frame.texture.width = 64;
                frame.texture.height = 64;
                frame.texture.argb.assign(64 * 64, 0xFFFFFFFFu);
                sprite.frames.push_back(frame);
            }
            EXPECT_TRUE(writer.Add(sprite)) << name;
        }
        const std::string path = dir.File("classes.mvt");
        ASSERT_TRUE(writer.Write(path));
        app = std::make_unique<CApplicationManager>(nullptr, true);
        ASSERT_TRUE(app->m_artPack.Open(path.c_str(), "rb"));
    }
    void TearDown() override
    {
        // Sprites go before the application object and the graphics layer. Tables a test has
        // already released are simply released again.
        own.UnloadResources();
        used.UnloadResources();
        turning.UnloadResources();
        app.reset();
        GraphicsFixture::TearDown();
    }

    static uint32_t Width(const CMVSprite& sprite)
    {
        // An unloaded sprite counts as width 0, so a failed load shows up as a wrong size and not
        // as a null access.
        return sprite.m_pFirstFrame != nullptr ? sprite.m_pFirstFrame->GetWidth() : 0u;
    }

    std::unique_ptr<CApplicationManager> app;
    // Declared before own, which keeps its address: members are destroyed in reverse order, so
    // used outlives it.
    CClassResources used{kUsedNames};
    CClassResources own{kOwnNames, kSoundNames, &AskedSize, &used};
    CClassResources turning{kTurnNames, {}, nullptr, nullptr, &AskedDetail};
};

TEST_F(ClassResourcesTest, LoadsEveryNameOnceWithTheUsedClassAndReleasesBoth)
{
    const uint32_t before = VideoMemoryUsed();
    own.LoadSprites();
    const uint32_t loaded = VideoMemoryUsed();
    EXPECT_GT(loaded, before);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(own.Sprite(i).m_pFirstFrame, nullptr) << kOwnNames[i];
    EXPECT_NE(used.Sprite(0).m_pFirstFrame, nullptr) << "the used class loads with it";
    EXPECT_NE(&used.Sprite(0), &own.Sprite(2)) << "a name of both is each class's own copy";

    own.LoadSprites();
    EXPECT_EQ(VideoMemoryUsed(), loaded) << "loaded once";

    own.UnloadResources();
    EXPECT_EQ(own.Sprite(0).m_pFirstFrame, nullptr);
    EXPECT_EQ(used.Sprite(0).m_pFirstFrame, nullptr) << "released with it";
    EXPECT_EQ(VideoMemoryUsed(), before);
    // A second release must not take the same memory off the count twice.
    own.UnloadResources();
    EXPECT_EQ(VideoMemoryUsed(), before);
}

TEST_F(ClassResourcesTest, SpritesLoadAtTheSizeTheRuleAsksAtEachLoad)
{
    // Full size comes between two reduced ones, so a size remembered from an earlier load would
    // fail. The release at the end of each round matters, because a loaded table ignores
    // LoadSprites.
    for (const int32_t size : {32, -1, 16})
    {
        SCOPED_TRACE(size);
        g_size = size;
        own.LoadSprites();
        EXPECT_EQ(Width(own.Sprite(0)), static_cast<uint32_t>(size == -1 ? 64 : size));
        EXPECT_EQ(Width(used.Sprite(0)), 64u) << "the used class keeps its own rule";
        own.UnloadResources();
    }
    g_size = -1;
}

TEST_F(ClassResourcesTest, ATableWithItsOwnFrameSharingReadsAtItAndPutsTheSettingBack)
{
    // Frames sharing the texture of the frame before: none at detail 2, every other one
    // at detail 1, three of every four at detail 0; the setting stays as it was.
    struct Case
    {
        int32_t detail;
        int textures; // of the 8 frames
    };
    const int32_t setting = g_spriteDetail;
    for (const Case& c : {Case{2, 8}, Case{1, 4}, Case{0, 2}})
    {
        g_spriteDetail = 2 - c.detail; // anything else
        g_detail = c.detail;
        turning.LoadSprites();
        EXPECT_EQ(g_spriteDetail, 2 - c.detail) << c.detail;
        // Counts distinct device textures. With 8 frames, detail 1 leaves 4 frames sharing and 4
        // textures; detail 0 leaves 6 sharing and 2 textures.
        std::vector<platform::IRenderTexture*> textures;
        for (int32_t i = 0; i < 8; ++i)
        {
            platform::IRenderTexture* texture = turning.Sprite(0).GetFrame(i)->GetDeviceTexture();
            if (std::find(textures.begin(), textures.end(), texture) == textures.end())
                textures.push_back(texture);
        }
        EXPECT_EQ(static_cast<int>(textures.size()), c.textures) << c.detail;
        turning.UnloadResources();
    }
    g_spriteDetail = setting;
    g_detail = 2;
}

// Needs no graphics fixture, as the names are gathered without loading anything.
TEST(ClassResourcesNamesTest, ListsTheUsedClassFirstAndEveryNameOnce)
{
    CClassResources used{kUsedNames, kSoundNames};
    CClassResources own{kOwnNames, kSoundNames, nullptr, &used};
    // Starts with a name already present: Shared is then added from the used class, First from the
    // own class, and Second and Shared are skipped there.
    std::vector<const char*> sprites{"Second"};
    CollectSpriteNames(own, sprites);
    std::vector<const char*> sounds;
    CollectSoundNames(own, sounds);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_STREQ(sprites[0], "Second");
    EXPECT_STREQ(sprites[1], "Shared");
    EXPECT_STREQ(sprites[2], "First");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_STREQ(sounds[0], "a.wav");
    EXPECT_STREQ(sounds[1], "b.wav");
}
} // namespace

namespace
{
// A class that names its loaders through the helper.
class CNamedLoaders : public CClassResourceLoaders<CNamedLoaders>
{
public:
    // One table for the whole program, made on the first call. The fixture's TearDown does not
    // release it, so a test that loads it must unload it itself.
    static CClassResources& Resources()
    {
        static CClassResources resources{kOwnNames};
        return resources;
    }
};
} // namespace

TEST_F(ClassResourcesTest, TheNamedLoadersReachTheClassResources)
{
    const uint32_t before = VideoMemoryUsed();
    CNamedLoaders::LoadSprites();
    EXPECT_NE(CNamedLoaders::Resources().Sprite(1).m_pFirstFrame, nullptr);
    CNamedLoaders::UnloadResources();
    EXPECT_EQ(CNamedLoaders::Resources().Sprite(1).m_pFirstFrame, nullptr);
    EXPECT_EQ(VideoMemoryUsed(), before);
    // Loaded again so that ReleaseResources has something to release; otherwise the memory check
    // would pass without it doing anything.
    CNamedLoaders::LoadSprites();
    CNamedLoaders::ReleaseResources();
    EXPECT_EQ(VideoMemoryUsed(), before) << "the weapons' name releases the same";
}
