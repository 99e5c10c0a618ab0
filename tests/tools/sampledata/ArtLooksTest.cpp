/*
 * Paints the gallery's entries and checks the raw 32-bit pixels, before packing or compression
 * plays a part. An entry's look gives its traits, and those decide which coverage, anchor and
 * movement checks apply to its frames. The fixture builds a fresh generator for each of its tests
 * from the font folder TARNIX_DEJAVU_DIR; the last test makes its own on a folder that does not
 * exist.
 */
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
using tools::ArtEntry;
using tools::PaintedFrame;

// Pixels lie row by row with alpha in the top byte, so in a frame 10 wide (3, 2) reads argb[23],
// and 0x80FF0000 gives 128. x and y must be inside the picture.
uint32_t AlphaAt(const PaintedFrame& frame, int x, int y)
{
    return frame.argb[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)] >>
           24;
}

double CoveredShare(const PaintedFrame& frame)
{
    size_t covered = 0;
    // Alpha 16 still counts as uncovered and 17 as covered, so a faint haze does not make a frame
    // pass as drawn.
    for (const uint32_t pixel : frame.argb)
        covered += (pixel >> 24) > 16 ? 1 : 0;
    return static_cast<double>(covered) / static_cast<double>(frame.argb.size());
}

class ArtLooksTest : public testing::Test
{
protected:
    tools::SampleDataGenerator generator{TARNIX_DEJAVU_DIR};
};

TEST_F(ArtLooksTest, EveryLookDrawsEveryFrameAtItsSizeAndPlace)
{
    ASSERT_TRUE(generator.Ok()) << generator.Error();
    for (const ArtEntry& entry : tools::ArtGallery())
    {
        const tools::LookTraits traits = tools::TraitsOf(entry.look);
        const std::vector<PaintedFrame> frames = generator.Paint(entry);
        ASSERT_EQ(frames.size(), static_cast<size_t>(entry.frames)) << entry.name;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            const PaintedFrame& frame = frames[i];
            ASSERT_EQ(frame.argb.size(), static_cast<size_t>(entry.width * entry.height)) << entry.name;
            const double share = CoveredShare(frame);
            // The exact comparison works because a count divided by itself is 1.0 without
            // rounding.
            if (traits.jpeg)
                EXPECT_EQ(share, 1.0) << entry.name << ": an opaque picture has no transparent pixel";
            else
                EXPECT_GT(share, 0.01) << entry.name << " frame " << i << " is empty";
            if (traits.anchor == tools::Anchor::Centre)
            {
                // Integer division drops the half: a width of 65 gives -32.
                EXPECT_EQ(frame.offsetX, -(entry.width / 2)) << entry.name;
                EXPECT_EQ(frame.offsetY, -(entry.height / 2)) << entry.name;
            }
            else if (traits.anchor == tools::Anchor::TopMiddle)
            {
                EXPECT_EQ(frame.offsetX, -(entry.width / 2)) << entry.name;
                EXPECT_EQ(frame.offsetY, 0) << entry.name;
            }
            else if (traits.anchor == tools::Anchor::BottomMiddle)
            {
                EXPECT_EQ(frame.offsetX, -(entry.width / 2)) << entry.name;
                EXPECT_EQ(frame.offsetY, -entry.height) << entry.name;
            }
            else
            {
                EXPECT_EQ(frame.offsetX, 0) << entry.name;
                EXPECT_EQ(frame.offsetY, 0) << entry.name;
            }
            // Frame 0 has no frame before it, and a look whose frames are Still may repeat itself.
            if (i > 0 && traits.frames != tools::FrameMeaning::Still)
            {
                EXPECT_NE(frame.argb, frames[i - 1].argb)
                    << entry.name << ": frame " << i << " does not move";
            }
        }
    }
}

TEST_F(ArtLooksTest, TurnedCraftStayInsideTheirPicture)
{
    for (const ArtEntry& entry : tools::ArtGallery())
    {
        if (tools::TraitsOf(entry.look).frames != tools::FrameMeaning::Turns)
            continue;
        int index = 0;
        for (const PaintedFrame& frame : generator.Paint(entry))
        {
            // Keeps the strongest alpha found on the four edges; the corners are read twice, which
            // does not change a maximum.
            uint32_t border = 0;
            for (int x = 0; x < frame.width; ++x)
                border = std::max({border, AlphaAt(frame, x, 0), AlphaAt(frame, x, frame.height - 1)});
            for (int y = 0; y < frame.height; ++y)
                border = std::max({border, AlphaAt(frame, 0, y), AlphaAt(frame, frame.width - 1, y)});
            EXPECT_LT(border, 40u) << entry.name << " frame " << index << " is cut by its edge";
            ++index;
        }
    }
}

TEST_F(ArtLooksTest, PaintingTheSameEntryTwiceGivesTheSamePixels)
{
    for (const ArtEntry& entry : tools::ArtGallery())
    {
        // One generator paints both times, so state left behind by the first painting would show
        // as a difference.
        const auto first = generator.Paint(entry);
        const auto second = generator.Paint(entry);
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(first[i].argb, second[i].argb) << entry.name << " frame " << i;
    }
}

TEST(ArtLooks, AMissingFontFolderIsReported)
{
    tools::SampleDataGenerator generator("/nonexistent-font-folder");
    EXPECT_FALSE(generator.Ok());
    EXPECT_NE(generator.Error().find("/nonexistent-font-folder"), std::string::npos) << generator.Error();
}
} // namespace
