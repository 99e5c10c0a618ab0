// Named animations and huge sprites read from packs written by the art-pack writer:
// frame records with their offsets, frame sharing by sprite detail, tiling, release,
// and the fatal errors of the loaders.
#include "engine/graphics/MVSprite.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/ArtPackWriter.h"

#include <string>
#include <vector>

namespace
{
using tools::ArtFrame;
using tools::ArtPackWriter;
using tools::ArtSprite;
using tools::ArtTexture;

// A picture whose every pixel tells where it came from: red x, green y.
ArtTexture Picture(const std::string& name, uint32_t w, uint32_t h, bool jpeg = false)
{
    // Red and green keep only the low eight bits of x and y, so blue carries the next bits, x in
    // its upper half and y in its lower. Pixel (256, 128) becomes 0xFF008010: red wraps to 0,
    // green is 0x80, and blue 0x10 tells it apart from pixel (0, 128).
    ArtTexture texture;
    texture.name = name;
    texture.width = w;
    texture.height = h;
    texture.jpeg = jpeg;
    // Rows go in from top to bottom, so pixel (x, y) sits at index y * w + x and the vector ends
    // with w * h entries.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            texture.argb.push_back(0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                   ((x >> 8) << 4 | (y >> 8)));
    return texture;
}

// Builds a looping sprite whose frame values come from the frame index, so a frame read out of
// order or given another's record shows up in a comparison. Frame 3, for instance, has offset (-3,
// 6), first text "first3" and words[0] equal to 3.
ArtSprite Animation(const std::string& name, int frames, uint32_t w, uint32_t h)
{
    ArtSprite sprite;
    // The entry name carries a folder while the sprite name is bare. The tests look sprites up by
    // the bare part, and the fatal messages and release lines are compared against bare names.
    sprite.entryName = "Art\\Test\\" + name;
    sprite.spriteName = name;
    sprite.secondText = "kept";
    sprite.framesPerSecond = 10;
    sprite.loop = true;
    for (int i = 0; i < frames; ++i)
    {
        ArtFrame frame;
        frame.texture = Picture(name + std::to_string(i), w, h);
        frame.firstText = "first" + std::to_string(i);
        frame.secondText = "second";
        // The two offsets differ in sign and size, so swapped axes or a lost sign fail for any
        // frame after the first, whose offsets are both 0.
        frame.offsetX = -i;
        frame.offsetY = 2 * i;
        frame.words[0] = static_cast<uint32_t>(i);
        sprite.frames.push_back(std::move(frame));
    }
    return sprite;
}

// Fixture for reading sprites back from real pack files. It guards the global sprite detail, which
// the tests change to steer how frames share textures.
class MVSpriteTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        // Saved before the test body runs, since tests overwrite the global and do not put it back
        // themselves.
        savedDetail = g_spriteDetail;
    }

    void TearDown() override
    {
        // The global outlives the test. Left at 0, it would make later tests in the same process
        // load animations with shared frames.
        g_spriteDetail = savedDetail;
        GraphicsFixture::TearDown();
    }

    // Writes the sprites to a fresh pack file and returns its path for Open. The checks are EXPECT
    // because the fatal ASSERT forms need a function that returns void, so the path is returned
    // even after a failed write.
    std::string WritePack(const std::vector<ArtSprite>& sprites)
    {
        ArtPackWriter writer;
        for (const ArtSprite& sprite : sprites)
            EXPECT_TRUE(writer.Add(sprite));
        // The counter gives each pack its own file name: art0.mvt, then art1.mvt. A second pack in
        // one test therefore does not overwrite the first while that may still be open.
        const std::string path = dir.File("art" + std::to_string(packs++) + ".mvt");
        EXPECT_TRUE(writer.Write(path));
        return path;
    }

    // Flattens the m_pNext chain into a vector so that frames can be counted and indexed. It
    // serves animation frames and huge-sprite tiles alike; null gives an empty vector. The
    // pointers are borrowed and must not be used after the owning sprite is released.
    static std::vector<CSprite*> Frames(CSprite* first)
    {
        std::vector<CSprite*> frames;
        for (CSprite* f = first; f != nullptr; f = f->m_pNext)
            frames.push_back(f);
        return frames;
    }

    int32_t savedDetail = 2;
    int packs = 0;
};

