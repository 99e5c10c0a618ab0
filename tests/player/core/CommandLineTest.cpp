#include "player/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Case
{
    const char* line;
    std::vector<std::string> words;
    int fullScreen;
    int width;
    int height;
    bool sound;
};

TEST(PlayerCommandLine, SplitsAtEveryBlankOrTabAndReadsTheNumbers)
{
    const Case cases[] = {
        // The movie alone: full screen at the picture's size, no sound.
        {"movie.ogg", {"movie.ogg"}, 1, 0, 0, false},
        // The game's two lines.
        {"morvanelogo.ogg 1 800 600 MorvaneLogo.mvk MorvaneLogos.ogg",
         {"morvanelogo.ogg", "1", "800", "600", "MorvaneLogo.mvk", "MorvaneLogos.ogg"},
         1,
         800,
         600,
         true},
        {"morvanelogo.ogg 0 0 0 MorvaneLogo.mvk MorvaneLogos.ogg",
         {"morvanelogo.ogg", "0", "0", "0", "MorvaneLogo.mvk", "MorvaneLogos.ogg"},
         0,
         0,
         0,
         true},
        // Five words: no sound name, no sound.
        {"m.ogg 0 0 0 pack.mvk", {"m.ogg", "0", "0", "0", "pack.mvk"}, 0, 0, 0, false},
        // Only 1 means full screen; the flag is kept as read.
        {"m.ogg 2 0 0", {"m.ogg", "2", "0", "0"}, 2, 0, 0, false},
        // Two blanks make an empty word, which shifts the rest by one.
        {"m.ogg  1 800 600", {"m.ogg", "", "1", "800", "600"}, 0, 1, 800, false},
        // A trailing separator makes an empty last word, which reads as 0.
        {"m.ogg ", {"m.ogg", ""}, 0, 0, 0, false},
        // Tabs separate as blanks do.
        {"m.ogg\t0\t640\t480", {"m.ogg", "0", "640", "480"}, 0, 640, 480, false},
        // The runtime's decimal conversion: leading blanks are separators here, so only
        // signs and trailing junk remain to show.
        {"m.ogg x -7 12px", {"m.ogg", "x", "-7", "12px"}, 0, -7, 12, false},
        {"m.ogg +1 99999999999", {"m.ogg", "+1", "99999999999"}, 1, 2147483647, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CPlayerCommandLine line;
        line.Parse(c.line);
        EXPECT_FALSE(line.IsEmpty());
        ASSERT_EQ(line.WordCount(), static_cast<int>(c.words.size()));
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(line.Word(static_cast<int>(i)), c.words[i]) << "word " << i;
        EXPECT_STREQ(line.Word(static_cast<int>(c.words.size())), "");
        EXPECT_EQ(line.FullScreenFlag(), c.fullScreen);
        EXPECT_EQ(line.Width(), c.width);
        EXPECT_EQ(line.Height(), c.height);
        EXPECT_EQ(line.HasSound(), c.sound);
    }
}

TEST(PlayerCommandLine, AnEmptyLineIsEmptyAndABlankLineIsNot)
{
    CPlayerCommandLine line;
    line.Parse("");
    EXPECT_TRUE(line.IsEmpty());
    line.Parse(" ");
    EXPECT_FALSE(line.IsEmpty());
    EXPECT_EQ(line.WordCount(), 2);
    EXPECT_STREQ(line.Word(0), "");
}

TEST(PlayerCommandLine, KeepsTheSizesAndNeverOverrunsThem)
{
    CPlayerCommandLine line;
    // Eleven words: the tenth is the last one kept.
    line.Parse("a b c d e f g h i j k");
    EXPECT_EQ(line.WordCount(), 10);
    EXPECT_STREQ(line.Word(9), "j");
    EXPECT_STREQ(line.Word(10), "");

    // A word of 120 characters keeps 99; the next word is unharmed.
    const std::string longWord(120, 'w');
    line.Parse((longWord + " 0").c_str());
    ASSERT_EQ(line.WordCount(), 2);
    EXPECT_EQ(std::string(line.Word(0)), std::string(99, 'w'));
    EXPECT_EQ(line.FullScreenFlag(), 0);

    // A line of more than 815 characters is cut there: the word at the cut is short.
    std::string longLine = "m.ogg " + std::string(809, 'x') + " 0";
    ASSERT_EQ(longLine.size(), 817u);
    line.Parse(longLine.c_str());
    EXPECT_EQ(line.WordCount(), 2) << "the third word lay beyond the copy";
    EXPECT_EQ(std::string(line.Word(1)), std::string(99, 'x'));
}

TEST(PlayerCommandLine, JoinsTheProgramsArgumentsWithSingleBlanks)
{
    const char* argv[] = {"MVNPlayer", "morvanelogo.ogg", "1", "", "600"};
    EXPECT_EQ(CPlayerCommandLine::JoinArguments(5, argv), "morvanelogo.ogg 1  600");
    EXPECT_EQ(CPlayerCommandLine::JoinArguments(1, argv), "");
    // An argument with a blank inside splits into two words, as on the original's line.
    const char* spaced[] = {"MVNPlayer", "my movie.ogg"};
    CPlayerCommandLine line;
    line.Parse(CPlayerCommandLine::JoinArguments(2, spaced).c_str());
    EXPECT_EQ(line.WordCount(), 2);
}
} // namespace
