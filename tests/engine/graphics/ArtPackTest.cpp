/*
 * Round-trips sprite records through an art pack and checks that damaged packs and texture records
 * are refused. Sound packs come from ArtPackWriter, while the damaged ones are mostly joined from
 * U32, Entry and TextureRecord. MVNISpritePack turns a name into an index with Lookup and the
 * index into a record offset; the record is then read front to back, a sprite header first and
 * then a texture and a tail for each frame. CountingSprite takes the place of a sprite class and
 * shows whether a read was attempted at all.
 */
#include "engine/core/GameLog.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Texture.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;
using tools::ArtFrame;
using tools::ArtPackWriter;
using tools::ArtSprite;
using tools::ArtTexture;

// Gives neighbouring pixels different values in all four channels, so that swapped channels or
// rows show up. Pixel (4, 2) has alpha 4 * 37 + 2 * 11 = 170, red 64, green 32 and blue 48, which
// makes 0xAA402030. Keep pictures small: a channel above 255 would spill into the one above it.
ArtTexture Picture(const std::string& name, uint32_t w, uint32_t h, bool alphaMap)
{
    ArtTexture texture;
    texture.name = name;
    texture.width = w;
    texture.height = h;
    texture.alphaMap = alphaMap;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            texture.argb.push_back((x * 37 + y * 11) << 24 | (x * 16) << 16 | (y * 16) << 8 | ((x + y) * 8));
    return texture;
}

// The name inside the record differs from the directory's name, so a test can tell which of the
// two it got back.
ArtSprite Sprite(const std::string& entry, std::vector<ArtFrame> frames)
{
    ArtSprite sprite;
    sprite.entryName = entry;
    sprite.spriteName = entry + " sprite";
    sprite.secondText = "second";
    sprite.framesPerSecond = 12;
    sprite.loop = false;
    sprite.frames = std::move(frames);
    return sprite;
}

// Reads the header of a sprite record the way the sprite classes do, for the round trip.
struct SpriteHeader
{
    // The fields stand in the order in which the record stores them; the loop flag is a single
    // byte, not a word.
    CGameString name;
    CGameString second;
    uint32_t fps = 0;
    uint32_t frames = 0;
    uint8_t loop = 0;
};

bool ReadSpriteHeader(CGameFile& file, SpriteHeader& header)
{
    // The && chain fixes the read order and stops at the first failure, which leaves the later
    // fields at their old values.
    return header.name.Read(file) && header.second.Read(file) && file.ReadU32(header.fps) &&
           file.ReadU32(header.frames) && file.Read(&header.loop, 1);
}

bool ReadFrameTail(CGameFile& file, ArtFrame& frame)
{
    // Has to run straight after the frame's texture was read, because it starts at the current
    // file position and ends where the next frame's texture begins.
    CGameString first, second;
    uint32_t words[5];
    if (!first.Read(file) || !second.Read(file))
        return false;
    for (uint32_t& w : words)
        if (!file.ReadU32(w))
            return false;
    // Get may return null, and a std::string must not be built from a null pointer.
    frame.firstText = first.Get() != nullptr ? first.Get() : "";
    frame.secondText = second.Get() != nullptr ? second.Get() : "";
    // Offsets are stored as unsigned words; the cast brings back negative ones, 0xFFFFFFF6
    // becoming -10.
    frame.offsetX = static_cast<int32_t>(words[0]);
    frame.offsetY = static_cast<int32_t>(words[1]);
    // The first two of the five words were the offsets, so the frame's own words start at the
    // third.
    std::memcpy(frame.words, words + 2, sizeof frame.words);
    return true;
}

