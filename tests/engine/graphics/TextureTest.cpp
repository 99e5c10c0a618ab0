/*
 * Checks how textures get from stored records, plain colours or parts of other textures to texels
 * on the device. Most tests build a picture in memory, write it as a record to a temporary file,
 * read it back through CTexture and compare single texels. Others follow the video memory count,
 * the waiting between a loading thread and an open scene, and the exceptions thrown when decoding
 * or creation fails. The layer's colour depth is read when a device texture is made, so tests set
 * it beforehand.
 */
#include "GraphicsFixture.h"

#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/Texture.h"
#include "tools/ArtPackWriter.h"
#include "tools/JpegWriter.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
using testsupport::TempDir;
using tools::ArtPackWriter;
using tools::ArtTexture;

// Two 800 x 600 buffers at four bytes a pixel, 3,840,000 bytes.
constexpr uint32_t kBackBufferBytes = 2 * 800 * 600 * 4;

class TextureTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
    }

    // A texture record of the picture, written to a file and opened for reading.
    CGameFile& RecordFile(const std::vector<uint8_t>& bytes)
    {
        // Every call reuses the same path and the same file object, so a record must be read
        // before the next one is made. The returned reference is to the member and stays valid for
        // the whole test.
        const std::string path = dir.File("record.bin");
        TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        file.Close();
        EXPECT_TRUE(file.Open(path.c_str(), "rb"));
        return file;
    }

    CGameFile& RecordFile(const ArtTexture& picture)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ArtPackWriter::AppendTextureRecord(bytes, picture));
        return RecordFile(bytes);
    }

    // The colours are listed row by row from the top, w * h of them. The record is raw unless the
    // caller sets the JPEG fields afterwards.
    static ArtTexture Picture(uint32_t w, uint32_t h, std::vector<uint32_t> argb, bool alphaMap)
    {
        ArtTexture picture;
        picture.name = "picture";
        picture.width = w;
        picture.height = h;
        picture.argb = std::move(argb);
        picture.alphaMap = alphaMap;
        return picture;
    }

    CGameFile file;
};

TEST_F(TextureTest, RawRecordsBecomeTexelsInBothDepthsWithAndWithoutAlpha)
{
    const struct
    {
        // At 16 bits each channel keeps its upper four bits: 0x80302010 becomes 0x8321. Alpha 0x0F
        // becomes 0, which shows that the low bits are cut off and not rounded. Without an alpha
        // map the stored alpha is ignored and the texel is opaque.
        uint32_t depth;
        bool alpha;
        uint32_t texels[2];
    } cases[] = {
        {32, false, {0xFF302010u, 0xFF605040u}},
        {16, false, {0xF321u, 0xF654u}},
        {32, true, {0x80302010u, 0x0F605040u}},
        {16, true, {0x8321u, 0x0654u}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.depth << (c.alpha ? " with alpha" : " without alpha"));
        layer->m_textureColorDepth = c.depth;
        CTexture texture;
        // The flag asks for the device texture during the read; with false the pixels stay in
        // memory for later use. The two -1 values mean no rescaling.
        ASSERT_TRUE(
            texture.Read(RecordFile(Picture(2, 1, {0x80302010u, 0x0F605040u}, c.alpha)), true, -1, -1));
        ASSERT_NE(texture.GetDeviceTexture(), nullptr);
        EXPECT_EQ(Texel(texture, 0), c.texels[0]);
        EXPECT_EQ(Texel(texture, 1), c.texels[1]);
        // Made at read time: no copy of the pixels is kept; the header keeps its size.
        EXPECT_EQ(texture.GetData(), nullptr);
        EXPECT_EQ(texture.GetAlpha(), nullptr);
        EXPECT_EQ(texture.GetWidth(), 2);
        platform::SurfaceDesc desc;
        texture.GetDeviceTexture()->GetLevelDesc(0, desc);
        EXPECT_EQ(desc.format,
                  c.depth == 16 ? platform::PixelFormat::A4R4G4B4 : platform::PixelFormat::A8R8G8B8);
        EXPECT_EQ(desc.pool, platform::Pool::Managed);
    }
}

