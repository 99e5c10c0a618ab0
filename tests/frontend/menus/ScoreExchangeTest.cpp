// The score exchange's own rules: how a reply is read, how local entries are merged into
// the received table and how a name is made safe to send; and the worker that runs it.
#include "frontend/menus/ScoreExchange.h"
#include "frontend/menus/ScoreUpdateWorker.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// 15 good lines: slot 101.. , "Player1".., scores 15000 down to 1000, the date.
std::vector<std::string> GoodLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < kHighScoreCount; ++i)
        lines.push_back(std::to_string(101 + i) + ",Player" + std::to_string(i + 1) + "," +
                        std::to_string(1000 * (kHighScoreCount - i)) + ",2025-03-0" +
                        std::to_string(1 + i % 9));
    return lines;
}

std::string Join(const std::vector<std::string>& lines, bool lastLineFeed)
{
    // A line feed goes between the lines; after the last one it is optional, since the parser must
    // accept both endings.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || lastLineFeed ? "\n" : "");
    return text;
}

std::string Reply(const std::vector<std::string>& lines, bool lastLineFeed = false)
{
    // The shape the parser looks for: <BODY>, a line break, then the marker ending in a bare line
    // feed. The carriage return is accepted before the marker but refused after it.
    return "<html><BODY>\r\nupdateronline\n" + Join(lines, lastLineFeed);
}

std::vector<std::string> WithLine(size_t index, const std::string& line)
{
    // The index counts from 0, so WithLine(2, ...) replaces the third line and leaves the other 14
    // good.
    std::vector<std::string> lines = GoodLines();
    lines[index] = line;
    return lines;
}

CHighScoreEntry Entry(const char* name, uint32_t score)
{
    CHighScoreEntry entry;
    // snprintf cuts a name that is too long and still ends it with a zero.
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.score = score;
    return entry;
}

// Local tables hold the placeholders and, at the top, the entries given.
CHighScoreTable Local(const std::vector<CHighScoreEntry>& entries)
{
    CHighScoreTable table{};
    // The placeholders fill the places that get no entry, and the merge must not send them. The
    // given entries replace the first ones in the order given, so a caller lists them highest
    // first.
    CGameSettings::FillPlaceholders(table);
    for (size_t i = 0; i < entries.size(); ++i)
        table[i] = entries[i];
    return table;
}

// A received table with the scores given, highest first, names "OnlineN", slots 201...
COnlineScoreTable Received(const std::vector<int32_t>& scores)
{
    // One score is read for each place of the table, so the list must hold at least that many;
    // Scores() gives the full 15.
    COnlineScoreTable table{};
    for (size_t i = 0; i < table.size(); ++i)
    {
        std::snprintf(table[i].name, sizeof table[i].name, "Online%zu", i);
        table[i].score = scores[i];
        table[i].slotId = static_cast<int32_t>(201 + i);
        // An old date, unlike the one handed to the merge, so a place that was overwritten can be
        // told from one left alone.
        std::strcpy(table[i].date, "2024-12-31");
    }
    return table;
}

std::vector<int32_t> Scores(int32_t at13, int32_t at14)
{
    // Places 0 to 12 run from 5000 down to 3800, well above most local scores used below. The
    // contest is thus over places 13 and 14, whose scores the caller chooses.
    std::vector<int32_t> scores;
    for (int i = 0; i < 13; ++i)
        scores.push_back(5000 - 100 * i);
    scores.push_back(at13);
    scores.push_back(at14);
    return scores;
}
} // namespace