// A record reader as the sprite classes are seen by the pack: counts its reads.
struct CountingSprite
{
    // Counts attempts, not successes: it goes up before the header is read, so a failed read
    // counts too.
    int reads = 0;
    bool create = false;
    int32_t width = 0;
    int32_t height = 0;
    SpriteHeader header;
    bool Read(CGameFile& file, bool createTextures, int32_t w, int32_t h)
    {
        ++reads;
        create = createTextures;
        width = w;
        height = h;
        return ReadSpriteHeader(file, header);
    }
    // Leaves create, width and height as an earlier call set them; only the count and the header
    // change.
    bool Read(CGameFile& file)
    {
        ++reads;
        return ReadSpriteHeader(file, header);
    }
};

class ArtPackTest : public ::testing::Test
{
protected:
    std::string WritePack(const ArtPackWriter& writer)
    {
        const std::string path = dir.File("pack.mvt");
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_TRUE(writer.Write(path));
        return path;
    }
    std::string WriteBytes(const std::vector<uint8_t>& bytes)
    {
        // Shares its file name with WritePack, so a later call within a test replaces the earlier
        // pack.
        const std::string path = dir.File("pack.mvt");
        TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    TempDir dir;
};

TEST_F(ArtPackTest, WrittenRecordsReadBackFieldForField)
{
    // The two frames differ in size, alpha map, flag word, offsets and texts, so a field taken
    // from the wrong frame is noticed.
    ArtFrame first;
    first.texture = Picture("Ship0", 5, 3, true);
    first.firstText = "a";
    first.secondText = "b";
    first.offsetX = -10;
    first.offsetY = -20;
    ArtFrame second;
    second.texture = Picture("Ship1", 2, 4, false);
    second.texture.flagWord = 0x1234;
    second.words[0] = 9;
    ArtPackWriter writer;
    ASSERT_TRUE(writer.Add(Sprite("Art\\Ships\\Ship", {first, second})));
    ASSERT_TRUE(writer.Add(Sprite("Fonts\\IMPACT", {first})));

    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack(writer).c_str(), "rb"));
    EXPECT_EQ(pack.ReadCount(), 2u);
    const int32_t index = pack.Lookup("ship");
    // "ship" finds "Art\Ships\Ship" by its file name part. The index has to be right before the
    // seek, as everything below depends on the file position.
    ASSERT_EQ(index, 0);
    ASSERT_TRUE(pack.SeekToEntry(index));

    SpriteHeader header;
    ASSERT_TRUE(ReadSpriteHeader(pack, header));
    EXPECT_STREQ(header.name.Get(), "Art\\Ships\\Ship sprite");
    EXPECT_STREQ(header.second.Get(), "second");
    EXPECT_EQ(header.fps, 12u);
    EXPECT_EQ(header.frames, 2u);
    EXPECT_EQ(header.loop, 0);

    const ArtFrame* written[2] = {&first, &second};
    for (const ArtFrame* expected : written)
    {
        // With texture creation off the pixels stay in memory, which is why the device texture is
        // expected to be null further down.
        CTexture texture;
        ASSERT_TRUE(texture.Read(pack, false, -1, -1));
        EXPECT_STREQ(texture.GetName().Get(), expected->texture.name.c_str());
        EXPECT_EQ(texture.GetWidth(), static_cast<int32_t>(expected->texture.width));
        EXPECT_EQ(texture.GetHeight(), static_cast<int32_t>(expected->texture.height));
        EXPECT_EQ(texture.GetBitsPerPixel(), 24);
        EXPECT_EQ(texture.GetFlags(), expected->texture.flagWord);
        EXPECT_EQ(texture.GetPixelFormat(), CTexture::kFormatRaw);
        EXPECT_EQ(texture.GetDeviceTexture(), nullptr);
        const size_t n = expected->texture.argb.size();
        // Three bytes a pixel without row padding: 45 for the 5 x 3 picture and 24 for the 2 x 4
        // one. The alpha bytes aren't part of this size.
        ASSERT_EQ(texture.GetDataSize(), n * 3);
        for (size_t i = 0; i < n; ++i)
        {
            // The file keeps blue, green, red, so 0xAA402030 is found as 30 20 40, with AA in the
            // separate alpha plane.
            const uint32_t v = expected->texture.argb[i];
            EXPECT_EQ(texture.GetData()[i * 3], static_cast<uint8_t>(v));
            EXPECT_EQ(texture.GetData()[i * 3 + 1], static_cast<uint8_t>(v >> 8));
            EXPECT_EQ(texture.GetData()[i * 3 + 2], static_cast<uint8_t>(v >> 16));
            if (expected->texture.alphaMap)
            {
                EXPECT_EQ(texture.GetAlpha()[i], static_cast<uint8_t>(v >> 24));
            }
        }
        // A picture without an alpha map yields a null plane, not one filled with a default value.
        EXPECT_EQ(texture.GetAlpha() != nullptr, expected->texture.alphaMap);
        ArtFrame tail;
        // Also moves the file on to the second frame's texture; leaving it out would make the next
        // pass read from the wrong place.
        ASSERT_TRUE(ReadFrameTail(pack, tail));
        EXPECT_EQ(tail.firstText, expected->firstText);
        EXPECT_EQ(tail.secondText, expected->secondText);
        EXPECT_EQ(tail.offsetX, expected->offsetX);
        EXPECT_EQ(tail.offsetY, expected->offsetY);
        EXPECT_EQ(std::vector<uint32_t>(tail.words, tail.words + 3),
                  std::vector<uint32_t>(expected->words, expected->words + 3));
    }

    // Records are read at absolute offsets, in any order and more than once.
    CountingSprite sprite;
    EXPECT_TRUE(pack.LoadSprite(sprite, "impact", 32, 16));
    EXPECT_TRUE(pack.LoadSprite(sprite, "Art\\Ships\\Ship", -1, -1));
    EXPECT_EQ(sprite.reads, 2);
    EXPECT_TRUE(sprite.create);
    // The second load's -1 has replaced the 32 of the first, so the sizes are passed through on
    // each call.
    EXPECT_EQ(sprite.width, -1);
    EXPECT_EQ(sprite.header.frames, 2u);
    EXPECT_TRUE(pack.LoadHugeSprite(sprite, "fonts\\impact"));
    EXPECT_EQ(sprite.header.frames, 1u);
    // One directory read served the count, the seek and the three loads by name.
    EXPECT_EQ(pack.GetDirectoryReads(), 1);
}