TEST_F(MVSpriteTest, FrameReadAtATargetSizeRescalesItsOffset)
{
    ArtSprite sprite = Animation("Ship", 1, 64, 64);
    // One offset halves exactly and the other does not. Going from 64 to 32, -32 becomes -16,
    // while -31 becomes -15.5 and is expected as -15: the result is cut towards zero, where
    // rounding down would give -16.
    sprite.frames[0].offsetX = -32;
    sprite.frames[0].offsetY = -31;
    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack({sprite}).c_str(), "rb"));

    CMVSprite animation;
    // The lower-case name has to find the sprite stored as "Ship"; the name check further down
    // shows that the stored spelling is kept, not the requested one.
    ASSERT_TRUE(pack.LoadSprite(animation, "ship", 32, 32));
    CSprite* frame = animation.m_pFirstFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_offsetX, -16);
    EXPECT_EQ(frame->m_offsetY, -15);
    EXPECT_EQ(frame->GetWidth(), 32);
    EXPECT_EQ(frame->GetHeight(), 32);
    platform::SurfaceDesc desc;
    // Asks the device texture itself for its size, so the test fails if only the numbers reported
    // by the frame were reduced.
    frame->GetDeviceTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.width, 32u);
    EXPECT_EQ(desc.height, 32u);
    EXPECT_STREQ(frame->m_firstText.Get(), "first0");
    EXPECT_STREQ(animation.m_name.Get(), "Ship");
    EXPECT_STREQ(animation.m_secondText.Get(), "kept");
    EXPECT_EQ(animation.m_framesPerSecond, 10);
    EXPECT_EQ(animation.m_frameCount, 1);
    EXPECT_EQ(animation.m_loop, 1);

    // Only a full target size rescales, as for the texture itself.
    CMVSprite half;
    ASSERT_TRUE(pack.LoadSprite(half, "Ship", 32, -1));
    EXPECT_EQ(half.m_pFirstFrame->GetWidth(), 64);
    EXPECT_EQ(half.m_pFirstFrame->GetHeight(), 64);
    EXPECT_EQ(half.m_pFirstFrame->m_offsetX, -32);
}

// Loads one eight-frame animation at several detail levels. A frame either owns a texture or
// borrows that of the nearest owner before it: level 0 gives every fourth frame a texture, level 1
// every second, and level 2 or 7 every one.
TEST_F(MVSpriteTest, SpriteDetailDecidesWhichFramesOwnATexture)
{
    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack({Animation("Spin", 8, 16, 8)}).c_str(), "rb"));
    // One 16 x 8 texture at four bytes a pixel takes 512 bytes. Level 0 has two owners and must
    // use 1024 bytes, level 1 has four and uses 2048, and the full levels use 4096.
    const uint32_t frameBytes = 16 * 8 * 4;
    const struct
    {
        int32_t detail;
        std::vector<int> owners;
    } cases[] = {
        {0, {0, 4}},
        {1, {0, 2, 4, 6}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("detail " + std::to_string(c.detail));
        g_spriteDetail = c.detail;
        // Measured anew for each case, so that only the memory of this load is compared. The
        // release at the end of the case must bring the figure back here.
        const uint32_t before = VideoMemoryUsed();
        CMVSprite animation;
        ASSERT_TRUE(pack.LoadSprite(animation, "Spin", -1, -1));
        const std::vector<CSprite*> frames = Frames(animation.m_pFirstFrame);
        ASSERT_EQ(frames.size(), 8u);
        EXPECT_EQ(VideoMemoryUsed() - before, frameBytes * c.owners.size());
        // Frame 0 is in each owners list, so this is set on the first pass, before it is
        // dereferenced. It then moves along with the frames: at level 0, frame 6 is compared with
        // the texture of frame 4, not of frame 0.
        CSprite* owner = nullptr;
        for (int i = 0; i < 8; ++i)
        {
            const bool owns = std::find(c.owners.begin(), c.owners.end(), i) != c.owners.end();
            EXPECT_EQ(frames[i]->IsShared(), !owns) << "frame " << i;
            if (owns)
                owner = frames[i];
            EXPECT_EQ(frames[i]->GetDeviceTexture(), owner->GetDeviceTexture()) << "frame " << i;
            // Every frame keeps its own placement and texts.
            EXPECT_EQ(frames[i]->m_offsetX, -i);
            EXPECT_EQ(frames[i]->m_offsetY, 2 * i);
            EXPECT_EQ(frames[i]->m_words[0], static_cast<uint32_t>(i));
            EXPECT_EQ(frames[i]->m_firstText.Get(), "first" + std::to_string(i));
        }
        // Freeing has to count each texture once, through its owner. If the borrowing frames were
        // subtracted as well, the figure would not return to its starting value.
        animation.Release();
        EXPECT_EQ(animation.m_pFirstFrame, nullptr);
        EXPECT_EQ(VideoMemoryUsed(), before);
    }
}