TEST_F(TextureTest, BlankTexturesAreOneOpaqueColour)
{
    CTexture texture;
    texture.CreateBlank(1, 1, 0xFFFFFF);
    EXPECT_EQ(Texel(texture, 0), 0xFFFFFFFFu);
    EXPECT_EQ(texture.GetData(), nullptr);
    // The colour's low byte is read as red.
    texture.CreateBlank(2, 1, 0x000080);
    EXPECT_EQ(Texel(texture, 1), 0xFF800000u);
}

TEST_F(TextureTest, RescalingReadsTheLastRowAndColumnAtTheEdges)
{
    // One grey value a pixel, 0 100 / 200 40; the alpha map holds the same values.
    auto grey = [](uint32_t v) { return v << 24 | v << 16 | v << 8 | v; };
    const ArtTexture picture = Picture(2, 2, {grey(0), grey(100), grey(200), grey(40)}, true);
    CTexture texture;
    // Going from 2 to 4 samples the source at 0, 0.5, 1 and 1.5 both ways. Texel 5 lies at (0.5,
    // 0.5) and averages all four: (0 + 100 + 200 + 40) / 4 = 85. At 1.5 there is no further pixel,
    // so the last one is used twice.
    ASSERT_TRUE(texture.Read(RecordFile(picture), true, 4, 4));
    const uint32_t expected[16] = {0, 50, 100, 100, 100, 85, 70, 70, 200, 120, 40, 40, 200, 120, 40, 40};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(Texel(texture, i), grey(expected[i])) << "texel " << i;
    // The header keeps the stored size although the device texture is 4 x 4.
    EXPECT_EQ(texture.GetWidth(), 2);
    EXPECT_EQ(texture.GetHeight(), 2);

    // Shrinking 3 x 3 to 2 x 2 without an alpha map: opaque, sampled at 0 and 1.5.
    const ArtTexture nine = Picture(
        3, 3, {grey(0), grey(30), grey(60), grey(90), grey(120), grey(150), grey(180), grey(210), grey(240)},
        false);
    ASSERT_TRUE(texture.Read(RecordFile(nine), true, 2, 2));
    EXPECT_EQ(Texel(texture, 0), 0xFF000000u);
    EXPECT_EQ(Texel(texture, 3), 0xFFB4B4B4u); // (120 + 150 + 210 + 240) / 4 = 180
}

TEST_F(TextureTest, RectangleTexturesTakeTheirTexelsAndAlphaFromTheSource)
{
    std::vector<uint32_t> argb;
    // Each pixel carries its own index in the colour and ten times that in alpha, at most 140, so
    // a texel tells which source pixel it came from.
    for (uint32_t i = 0; i < 15; ++i)
        argb.push_back((i * 10) << 24 | i << 16 | i << 8 | i);
    ArtTexture picture = Picture(5, 3, argb, true);
    picture.flagWord = 0xABCD;
    CTexture source;
    ASSERT_TRUE(source.Read(RecordFile(picture), false, -1, -1));
    // DecodeJpeg is used for a raw record too: it hands out the pixels that the rectangle call
    // needs.
    CTexturePixels pixels = source.DecodeJpeg();
    ASSERT_TRUE(pixels);

    CTexture tile;
    // Left 3, top 1, right 5, bottom 3, with right and bottom not included, so the tile is 2 x 2.
    // With five pixels a row its first texel is 1 * 5 + 3 = 8.
    ASSERT_TRUE(tile.CreateSurfaceFromRect(source, 3, 1, 5, 3, pixels.Get()));
    EXPECT_EQ(tile.GetWidth(), 2);
    EXPECT_EQ(tile.GetHeight(), 2);
    // Only the low byte of the source's flag word 0xABCD arrives.
    EXPECT_EQ(tile.GetFlags(), 0xCDu);
    const uint32_t sourceIndex[4] = {8, 9, 13, 14};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Texel(tile, i), argb[sourceIndex[i]]) << i;

    EXPECT_FALSE(tile.CreateSurfaceFromRect(source, 4, 0, 6, 1, pixels.Get())); // past the right edge
    EXPECT_FALSE(tile.CreateSurfaceFromRect(source, 2, 2, 2, 3, pixels.Get())); // empty
}