TEST_F(ArtPackTest, LookupMatchesNameOrFileNamePartIgnoringCaseFirstEntryWins)
{
    ArtPackWriter writer;
    for (const char* name : {"Art\\Ships\\Ship", "Fonts\\IMPACT", "Other\\ship", "Menu/Pointer.bmp"})
    {
        ArtFrame frame;
        frame.texture = Picture("t", 1, 1, false);
        ASSERT_TRUE(writer.Add(Sprite(name, {frame})));
    }
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(WritePack(writer).c_str(), "rb"));
    // Folders are dropped on both sides, with either slash. "Other\ship" therefore gives 0
    // although entry 2 has exactly that name: both entries come down to "ship" and the first wins.
    // The extension does count, so "pointer" misses "Pointer.bmp", and a folder such as "Ships" is
    // no match.
    const struct
    {
        const char* name;
        int32_t index;
    } cases[] = {
        {"ship", 0},
        {"SHIP", 0},
        {"x\\y\\SHIP", 0},
        {"Other\\ship", 0},
        {"art\\ships\\ship", 0},
        {"impact", 1},
        {"Fonts\\Impact", 1},
        {"pointer.BMP", 3},
        {"a/b\\Pointer.bmp", 3},
        {"pointer", -1},
        {"nothing", -1},
        {"", -1},
        {"Ships", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pack.Lookup(c.name), c.index) << c.name;
    // Thirteen lookups, four of them misses, and still a single read: a miss doesn't trigger
    // another one.
    EXPECT_EQ(pack.GetDirectoryReads(), 1);

    // An absent name reads nothing.
    CountingSprite sprite;
    EXPECT_FALSE(pack.LoadSprite(sprite, "nothing", -1, -1));
    EXPECT_FALSE(pack.LoadHugeSprite(sprite, "nothing"));
    EXPECT_EQ(sprite.reads, 0);
    EXPECT_FALSE(sprite.create);

    // The directory is read once: overwriting it on disk changes nothing.
    TempDir::WriteAll(dir.File("pack.mvt"), std::string(4, '\0'));
    // The four zero bytes now on disk would mean a count of 0, so a second read would turn this
    // result into -1.
    EXPECT_EQ(pack.Lookup("impact"), 1);
    EXPECT_EQ(pack.GetDirectoryReads(), 1);
    // Closing forgets it.
    pack.Close();
    EXPECT_FALSE(pack.HasDirectory());
}