TEST(ScoreExchangeParseReply, AcceptsOnlyAWholeTableOfGoodLines)
{
    struct Case
    {
        const char* what;
        std::string body;
        bool accepted;
    };
    // The extra line is well formed, so the case shows that reading stops after 15 lines, not that
    // a bad extra line is forgiven.
    std::vector<std::string> sixteen = GoodLines();
    sixteen.push_back("999,Extra,5,2025-01-01");
    std::vector<std::string> fourteen = GoodLines();
    fourteen.pop_back();
    // Several cases come in pairs around a limit: 2147483647 is accepted and 2147483648 refused,
    // 15 lines pass and 14 do not. The date is the last field and takes the rest of its line,
    // which is why commas are allowed there, while an empty field is refused wherever it stands.
    const Case cases[] = {
        {"15 lines, the last ending with the text", Reply(GoodLines()), true},
        {"15 lines, the last with its line feed", Reply(GoodLines(), true), true},
        {"line feeds only after the marker", "<BODY>\n\n\nupdateronline\n" + Join(GoodLines(), false), true},
        {"a 16th line is not read", Reply(sixteen), true},
        {"a negative slot id", Reply(WithLine(3, "-7,Neg,12000,2025-01-01")), true},
        {"the largest score", Reply(WithLine(0, "1,Max,2147483647,2025-01-01")), true},
        {"a date holding commas", Reply(WithLine(5, "6,Comma,9000,2025,01,01")), true},
        {"14 lines", Reply(fourteen), false},
        {"a score of 0", Reply(WithLine(7, "108,Zero,0,2025-01-01")), false},
        {"a negative score", Reply(WithLine(7, "108,Minus,-5,2025-01-01")), false},
        {"an empty name", Reply(WithLine(2, "103,,13000,2025-01-01")), false},
        {"an empty slot id", Reply(WithLine(2, ",Ann,13000,2025-01-01")), false},
        {"an empty date", Reply(WithLine(14, "115,Last,1000,")), false},
        {"an empty line", Reply(WithLine(9, "")), false},
        {"three fields", Reply(WithLine(9, "110,Short,6000")), false},
        {"a score that is not a number", Reply(WithLine(1, "102,Ann,lots,2025-01-01")), false},
        {"a score with a sign", Reply(WithLine(1, "102,Ann,+14000,2025-01-01")), false},
        {"a score with a blank", Reply(WithLine(1, "102,Ann, 14000,2025-01-01")), false},
        {"a score past 32 bits", Reply(WithLine(1, "102,Ann,2147483648,2025-01-01")), false},
        {"a 20-digit score", Reply(WithLine(1, "102,Ann,99999999999999999999,2025-01-01")), false},
        {"a slot id that is not a number", Reply(WithLine(1, "x2,Ann,14000,2025-01-01")), false},
        {"no <BODY>", "updateronline\n" + Join(GoodLines(), false), false},
        {"<body> in lower case", "<body>\nupdateronline\n" + Join(GoodLines(), false), false},
        {"a carriage return after the marker", "<BODY>\r\nupdateronline\r\n" + Join(GoodLines(), false),
         false},
        {"no marker", "<BODY>\r\n" + Join(GoodLines(), false), false},
        {"nothing after the marker", "<BODY>\r\nupdateronline\n", false},
        {"an empty body", "", false},
    };
    for (const Case& c : cases)
    {
        // A fresh table for each case, because even a refused reply writes to it.
        COnlineScoreTable received{};
        EXPECT_EQ(CScoreExchange::ParseReply(c.body.c_str(), received), c.accepted) << c.what;
    }
    COnlineScoreTable received{};
    // A missing body is refused like an empty one, so a caller need not test for null first.
    EXPECT_FALSE(CScoreExchange::ParseReply(nullptr, received));
}

TEST(ScoreExchangeParseReply, ReadsEveryFieldAndCutsLongTexts)
{
    // Twice what a name can hold: 19 characters and the closing zero are kept.
    const std::string longName(40, 'N');
    std::vector<std::string> lines = GoodLines();
    // The date is cut to 19 characters too, which is just the length of "2025-01-01 12:00:00"; the
    // zone after it is dropped.
    lines[0] = "7," + longName + ",2147483647,2025-01-01 12:00:00 UTC+01";
    // Bytes above 0x7F must come through unchanged, and a negative slot id and a one-letter date
    // are valid.
    lines[1] = "-8,\xE9t\xE9\xFF,14000,d";
    COnlineScoreTable received{};
    ASSERT_TRUE(CScoreExchange::ParseReply(Reply(lines).c_str(), received));
    EXPECT_EQ(std::string(received[0].name), std::string(19, 'N'));
    EXPECT_EQ(received[0].name[19], '\0');
    EXPECT_EQ(received[0].score, 2147483647);
    EXPECT_EQ(received[0].slotId, 7);
    EXPECT_EQ(std::string(received[0].date), "2025-01-01 12:00:00");
    EXPECT_EQ(std::string(received[1].name), "\xE9t\xE9\xFF");
    EXPECT_EQ(received[1].slotId, -8);
    EXPECT_EQ(std::string(received[1].date), "d");
    EXPECT_EQ(std::string(received[14].name), "Player15");
    EXPECT_EQ(received[14].score, 1000);
    EXPECT_EQ(received[14].slotId, 115);
    // From GoodLines: i = 14 gives the day 1 + 14 % 9 = 6.
    EXPECT_EQ(std::string(received[14].date), "2025-03-06");
    // Parsing leaves the upload flag at 0; it is the merge that sets it, for the places it fills.
    for (const COnlineScoreEntry& entry : received)
        EXPECT_EQ(entry.upload, 0);
}