TEST_F(TextureTest, VideoMemoryCountsEveryTextureAndKeepsThePeak)
{
    // The back buffer twice and the fade's 1 x 1 picture.
    EXPECT_EQ(VideoMemoryUsed(), kBackBufferBytes + 4);
    {
        CTexture a;
        a.CreateBlank(10, 10, 0);
        // 10 x 10 x 4 = 400 bytes on top of the fade's 4. The log's megabytes are cut down, 3.66
        // to 3.
        EXPECT_EQ(VideoMemoryUsed(), kBackBufferBytes + 404);
        EXPECT_NE(LogText().find(
                      "Texture Created: Tracked Memory 3 MB (3840404 Bytes), Available Video Memory = ("),
                  std::string::npos);

        CTexture sharer;
        sharer.ShareFrom(a);
        EXPECT_TRUE(sharer.IsShared());
        EXPECT_EQ(sharer.GetDeviceTexture(), a.GetDeviceTexture());
        // A sharer adds nothing to the count when it takes the texture and removes nothing when it
        // lets go.
        sharer.Release();
        EXPECT_EQ(VideoMemoryUsed(), kBackBufferBytes + 404);
        EXPECT_EQ(Texel(a, 0), 0xFF000000u); // the owner's texture is still there

        layer->m_textureColorDepth = 16;
        a.CreateBlank(10, 10, 0); // made again, 16-bit: the old one is taken off first
        EXPECT_EQ(VideoMemoryUsed(), kBackBufferBytes + 204);
    }
    EXPECT_EQ(VideoMemoryUsed(), kBackBufferBytes + 4);
    // Still 404: had the 16-bit texture been counted before the old one came off, the peak would
    // have reached 604.
    EXPECT_EQ(VideoMemoryPeak(), kBackBufferBytes + 404);
    // The buffers and the fade picture go with the layer, while the peak outlives it.
    layer.reset();
    EXPECT_EQ(VideoMemoryUsed(), 0u);
    EXPECT_EQ(VideoMemoryPeak(), kBackBufferBytes + 404);
}

TEST_F(TextureTest, AnotherThreadWaitsForTheSceneToEndBeforeMakingATexture)
{
    ASSERT_TRUE(layer->BeginScene());
    std::atomic<bool> done{false};
    CTexture texture;
    std::thread loader(
        [&]
        {
            texture.CreateBlank(4, 4, 0xFFFFFF);
            done = true;
        });
    // Time for the loader to reach its wait. A slow machine cannot fail the next check, since a
    // loader that starts late has not finished either.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_FALSE(done.load());
    // Has to come before the join: the loader waits for the scene to end, so joining first would
    // hang.
    layer->EndScene();
    loader.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(Texel(texture, 0), 0xFFFFFFFFu);

    // The main thread itself makes textures inside a scene without waiting, even after
    // a scene begin that failed and left the flag raised.
    layer->m_deviceLost = true;
    recording->cooperativeLevelResults = {platform::render_result::DeviceLost};
    EXPECT_FALSE(layer->BeginScene());
    EXPECT_TRUE(layer->IsInScene());
    CTexture onMain;
    // If the main thread waited for the raised flag here, nothing could lower it and the test
    // would hang.
    onMain.CreateBlank(2, 2, 0);
    EXPECT_NE(onMain.GetDeviceTexture(), nullptr);
    layer->EndScene();
}