// A pack opened with false leaves texture creation out. The pixels stay in the frame's own memory,
// no video memory is counted, and the requested 32 x 32 is not applied, so the stored 16 x 8
// remains.
TEST_F(MVSpriteTest, WithoutCreateFramesKeepTheirPixelsAtTheStoredSize)
{
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(WritePack({Animation("Spin", 3, 16, 8)}).c_str(), "rb"));
    // Level 0 would make frames 1 and 2 borrow from frame 0 if textures were created. Here all
    // three must still hold their own pixels.
    g_spriteDetail = 0;
    const uint32_t before = VideoMemoryUsed();
    CMVSprite animation;
    ASSERT_TRUE(pack.LoadSprite(animation, "Spin", 32, 32));
    const std::vector<CSprite*> frames = Frames(animation.m_pFirstFrame);
    ASSERT_EQ(frames.size(), 3u);
    for (CSprite* frame : frames)
    {
        EXPECT_EQ(frame->GetDeviceTexture(), nullptr);
        EXPECT_NE(frame->GetData(), nullptr);
        EXPECT_FALSE(frame->IsShared());
        EXPECT_EQ(frame->GetWidth(), 16);
    }
    EXPECT_EQ(VideoMemoryUsed(), before);
}

TEST_F(MVSpriteTest, ReleaseDeletesTheFramesAndLogsOnlyWhenThereWereAny)
{
    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack({Animation("Spin", 2, 16, 8)}).c_str(), "rb"));
    CMVSprite animation;
    // Releasing an animation that holds no frames must be harmless and silent; the next check
    // relies on no earlier release line in the log.
    animation.Release();
    EXPECT_EQ(LogText().find("Released MVSprite"), std::string::npos);
    ASSERT_TRUE(pack.LoadSprite(animation, "Spin", -1, -1));
    animation.Release();
    // Read after the release, because the log line reports the memory left once the frames are
    // gone. The megabytes are a whole-number division by 1000000, so anything below a million
    // bytes prints as 0 MB.
    const uint32_t used = VideoMemoryUsed();
    const std::string line = "CMVSprite:: Released MVSprite 'Spin'. Tracked VideoMemory " +
                             std::to_string(used / 1000000) + " MB (" + std::to_string(used) + " Bytes)\n";
    EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
    EXPECT_STREQ(animation.m_name.Get(), "Spin") << "the name and numbers stay";
    EXPECT_EQ(animation.m_frameCount, 2);
    animation.Release();
    // The first and last match being at the same place means the line occurs exactly once, which
    // shows that the second release added none.
    EXPECT_EQ(LogText().find(line), LogText().rfind(line)) << "a second release writes nothing";

    // Loaded again for the next level.
    ASSERT_TRUE(pack.LoadSprite(animation, "Spin", -1, -1));
    EXPECT_EQ(Frames(animation.m_pFirstFrame).size(), 2u);
}

// A frame count the file cannot hold is damage: the read fails before making frames.
TEST_F(MVSpriteTest, AFrameCountBeyondTheFileFailsTheRead)
{
    std::vector<uint8_t> record;
    ArtSprite sprite = Animation("Spin", 1, 4, 4);
    // The record is built without a pack around it, so its bytes can be altered at known positions
    // and then read directly through CGameFile.
    ASSERT_TRUE(ArtPackWriter::AppendSpriteRecord(record, sprite));
    // The count follows the two strings and the frame rate.
    const size_t countAt = 4 + sprite.spriteName.size() + 1 + 4 + sprite.secondText.size() + 1 + 4;
    // Each string takes four bytes, its characters and one byte more. With "Spin" and "kept" that
    // is 9 + 9, plus 4 for the frame rate, so the count starts at byte 22. These four bytes,
    // lowest first, make 0x7FFFFFFF, the largest positive signed 32-bit value, so a check for
    // negative counts alone would let it through.
    record[countAt] = 0xFF;
    record[countAt + 1] = 0xFF;
    record[countAt + 2] = 0xFF;
    record[countAt + 3] = 0x7F;
    const std::string path = dir.File("damaged.bin");
    testsupport::TempDir::WriteAll(path, std::string(record.begin(), record.end()));

    CGameFile file(path.c_str(), "rb");
    CMVSprite animation;
    EXPECT_FALSE(animation.Read(file, true, -1, -1));
    EXPECT_EQ(animation.m_pFirstFrame, nullptr);

    // A record cut inside its second frame keeps the frames read so far.
    record.clear();
    sprite = Animation("Spin", 2, 4, 4);
    ASSERT_TRUE(ArtPackWriter::AppendSpriteRecord(record, sprite));
    // Ten bytes off the end damage the last of the two frames and leave the first one whole.
    record.resize(record.size() - 10);
    testsupport::TempDir::WriteAll(path, std::string(record.begin(), record.end()));
    CGameFile cut(path.c_str(), "rb");
    EXPECT_FALSE(animation.Read(cut, true, -1, -1));
    // A false result therefore does not mean an empty sprite: the caller may still hold frames,
    // with textures, that need releasing.
    ASSERT_NE(animation.m_pFirstFrame, nullptr);
    EXPECT_NE(animation.m_pFirstFrame->GetDeviceTexture(), nullptr);
}