TEST_F(ArtPackTest, EmptyPackOpensAndFindsNothing)
{
    MVNISpritePack pack(true);
    ASSERT_TRUE(pack.Open(WritePack(ArtPackWriter()).c_str(), "rb"));
    CountingSprite sprite;
    EXPECT_EQ(pack.Lookup("ship"), -1);
    EXPECT_FALSE(pack.LoadSprite(sprite, "ship", -1, -1));
    // After two searches the count is still 1, so an empty directory isn't mistaken for one that
    // hasn't been read yet.
    EXPECT_EQ(pack.GetDirectoryReads(), 1);
    EXPECT_FALSE(pack.SeekToEntry(0));
}

std::vector<uint8_t> U32(uint32_t v)
{
    // Returns a word as bytes of its own, so that a pack can be written as a sum of its parts.
    std::vector<uint8_t> out;
    ArtPackWriter::AppendU32(out, v);
    return out;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    // The left operand is a copy that grows, so a chain of sums leaves its operands unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> Entry(const std::string& name, uint32_t offset, bool terminated = true)
{
    // Without a terminator the rest of the field is filled with 'n', so the text runs right up to
    // the offset. The name must not be longer than the field, or the copy below would write past
    // the vector.
    std::vector<uint8_t> entry(ArtPackWriter::kNameBytes, terminated ? 0 : 'n');
    std::copy(name.begin(), name.end(), entry.begin());
    return entry + U32(offset);
}

// Texture header words: width, height, bpp, flags, data size, alpha size, format.
std::vector<uint8_t> TextureRecord(std::vector<uint32_t> words, size_t payload)
{
    std::vector<uint8_t> out;
    ArtPackWriter::AppendString(out, "tex");
    for (uint32_t w : words)
        ArtPackWriter::AppendU32(out, w);
    // The payload length is independent of the sizes in the header words, so a record can promise
    // more bytes than it holds.
    out.resize(out.size() + payload, 0x42);
    return out;
}

TEST_F(ArtPackTest, HostilePacksFailCleanly)
{
    // Two by two pixels of three bytes each make the 12 bytes of data.
    const std::vector<uint8_t> goodRecord = TextureRecord({2, 2, 24, 0, 12, 0, 0}, 12);
    struct Hostile
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string lookup;
        bool found;
    };
    // 4 + 271 = 275 characters, one less than the 276-byte name field: the last byte gives way to
    // the terminator when an unterminated name is read.
    const std::string cutName = "ship" + std::string(271, 'n');
    // A count of 3 needs 840 bytes of entries where 560 follow. 0x0EA0EA10 entries of 280 bytes
    // come to 68719477120 bytes, which 32-bit arithmetic would cut down to 384. The last pack is
    // usable; its record starts at 4 + 280, right behind the single entry.
    const Hostile packs[] = {
        {"count larger than the file", U32(0xFFFFFFFFu) + Entry("ship", 4), "ship", false},
        {"directory shorter than its count", U32(3) + Entry("ship", 4) + Entry("b", 4), "ship", false},
        {"file shorter than its header", std::vector<uint8_t>{1, 0}, "ship", false},
        {"count times entry size past 32 bits", U32(0x0EA0EA10u) + Entry("ship", 0), "ship", false},
        {"name without terminator", U32(1) + Entry("ship", 4 + 280, false) + goodRecord, cutName, true},
    };
    for (const Hostile& h : packs)
    {
        SCOPED_TRACE(h.name);
        MVNISpritePack pack(false);
        // Opening succeeds even for the two-byte file; the damage shows when the directory is
        // needed.
        ASSERT_TRUE(pack.Open(WriteBytes(h.bytes).c_str(), "rb"));
        EXPECT_EQ(pack.Lookup(h.lookup.c_str()) >= 0, h.found);
        CountingSprite sprite;
        // Goes by index, past the name search, so the bounds are tested on their own. The result
        // is ignored because the record holds a texture, not a sprite header.
        pack.ReadSprite(sprite, 0, -1, -1);
        EXPECT_EQ(sprite.reads, h.found ? 1 : 0);
        if (pack.HasDirectory())
        {
            for (int32_t i = 0; i < pack.GetEntryCount(); ++i)
            {
                EXPECT_LT(std::strlen(pack.GetEntry(i).name), ArtPackWriter::kNameBytes);
            }
        }
    }

    // An entry whose record lies past the end of the file is never read.
    {
        MVNISpritePack pack(false);
        ASSERT_TRUE(pack.Open(WriteBytes(U32(1) + Entry("ship", 100000)).c_str(), "rb"));
        CountingSprite sprite;
        // The result tells about the name alone; it stays true although the record, far behind the
        // 284 bytes of the file, can't be reached.
        EXPECT_TRUE(pack.LoadSprite(sprite, "ship", -1, -1)); // the name is there
        EXPECT_EQ(sprite.reads, 0);
        EXPECT_FALSE(pack.SeekToEntry(0));
        // One entry leaves 0 as the single valid index, so -1 and 1 are its nearest neighbours
        // outside.
        EXPECT_FALSE(pack.SeekToEntry(-1));
        EXPECT_FALSE(pack.SeekToEntry(1));
    }
}