TEST_F(TextureTest, BuildersRaiseTheTextureCreationFlagForTheirWholeRun)
{
    EXPECT_EQ(g_textureCreationFlag.load(), 0);
    // The watcher holds the recording device, so the builder waits inside its run (in
    // the device's texture creation) until the watcher has seen the flag there.
    std::atomic<bool> holding{false};
    std::atomic<bool> seenRaised{false};
    std::thread watcher(
        [&]
        {
            std::lock_guard<std::mutex> device(recording->mutex);
            holding = true;
            // The time limit lets the watcher give up its lock, so a flag that is never raised
            // fails the test instead of hanging it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (g_textureCreationFlag.load() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            seenRaised = g_textureCreationFlag.load() != 0;
        });
    // The builder may start only once the lock is held; otherwise it could finish before the
    // watcher looks.
    while (!holding)
        std::this_thread::yield();
    CTexture texture;
    texture.CreateBlank(256, 256, 0x123456);
    watcher.join();
    EXPECT_TRUE(seenRaised.load());
    EXPECT_NE(texture.GetDeviceTexture(), nullptr);
    EXPECT_EQ(g_textureCreationFlag.load(), 0);
}

TEST_F(TextureTest, JpegRecordsAreDecodedToTheSamePixels)
{
    std::vector<uint32_t> argb;
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 24; ++x)
            argb.push_back(0xFF000000u | (x * 10) << 16 | (y * 12) << 8 | 0x40);
    ArtTexture picture = Picture(24, 16, argb, false);
    picture.jpeg = true;
    picture.jpegQuality = 100;
    picture.jpegSubsampled = false;
    CTexture texture;
    ASSERT_TRUE(texture.Read(RecordFile(picture), false, -1, -1));
    EXPECT_EQ(texture.GetPixelFormat(), CTexture::kFormatJpeg);
    CTexturePixels pixels = texture.DecodeJpeg();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels.Size(), 24u * 16u * 3u);
    texture.CreateSurface();
    for (size_t i = 0; i < argb.size(); ++i)
    {
        const uint32_t got = Texel(texture, i);
        for (int shift : {0, 8, 16})
        {
            const int a = static_cast<int>((got >> shift) & 255u);
            const int e = static_cast<int>((argb[i] >> shift) & 255u);
            EXPECT_LE(std::abs(a - e), 6) << "pixel " << i;
            // The decoded bytes are blue, green, red, so shift / 8 picks the byte. They must equal
            // the device's texels exactly; the tolerance is only for the comparison with the
            // source picture.
            EXPECT_EQ(pixels.Get()[i * 3 + static_cast<size_t>(shift / 8)], a);
        }
        EXPECT_EQ(got >> 24, 0xFFu);
    }
}

TEST_F(TextureTest, RefusedJpegAndFailedCreationAreFatalWithTheirTexts)
{
    // A JPEG stream of another size than its record is refused like an unsupported one.
    std::vector<uint32_t> argb(64, 0xFF808080u);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(tools::EncodeJpeg(argb.data(), 8, 8, 90, true, jpeg));
    std::vector<uint8_t> record;
    ArtPackWriter::AppendString(record, "big");
    // The record is put together by hand so that it can claim 16 x 16 for a stream that holds 8 x
    // 8.
    for (uint32_t w : {16u, 16u, 24u, 0u, static_cast<uint32_t>(jpeg.size()), 0u, 1u})
        ArtPackWriter::AppendU32(record, w);
    record.insert(record.end(), jpeg.begin(), jpeg.end());
    CTexture texture;
    try
    {
        texture.Read(RecordFile(record), true, -1, -1);
        FAIL() << "no exception";
    }
    catch (const QTRGameException& e)
    {
        EXPECT_EQ(e.GetFile(), "Texture");
        EXPECT_EQ(e.GetLine(), 481);
        EXPECT_EQ(e.GetDescription(), " This type of JPEG format is not supported!");
    }

    // Makes the device refuse the texture. The result shows up in the expected text in
    // hexadecimal, next to the size that was asked for.
    recording->createTextureResult = platform::render_result::OutOfVideoMemory;
    try
    {
        texture.CreateBlank(3, 2, 0);
        FAIL() << "no exception";
    }
    catch (const QTRGameException& e)
    {
        EXPECT_EQ(e.GetFile(), "Texture");
        EXPECT_EQ(e.GetLine(), 444);
        EXPECT_EQ(
            e.GetDescription(),
            "Unable to create Static Texture! (Width: 3, Height: 2 , Format: 21) Error Code: 8876017C\n");
    }
}
} // namespace
