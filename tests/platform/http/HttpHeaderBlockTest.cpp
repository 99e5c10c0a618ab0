/*
 * Checks how response header lines, fed one at a time, become a status code and one header text. A
 * status line opens a block and an empty line ends it, but an interim 100 block is dropped and the
 * wait goes on for the final one.
 */
#include "platform/http/HttpHeaderBlock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::HttpHeaderBlock;

TEST(HttpStatusLine, ReadsTheCodeOfRealStatusLinesOnly)
{
    struct Case
    {
        const char* line;
        int code; // 0: not a status line
    };
    // The minor version may be absent, but a dot needs a digit after it. Extra spaces are
    // accepted, while the code must have exactly three digits and be at least 100.
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\n", 200},
        {"HTTP/1.1 404 Not Found", 404},
        {"HTTP/2 301", 301},
        {"HTTP/1.1 100 Continue\n", 100},
        {"HTTP/1.0  503 Busy", 503},
        {"HTTP/1.0 099 Low", 0},
        {"HTTP/1.0 2000 Wide", 0},
        {"HTTP/1. 200 OK", 0},
        {"HTTP/ 200 OK", 0},
        {"http/1.0 200 OK", 0},
        {"HTTP/1.0 20", 0},
        {"HTTP/1.0", 0},
        {"", 0},
    };
    for (const Case& c : cases)
    {
        int code = 0;
        EXPECT_EQ(platform::ParseHttpStatusLine(c.line, code), c.code != 0) << c.line;
        if (c.code != 0)
        {
            EXPECT_EQ(code, c.code) << c.line;
        }
    }
}

namespace
{
HttpHeaderBlock Feed(const std::vector<std::string>& lines, size_t maxBytes = 1000)
{
    HttpHeaderBlock block(maxBytes);
    for (const std::string& line : lines)
        block.AddLine(line);
    return block;
}
} // namespace

TEST(HttpHeaderBlock, KeepsTheFinalBlockWithCrLfLineEnds)
{
    // Bare \n ends come out as \r\n, and whatever follows the closing empty line is ignored, even
    // another status line.
    const HttpHeaderBlock block =
        Feed({"noise before\r\n", "HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.0 200 OK\n", "Server: x\n",
              "\n", "Trailer: ignored\r\n", "HTTP/1.0 500 Late\r\n"});
    EXPECT_TRUE(block.Complete());
    EXPECT_EQ(block.StatusCode(), 200);
    EXPECT_EQ(block.Text(), "HTTP/1.0 200 OK\r\nServer: x\r\n\r\n");
}

TEST(HttpHeaderBlock, IsIncompleteUntilTheFinalEmptyLine)
{
    EXPECT_FALSE(Feed({}).HasStatusLine());
    EXPECT_FALSE(Feed({"Server: x\r\n", "\r\n"}).HasStatusLine());
    EXPECT_FALSE(Feed({"HTTP/1.0 200 OK\r\n", "Server: x\r\n"}).Complete());
    EXPECT_FALSE(Feed({"HTTP/1.1 100 Continue\r\n", "\r\n"}).Complete());
}

TEST(HttpHeaderBlock, LeavesOutLinesThatDoNotFit)
{
    // The limit is 23 + 5 = 28 bytes, so the 6 bytes of "B: 2" do not fit either. The closing
    // empty line still completes the block, though the text lacks it.
    const HttpHeaderBlock block =
        Feed({"HTTP/1.0 200 OK\r\n", "A: 1\r\n", "Long: 0123456789\r\n", "B: 2\r\n", "\r\n"},
             std::string("HTTP/1.0 200 OK\r\nA: 1\r\n").size() + 5);
    EXPECT_TRUE(block.WasCut());
    EXPECT_EQ(block.Text(), "HTTP/1.0 200 OK\r\nA: 1\r\n");
    EXPECT_TRUE(block.Complete());
}