TEST(ScoreExchangeParseReply, ARefusedReplyKeepsTheLinesReadBeforeAndClearsTheRest)
{
    // The table starts out full, so that the zeros found afterwards must have been written by the
    // parser and are not merely its initial state.
    COnlineScoreTable received = Received(Scores(850, 700));
    ASSERT_FALSE(CScoreExchange::ParseReply(Reply(WithLine(2, "103,,13000,x")).c_str(), received));
    EXPECT_EQ(std::string(received[1].name), "Player2");
    EXPECT_EQ(received[2].score, 0);
    EXPECT_EQ(received[14].slotId, 0);
    EXPECT_EQ(received[14].name[0], '\0');
}

TEST(ScoreExchangeMerge, LocalEntriesTakeThePlacesTheyBeatFromTheBottom)
{
    struct Case
    {
        const char* what;
        CHighScoreTable local;
        COnlineScoreTable received;
        // place -> name and score expected there with the upload flag; other places unchanged
        std::vector<std::pair<size_t, CHighScoreEntry>> merged;
    };
    const std::string today = "2025-06-30";
    // Local entries are taken from the lowest up, each against the lowest place not yet filled.
    // One that loses ends the climb for that place, and one already listed or without a name is
    // skipped, so that the next may still compete: Online3 with 4700 is passed over and Bob still
    // takes place 14.
    const Case cases[] = {
        // 800 beats 700 at the bottom, then 900 beats 850 above it; the online 850 is
        // gone although it beats 800: the table is overwritten from the bottom.
        {"900 and 800 against 850 and 700",
         Local({Entry("Ann", 900), Entry("Bob", 800)}),
         Received(Scores(850, 700)),
         {{14, Entry("Bob", 800)}, {13, Entry("Ann", 900)}}},
        // 750 takes place 14; 760 then competes for place 13 (850) and loses.
        {"760 and 750 against 850 and 700",
         Local({Entry("Cy", 760), Entry("Di", 750)}),
         Received(Scores(850, 700)),
         {{14, Entry("Di", 750)}}},
        {"nothing beats the bottom", Local({Entry("Ann", 600)}), Received(Scores(850, 700)), {}},
        {"only placeholders", Local({}), Received(Scores(850, 700)), {}},
        {"an entry listed already (same name and score)",
         Local({Entry("Online3", 4700), Entry("Bob", 800)}),
         Received(Scores(850, 700)),
         {{14, Entry("Bob", 800)}}},
        {"the same name with another score is not listed",
         Local({Entry("Online14", 710)}),
         Received(Scores(850, 700)),
         {{14, Entry("Online14", 710)}}},
        {"a name listed in its sent form",
         Local({Entry("A,B", 4800)}),
         []
         {
             // Place 2 has 5000 - 200 = 4800, the score of the local "A,B". With its name set to
             // "A B" the two match only if the local name is compared in the form it is sent in;
             // otherwise the entry would be uploaded again.
             COnlineScoreTable received = Received(Scores(850, 700));
             std::strcpy(received[2].name, "A B");
             return received;
         }(),
         {}},
        {"a name with unsafe characters is merged as sent",
         Local({Entry("x\"y,z\r", 900)}),
         Received(Scores(850, 700)),
         {{14, Entry("x y z ", 900)}}},
        {"an entry without a name", Local({Entry("", 900)}), Received(Scores(850, 700)), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The merge changes the table in place, so it works on a copy and the original stays
        // available for comparison.
        COnlineScoreTable received = c.received;
        CScoreExchange::MergeLocalScores(c.local, received, today);
        for (size_t place = 0; place < received.size(); ++place)
        {
            const COnlineScoreEntry& got = received[place];
            // Slot ids stay with their places.
            EXPECT_EQ(got.slotId, c.received[place].slotId) << place;
            // Looks the place up among the expected changes; a place not listed there must have
            // kept its name, score and date and must not be flagged.
            const auto expected = std::find_if(c.merged.begin(), c.merged.end(),
                                               [place](const auto& m) { return m.first == place; });
            if (expected == c.merged.end())
            {
                EXPECT_STREQ(got.name, c.received[place].name) << place;
                EXPECT_EQ(got.score, c.received[place].score) << place;
                EXPECT_STREQ(got.date, c.received[place].date) << place;
                EXPECT_EQ(got.upload, 0) << place;
                continue;
            }
            EXPECT_STREQ(got.name, expected->second.name) << place;
            // The received table has signed scores and the local one unsigned, hence the cast; the
            // scores used here fit both.
            EXPECT_EQ(static_cast<uint32_t>(got.score), expected->second.score) << place;
            // Compared by content, as one side is a std::string. The merged entry gets the date
            // passed in, not the old one of the place it took.
            EXPECT_EQ(got.date, today) << place;
            EXPECT_EQ(got.upload, 1) << place;
        }
    }
}

TEST(ScoreExchangeMerge, AFullTableOfBetterLocalEntriesFillsEveryPlace)
{
    std::vector<CHighScoreEntry> entries;
    // From 90000 down to 76000, so even the lowest local score beats the best received one, 5000.
    for (int i = 0; i < kHighScoreCount; ++i)
        entries.push_back(Entry(("L" + std::to_string(i)).c_str(), static_cast<uint32_t>(90000 - 1000 * i)));
    COnlineScoreTable received = Received(Scores(850, 700));
    CScoreExchange::MergeLocalScores(Local(entries), received, "2025-01-01");
    for (int i = 0; i < kHighScoreCount; ++i)
    {
        // Filling from the bottom keeps the order: the last entry takes place 14, the one before
        // it 13, and so on until entry 0 is at the top.
        EXPECT_EQ(received[static_cast<size_t>(i)].score, 90000 - 1000 * i);
        EXPECT_EQ(received[static_cast<size_t>(i)].upload, 1);
    }
}

TEST(ScoreExchangeNameAsSent, UnsafeCharactersBecomeBlanksAndLongNamesAreCut)
{
    struct Case
    {
        const char* name;
        std::string sent;
    };
    // Commas, quotes, control characters and 0x7F each become one blank, with no merging of
    // neighbours: the quote after "say " leaves two blanks in a row. Bytes above 0x7F stay. The
    // cut comes at 19 characters, the same limit as for a received name, so the 26 letters end at
    // S.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"a,b", "a b"},
        {"say \"hi\"", "say  hi "},
        {"cr\rlf\ntab\t", "cr lf tab "},
        {"del\x7F", "del "},
        {"\x01\x1F", "  "},
        {"\xE9l\xE8ve", "\xE9l\xE8ve"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRS"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CScoreExchange::NameAsSent(c.name), c.sent) << c.name;
    // Null gives an empty name, the same as "".
    EXPECT_EQ(CScoreExchange::NameAsSent(nullptr), "");
}

TEST(ScoreExchangeToday, IsTheLocalDateAsYearMonthDay)
{
    const std::string today = CScoreExchange::Today();
    // Fatal, because the loop below relies on the length to find the dashes at indexes 4 and 7.
    ASSERT_EQ(today.size(), 10u);
    for (size_t i = 0; i < today.size(); ++i)
    {
        if (i == 4 || i == 7)
            EXPECT_EQ(today[i], '-');
        else
            EXPECT_TRUE(today[i] >= '0' && today[i] <= '9') << today;
    }
}

TEST(ScoreUpdateWorker, RunsOneUpdateAtATimeAndHandsOverItsResultOnce)
{
    // Proxy variables of the machine running the test could send the request somewhere other than
    // the loopback address, so both are overridden while the test runs.
    testsupport::ScopedEnv httpProxy("http_proxy", nullptr);
    testsupport::ScopedEnv allProxy("all_proxy", nullptr);
    CNetSettings net;
    // Nothing is expected to listen on this port, so the update fails to connect and ends without
    // any server being set up.
    net.scoreServer = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackHttpServer::UnusedPort());
    CHighScoreTable local{};
    CGameSettings::FillPlaceholders(local);

    // Declared after the settings and the table, so the worker is destroyed before them.
    CScoreUpdateWorker worker;
    EXPECT_FALSE(worker.TakeResult().has_value()); // none started
    ASSERT_TRUE(worker.Start(local, net, "2025-01-01"));
    // No result has been taken yet, so the update counts as running and a second Start is refused,
    // even with the same arguments.
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.Start(local, net, "2025-01-01"));
    std::optional<CScoreUpdateResult> result;
    // TakeResult returns at once with nothing while the update is under way, so it is polled every
    // 2 ms. The limit of 20 seconds turns a worker that hangs into a failure instead of an endless
    // test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        result = worker.TakeResult();
    }
    // Fatal, since the next line reads the result.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, CScoreUpdateResult::Outcome::Unreachable);
    // Taking the result is what ends the update for the caller: the worker is idle again, and a
    // second TakeResult has nothing to give.
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.TakeResult().has_value());

    // A result not taken is dropped by Stop; the next update starts afresh.
    ASSERT_TRUE(worker.Start(local, net, "2025-01-01"));
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.TakeResult().has_value());
    // Stop must leave the worker ready for use. This update is not waited for, so the worker's
    // destructor has to cope with one that may still be under way.
    EXPECT_TRUE(worker.Start(local, net, "2025-01-01"));
}