TEST_F(ArtPackTest, ARecordThatCannotBeReadIsLoggedWithItsName)
{
    ArtPackWriter writer;
    ArtSprite sprite;
    sprite.entryName = "Art\\Ship";
    sprite.spriteName = "Ship";
    ArtFrame frame;
    frame.texture.name = "Ship";
    frame.texture.width = frame.texture.height = 2;
    // Four pixels, to agree with the 2 x 2 size set above.
    frame.texture.argb.assign(4, 0xFF00FF00u);
    sprite.frames.push_back(frame);
    writer.Add(sprite);
    // The pack is built in memory so that it can be cut: the count, one directory entry and 6 more
    // bytes remain, too few for the sprite header.
    const std::vector<uint8_t> whole = writer.Build();
    // The record's start only: the directory and a few bytes after it.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 4 + ArtPackWriter::kEntryBytes + 6);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* name;
        bool logged;
    };
    const Case cases[] = {
        {"whole", whole, "Art\\Ship", false},
        {"cut off after the directory", cut, "Art\\Ship", true},
        {"starting past the end", U32(1) + Entry("ship", 100000), "ship", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string logPath = dir.File("GameLog.txt");
        {
            // The pack isn't handed this log, so it has to exist before the loads. The scope ends
            // it before its file is read below.
            CGameLog log(logPath.c_str());
            MVNISpritePack pack(false);
            ASSERT_TRUE(pack.Open(WriteBytes(c.bytes).c_str(), "rb"));
            CountingSprite counting;
            EXPECT_TRUE(pack.LoadSprite(counting, c.name, -1, -1));
            // A second sprite for the other way of loading; each of the two must write its own
            // line.
            CountingSprite huge;
            EXPECT_TRUE(pack.LoadHugeSprite(huge, c.name));
        }
        const std::string line =
            std::string("MVNISpritePack:: Unable to read the damaged record '") + c.name + "'!\n";
        const std::string log = TempDir::ReadAll(logPath);
        size_t count = 0;
        // Restarting one character after each hit finds further copies of the line and ends at
        // npos.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        // Two lines for a damaged record, one from each load, and none for the whole pack.
        EXPECT_EQ(count, c.logged ? 2u : 0u) << log;
    }
}

