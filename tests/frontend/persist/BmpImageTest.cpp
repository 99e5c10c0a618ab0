/*
 * Feeds hand-built BMP bytes to CBmpImage and checks the pixels it decodes, the file it writes,
 * the input it refuses and the scaling. Le and Header put the files together in memory, so a case
 * can set one header field wrong and leave the rest sound. kBottomUp and kPixels are the shared
 * input and its expected result: one 0xRRGGBB value per pixel, top row first. The round trip is
 * the one test that goes through a file on disk.
 */
#include "frontend/persist/BmpImage.h"

#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;

// Lowest byte first, as BMP stores its numbers: Le(54, 4) gives 36 00 00 00 in hex. Bits above the
// given byte count are dropped.
std::string Le(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return out;
}

// A file header and a 40-byte info header.
std::string Header(int32_t width, int32_t height, uint32_t bits, uint32_t compression, uint32_t offset)
{
    // 14 bytes of file header and 40 of info header make 54, the usual pixel offset. The size
    // fields are left at 0, so decoding must work without them.
    return "BM" + Le(0, 4) + Le(0, 4) + Le(offset, 4) + Le(40, 4) + Le(static_cast<uint32_t>(width), 4) +
           Le(static_cast<uint32_t>(height), 4) + Le(1, 2) + Le(bits, 2) + Le(compression, 4) + Le(0, 4) +
           Le(0, 4) + Le(0, 4) + Le(0, 4) + Le(0, 4);
}

// 3 x 2, 24 bits, bottom-up, rows padded to 12 bytes: top row red, green, blue; bottom
// row white, black, grey.
const std::string kBottomUp = Header(3, 2, 24, 0, 54) +
                              std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80\x00\x00\x00", 12) +
                              std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x00\x00\x00", 12);
// The file stores blue first, so its bytes 00 00 FF become 0xFF0000 here.
const std::vector<uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};

bool Decode(const std::string& bytes, CBmpImage& image)
{
    return image.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(BmpImage, ReadsBottomUpTopDownAndBitFieldFiles)
{
    // The negative height means that the top row comes first. Compression 3 puts three colour
    // masks after the header, moving the pixels to 54 + 12 = 66. Rows of 4-byte pixels need no
    // padding.
    const std::string topDown32 = Header(3, -2, 32, 3, 66) + Le(0xFF0000, 4) + Le(0xFF00, 4) + Le(0xFF, 4) +
                                  std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12) +
                                  std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00\x80\x80\x80\x00", 12);
    for (const std::string* bytes : {&kBottomUp, &topDown32})
    {
        CBmpImage image;
        ASSERT_TRUE(Decode(*bytes, image));
        EXPECT_EQ(image.m_width, 3);
        EXPECT_EQ(image.m_height, 2);
        EXPECT_EQ(image.m_pixels, kPixels);
    }
}

TEST(BmpImage, WritesWhatItReadsThroughAFile)
{
    TempDir dir;
    CBmpImage image;
    ASSERT_TRUE(Decode(kBottomUp, image));
    {
        CGameFile file(dir.File("shot.dat").c_str(), "wb");
        ASSERT_TRUE(image.Write(file));
    }
    const std::string written = TempDir::ReadAll(dir.File("shot.dat"));
    // The same pixels and padding after a header that also states the sizes.
    EXPECT_EQ(written.size(), kBottomUp.size());
    // The first 54 bytes are left out because the written header fills in sizes that kBottomUp
    // leaves at 0.
    EXPECT_EQ(written.substr(54), kBottomUp.substr(54));
    CBmpImage again;
    CGameFile file(dir.File("shot.dat").c_str(), "rb");
    ASSERT_TRUE(again.Read(file));
    EXPECT_EQ(again.m_pixels, kPixels);
}

TEST(BmpImage, RefusesFilesItCannotReadWithoutReadingPastThem)
{
    // Exactly enough for 3 x 2 pixels: two padded rows of 12 bytes at 24 bits, or six pixels of 4
    // bytes at 32. A refusal is then due to the header and not to missing data.
    const std::string pixels(24, '\0');
    // Several values aim at the arithmetic. INT32_MIN has no positive counterpart, 0x7FFFFFFF rows
    // of 12 bytes overflow 32 bits, and offset 0xFFFFFFF0 plus 24 wraps round to 8, which would
    // seem to fit.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not BM", "XM" + kBottomUp.substr(2)},
        {"header only", kBottomUp.substr(0, 40)},
        {"pixels cut", kBottomUp.substr(0, kBottomUp.size() - 1)},
        {"width 0", Header(0, 2, 24, 0, 54) + pixels},
        {"negative width", Header(-3, 2, 24, 0, 54) + pixels},
        {"height 0", Header(3, 0, 24, 0, 54) + pixels},
        {"huge height", Header(3, 0x7FFFFFFF, 24, 0, 54) + pixels},
        {"most negative height", Header(3, INT32_MIN, 24, 0, 54) + pixels},
        {"8 bits", Header(3, 2, 8, 0, 54) + pixels},
        {"run-length", Header(3, 2, 24, 1, 54) + pixels},
        {"odd bit fields", Header(3, 2, 32, 3, 66) + Le(0xFF, 4) + Le(0xFF00, 4) + Le(0xFF0000, 4) + pixels},
        {"offset past the end", Header(3, 2, 24, 0, 0xFFFFFFF0u) + pixels},
        {"offset inside the header", Header(3, 2, 24, 0, 20) + pixels},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBmpImage image;
        EXPECT_FALSE(Decode(c.bytes, image));
        EXPECT_TRUE(image.m_pixels.empty());
        EXPECT_EQ(image.m_width, 0);
    }
}

TEST(BmpImage, ScalingAveragesTheAreaEachPixelCovers)
{
    CBmpImage image;
    image.m_width = 4;
    image.m_height = 2;
    image.m_pixels = {0x000000, 0x0000FF, 0xFF0000, 0xFF0000, //
                      0x000000, 0x0000FF, 0x00FF00, 0x00FF00};
    // Each result pixel covers 2 x 2 source pixels. On the left, blue averages (0 + 255 + 0 + 255)
    // / 4 = 127.5, rounded up to 0x80; on the right, two reds and two greens give 0x80 of each.
    EXPECT_EQ(image.Scaled(2, 1), (std::vector<uint32_t>{0x000080, 0x808000}));
    // Enlarging takes the nearest pixel.
    EXPECT_EQ(image.Scaled(8, 2)[1], 0x000000u);
    // At double width, columns 0 and 1 come from source column 0, and columns 2 and 3 from source
    // column 1.
    EXPECT_EQ(image.Scaled(8, 2)[2], 0x0000FFu);
}
} // namespace