// Checks the cutting of one large picture into a grid. 300 x 200 with tiles of 128 needs 3 columns
// and 2 rows; the last column is 300 - 256 = 44 wide and the last row 200 - 128 = 72 high.
TEST_F(MVSpriteTest, HugeSpriteIsCutIntoTilesWithNarrowerEdges)
{
    for (const bool jpeg : {false, true})
    {
        SCOPED_TRACE(jpeg ? "jpeg" : "raw");
        ArtSprite sprite;
        sprite.entryName = "Art\\Menu\\Big";
        sprite.spriteName = "Big";
        // A huge sprite is made from exactly one frame; loading one with more is a fatal error.
        sprite.frames.resize(1);
        sprite.frames[0].texture = Picture("Big", 300, 200, jpeg);
        sprite.frames[0].offsetX = 17; // not used by the tiles
        MVNISpritePack pack(true);
        ASSERT_TRUE(pack.Open(WritePack({sprite}).c_str(), "rb"));

        CMVHugeSprite huge;
        // The tile size must be set before the load, because the picture is cut while it is being
        // read.
        huge.m_tileWidth = 128;
        huge.m_tileHeight = 128;
        ASSERT_TRUE(pack.LoadHugeSprite(huge, "big"));
        EXPECT_EQ(huge.m_columns, 3);
        EXPECT_EQ(huge.m_rows, 2);
        const std::vector<CSprite*> tiles = Frames(huge.m_pFirstTile);
        ASSERT_EQ(tiles.size(), 6u);
        const int32_t widths[3] = {128, 128, 44};
        const int32_t heights[2] = {128, 72};
        for (int r = 0; r < 2; ++r)
        {
            for (int c = 0; c < 3; ++c)
            {
                // Tiles are linked row by row, left to right, so row 1, column 2 is tile 1 * 3 + 2
                // = 5.
                const CSprite* tile = tiles[static_cast<size_t>(r * 3 + c)];
                EXPECT_EQ(tile->m_offsetX, 128 * c);
                EXPECT_EQ(tile->m_offsetY, 128 * r);
                EXPECT_EQ(tile->GetWidth(), widths[c]);
                EXPECT_EQ(tile->GetHeight(), heights[r]);
                // JPEG does not keep exact colours, so only the raw picture can be compared texel
                // by texel.
                if (!jpeg)
                {
                    // The tile's first texel is the picture's pixel at the tile's offset.
                    const uint32_t texel = Texel(*tile, 0);
                    // Both sides keep just eight bits: the third column starts at x = 256, which
                    // the picture stores as red 0.
                    EXPECT_EQ(texel >> 16 & 0xFF, static_cast<uint32_t>(128 * c) & 0xFF);
                    EXPECT_EQ(texel >> 8 & 0xFF, static_cast<uint32_t>(128 * r) & 0xFF);
                }
            }
        }
        EXPECT_EQ(tiles[5]->m_offsetX, 256);
        EXPECT_EQ(tiles[5]->m_offsetY, 128);

        recording->ClearLog();
        // Each tile is drawn at the given position plus its own offset, with the tint passed on
        // unchanged. The last tile, at offset (256, 128), lands at (266, 148).
        huge.DrawTinted(10, 20, 0x80FFFFFF);
        ASSERT_EQ(recording->quads.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
        {
            EXPECT_FLOAT_EQ(recording->quads[i].corners[0].x, static_cast<float>(10 + tiles[i]->m_offsetX));
            EXPECT_FLOAT_EQ(recording->quads[i].corners[0].y, static_cast<float>(20 + tiles[i]->m_offsetY));
            EXPECT_EQ(recording->quads[i].colour, 0x80FFFFFFu);
        }
        huge.Release();
        EXPECT_NE(LogText().find("CMVHugeSprite:: Released MVHugeSprite 'Big'. Tracked VideoMemory "),
                  std::string::npos);
    }
}

// The tile size is deliberately not set here. The load still reports success, so a caller has to
// look at the tile list to learn that there is nothing to draw.
TEST_F(MVSpriteTest, HugeSpriteWithATileSizeBelowOneCutsNothing)
{
    ArtSprite sprite = Animation("Big", 1, 8, 8);
    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack({sprite}).c_str(), "rb"));
    CMVHugeSprite huge;
    ASSERT_TRUE(pack.LoadHugeSprite(huge, "Big"));
    EXPECT_EQ(huge.m_pFirstTile, nullptr);
}