TEST_F(ArtPackTest, HostileTextureRecordsFailWithoutReadingPastThem)
{
    struct Hostile
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // These two are a bare name count with no text behind it: one huge, the other -1 when taken as
    // signed.
    std::vector<uint8_t> hugeString = U32(0x7FFFFFF0u);
    std::vector<uint8_t> negativeString = U32(0xFFFFFFFFu);
    // A 2 x 2 picture needs exactly 12 bytes of pixels and, if it has an alpha map, 4 of alpha.
    // The 65536 x 65536 case needs 3 * 2^32 bytes, which is 0 in 32 bits and would agree with its
    // data size of 0, so the product has to be formed in a wider type.
    const Hostile records[] = {
        {"pixel data shorter than the picture", TextureRecord({2, 2, 24, 0, 11, 0, 0}, 11)},
        {"pixel data longer than the picture", TextureRecord({2, 2, 24, 0, 13, 0, 0}, 13)},
        {"pixel data past the end of the file", TextureRecord({2, 2, 24, 0, 12, 0, 0}, 6)},
        {"16 bits a pixel", TextureRecord({2, 2, 16, 0, 8, 0, 0}, 8)},
        {"8 bits a pixel", TextureRecord({4, 1, 8, 0, 4, 0, 0}, 4)},
        {"alpha map of the wrong size", TextureRecord({2, 2, 24, 0, 12, 3, 0}, 15)},
        {"alpha map past the end", TextureRecord({2, 2, 24, 0, 12, 4, 0}, 14)},
        {"width of 2^31", TextureRecord({0x80000000u, 1, 24, 0, 0, 0, 0}, 0)},
        {"sizes that overflow 32 bits", TextureRecord({65536, 65536, 24, 0, 0, 0, 0}, 0)},
        {"JPEG of 32 bits a pixel", TextureRecord({2, 2, 32, 0, 4, 0, 1}, 4)},
        {"JPEG larger than the file", TextureRecord({2, 2, 24, 0, 0xFFFFFFF0u, 0, 1}, 4)},
        {"header cut short", TextureRecord({2, 2, 24}, 0)},
        {"name count larger than the file", hugeString},
        {"empty", {}},
    };
    for (const Hostile& h : records)
    {
        SCOPED_TRACE(h.name);
        CGameFile file;
        const std::string path = dir.File("record.bin");
        TempDir::WriteAll(path, std::string(h.bytes.begin(), h.bytes.end()));
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        CTexture texture;
        EXPECT_FALSE(texture.Read(file, false, -1, -1));
        // Skip has to refuse the same record, so it must start at its first byte and not where
        // Read gave up.
        ASSERT_EQ(file.Seek(0), 0);
        EXPECT_FALSE(texture.Skip(file));
    }
    // A negative name count reads as an empty name; the record still has to fit.
    {
        CGameFile file;
        const std::string path = dir.File("record.bin");
        std::vector<uint8_t> bytes = negativeString;
        for (uint32_t w : {1u, 1u, 24u, 0u, 3u, 0u, 0u})
            ArtPackWriter::AppendU32(bytes, w);
        bytes.insert(bytes.end(), {1, 2, 3});
        TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        CTexture texture;
        EXPECT_TRUE(texture.Read(file, false, -1, -1));
        // The last of the three payload bytes; had the name taken any bytes, the header and the
        // pixels would have shifted.
        EXPECT_EQ(texture.GetData()[2], 3);
    }
}
} // namespace