// The loaders go through the application's art pack.
class MVSpriteLoadTest : public MVSpriteTest
{
protected:
    // A clock that stands still, so a counter taken at any moment during a load has one exact
    // value to compare with. Sleep returns at once.
    class FixedClock final : public platform::IClock
    {
    public:
        int64_t Counter() override { return 123456789; }
        int64_t Frequency() override { return 1'000'000'000; }
        void Sleep(uint32_t) override {}
    };

    void SetUp() override
    {
        MVSpriteTest::SetUp();
        // Load takes no pack argument and finds the art pack through the application, so the
        // application has to exist, with the fixed clock set, before a test calls Load.
        app = std::make_unique<CApplicationManager>(nullptr, true);
        app->SetClock(&clock);
        ASSERT_TRUE(app->m_artPack.Open(
            WritePack({Animation("Spin", 2, 8, 8), Animation("One", 1, 8, 8), Animation("Two", 2, 8, 8)})
                .c_str(),
            "rb"));
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the application goes first while the
        // fixture beneath it is still up.
        app.reset();
        MVSpriteTest::TearDown();
    }

    // Declared before the application, which is given its address. Members are destroyed in
    // reverse order, so the clock outlives the application.
    FixedClock clock;
    std::unique_ptr<CApplicationManager> app;
};

TEST_F(MVSpriteLoadTest, LoadingKeepsTheTimeSpentOutOfTheNextFrame)
{
    CMVSprite animation;
    EXPECT_TRUE(animation.Load("Spin", -1, -1));
    int64_t leftOutUntil = 0;
    EXPECT_TRUE(FrameClock().TakeLeftOutCounter(leftOutUntil));
    EXPECT_EQ(leftOutUntil, 123456789);
    EXPECT_EQ(Frames(animation.m_pFirstFrame).size(), 2u);

    // Cleared so that the second check cannot pass on the value left by the first load.
    leftOutUntil = 0;
    CMVHugeSprite huge;
    // The entry was written under Art\Test as "One", so neither the folder nor the letter case has
    // to match.
    EXPECT_TRUE(huge.Load("Art\\Elsewhere\\one", 128, 128)) << "found by its file-name part";
    EXPECT_TRUE(FrameClock().TakeLeftOutCounter(leftOutUntil));
    EXPECT_EQ(leftOutUntil, 123456789);
    EXPECT_EQ(huge.m_tileWidth, 128);
    // An 8 x 8 picture fits inside one 128 x 128 tile.
    EXPECT_EQ(Frames(huge.m_pFirstTile).size(), 1u);
}

TEST_F(MVSpriteLoadTest, MissingNamesAndManyFramedHugeSpritesAreFatal)
{
    // Runs a load that must throw and compares the file, line and text carried by the exception. A
    // load that returns normally is reported as a failure, and an exception of another type is not
    // caught here.
    const auto expectFatal = [](const std::function<void()>& load, int line, const std::string& text)
    {
        try
        {
            load();
            ADD_FAILURE() << "no fatal error for " << text;
        }
        catch (const QTRGameException& e)
        {
            EXPECT_EQ(e.GetFile(), "MVSprite");
            EXPECT_EQ(e.GetLine(), line);
            EXPECT_EQ(e.GetDescription(), text);
        }
    };
    CMVSprite animation;
    CMVHugeSprite huge;
    // "Two" is in the pack, so this gets past the name lookup and fails on its frame count. The
    // two cases below fail on the lookup itself and repeat the requested name in their text.
    expectFatal([&] { huge.Load("Two", 128, 128); }, 519,
                "CMVHugeSprite::Read Trying to load a HugeSprite with more than 1 frame!");
    expectFatal([&] { animation.Load("Nowhere", -1, -1); }, 454,
                "CMVSprite:: Unable to find Sprite: 'Nowhere'");
    expectFatal([&] { huge.Load("Nowhere", 128, 128); }, 498,
                "CMVHugeSprite:: Unable to find Sprite: 'Nowhere'");
}
} // namespace
