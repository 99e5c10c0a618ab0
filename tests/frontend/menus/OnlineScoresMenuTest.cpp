// The online scores dialog against a score server on the loopback interface: every
// request it sends, byte for byte, what it stores of each kind of reply, the waiting
// state, the "Try again?" question and the rows it marks as the player's own.
#include "frontend/menus/OnlineScoresMenu.h"
#include "frontend/menus/TopScoresMenu.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testsupport::LoopbackHttpServer;

namespace
{
const std::string kAgent = "Tarnix Score Test";
// A part's delimiter is two hyphens followed by the boundary. The request header names the
// boundary with two hyphens of its own, so four stand here.
const std::string kBoundaryLine = "----MULTI-PARTS-FORM-DATA-BOUNDARY";

// One form part: delimiter, header, empty line, value. The closing line break belongs to the part,
// so parts can simply be joined.
std::string Field(const std::string& name, const std::string& value)
{
    return kBoundaryLine + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
           "\r\n";
}

// Requests are compared byte for byte, so the end counts too: the delimiter, two hyphens and a
// carriage return without a line feed.
const std::string kFetchBody = Field("gameID", "1") + Field("OperationID", "1") + kBoundaryLine + "--\r";

// The slot is the id the server gave the row in its table, not the row's index. The order of the
// fields is part of what is checked.
std::string UploadBody(int slot, const std::string& name, int score, const std::string& date)
{
    return Field("gameID", "1") + Field("OperationID", "2") + Field("slotID", std::to_string(slot)) +
           Field("playerName", name) + Field("score", std::to_string(score)) + Field("date", date) +
           kBoundaryLine + "--\r";
}

// The whole request the client sends for a body.
std::string Request(int port, const std::string& body)
{
    return "POST /hiscoreupdater.php HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nUser-Agent: " + kAgent +
           "\r\nAccept: */*\r\nContent-Type: multipart/form-data; "
           "boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The server's table: slots 301.., names "Net1".., scores 5000 down by 100 with 850 and
// 700 at the two lowest places.
std::vector<std::string> TableLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < kHighScoreCount; ++i)
    {
        // Scores fall from 5000 to 3800 in rows 0 to 12, then drop to 850 and 700. That leaves
        // just the last two rows within reach of the local 900 and 800.
        const int score = i == 13 ? 850 : i == 14 ? 700 : 5000 - 100 * i;
        // The remainder keeps the day within one digit: row 8 gives 09 and row 9 starts again at
        // 01.
        lines.push_back(std::to_string(301 + i) + ",Net" + std::to_string(i + 1) + "," +
                        std::to_string(score) + ",2025-02-0" + std::to_string(1 + i % 9));
    }
    return lines;
}

// A reply as the dialog accepts it: the marker line after <BODY>, then the rows, with a line feed
// between rows but none after the last. The bad replies below each break one part of this.
std::string Page(const std::vector<std::string>& lines)
{
    std::string page = "<html><head></head><BODY>\r\nupdateronline\n";
    for (size_t i = 0; i < lines.size(); ++i)
        page += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return page;
}

// Looks for the whole OperationID part, so a 1 in a score, a slot or the gameID part cannot pass
// for a fetch.
bool IsFetch(const std::string& request)
{
    return request.find(Field("OperationID", "1")) != std::string::npos;
}

// A score server: a fetch is answered with the reply given (nothing: never answered),
// an upload with "ok", or by closing the connection when uploads are to fail.
class ScoreServer
{
public:
    ScoreServer(std::optional<std::string> fetchReply, bool uploadsFail = false)
        : m_server(
              [fetchReply, uploadsFail](const std::string& request) -> std::optional<std::string>
              {
                  // Three kinds of answer come from one return type: no value leaves the client
                  // waiting, an empty string closes the connection, and other text is sent as the
                  // reply. The lambda holds copies because it is called after the constructor's
                  // parameters are gone.
                  if (IsFetch(request))
                      return fetchReply;
                  return uploadsFail ? std::string() : LoopbackHttpServer::Reply("200 OK", "ok");
              })
    {
    }
    LoopbackHttpServer m_server;
};

CHighScoreEntry Entry(const char* name, uint32_t score)
{
    CHighScoreEntry entry;
    // Cuts a name that is too long and always ends it with a null character.
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.score = score;
    return entry;
}

// Fixture for the dialog that lives inside topScores: it is loaded, updated and unloaded through
// its owner, never directly. A test starts a ScoreServer, points the dialog at it with UseServer,
// runs the update and then compares the requests the server received with the tables in settings.
class OnlineScoresMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        // The player's local table: 900 and 800 at the top, placeholders below.
        settings.m_localScores[0] = Entry("Ann", 900);
        settings.m_localScores[1] = Entry("Bob", 800);
        // Highest first, which the setup above already is for its two entries; the merge and the
        // marking then read this table.
        settings.SortScores();
        parent.Load();
        topScores.SetParent(&parent);
        topScores.SetSettings(&settings);
        topScores.Load();
        CMenu::SwitchTo(&online(), false);
    }
    void TearDown() override
    {
        topScores.Unload();
        parent.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    COnlineScoresMenu& online() { return topScores.m_onlineScoresMenu; }

    // Must be called before an update starts. totalMs limits each attempt, so a server that never
    // answers costs three times that value: 1.2 s at 400.
    void UseServer(int port, uint32_t totalMs = 5000)
    {
        CNetSettings net;
        net.scoreServer = "http://127.0.0.1:" + std::to_string(port);
        net.agent = kAgent;
        net.timeouts = platform::HttpTimeouts{2000, totalMs};
        online().SetNetSettings(net);
    }

    // Passes (as the main-menu screen makes them) until the update is over, at most 20 s.
    void RunUpdate()
    {
        // The dialog must be busy as soon as Update is chosen. A failed ASSERT here ends only this
        // helper, not the test that called it.
        online().OnItemSelected(COnlineScoresMenu::kUpdate);
        ASSERT_TRUE(online().IsBusy());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (online().IsBusy() && std::chrono::steady_clock::now() < end)
        {
            // Each pass runs a frame and then the owner's Update(), and the short sleep keeps the
            // loop from spinning while the server answers. The deadline turns a hang into a failed
            // assertion.
            Frame(16.0);
            topScores.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(online().IsBusy());
    }

    // Requests go straight to the loopback server, whatever proxy the machine has.
    testsupport::ScopedEnv m_httpProxy{"http_proxy", nullptr};
    testsupport::ScopedEnv m_allProxy{"all_proxy", nullptr};
    testsupport::ScopedEnv m_allProxyUpper{"ALL_PROXY", nullptr};
    testsupport::ScopedEnv m_noProxy{"no_proxy", nullptr};
    testsupport::ScopedEnv m_noProxyUpper{"NO_PROXY", nullptr};
    // Declared before parent, whose initializer uses it.
    std::vector<std::string> log;
    LoggingMenu parent{"parent", log};
    // Declared before topScores, which gets a pointer to it: members are destroyed in reverse
    // order, so the settings outlive the menu.
    CGameSettings settings;
    CTopScoresMenu topScores;
    CFontImpact font;
};

} // namespace

TEST_F(OnlineScoresMenuTest, LoadPlacesTheThreeButtonsInTheFrame)
{
    EXPECT_EQ(online().m_left, 200);
    EXPECT_EQ(online().m_top, 60);
    EXPECT_EQ(online().m_right, 660);
    EXPECT_EQ(online().m_bottom, 570);
    EXPECT_STREQ(online().m_title.Get(), "Online High Scores");
    ASSERT_EQ(online().m_itemCount, 3);
    // Corners as x and y in item order: Local at the lower left, Update and Ok on the right with
    // Update 30 above Ok.
    const int32_t corners[3][2] = {{220, 505}, {465, 475}, {465, 505}};
    const char* captions[3] = {"Local", "Update", "Ok"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(online().m_pItems[i].m_x, corners[i][0]) << i;
        EXPECT_EQ(online().m_pItems[i].m_y, corners[i][1]) << i;
        EXPECT_EQ(online().m_pItems[i].m_width, 158);
        EXPECT_EQ(online().m_pItems[i].m_height, 27);
        EXPECT_STREQ(online().m_pItems[i].m_caption.Get(), captions[i]);
    }
    // These links decide where closing leads: from the dialog to the top scores, from the question
    // to the dialog.
    EXPECT_EQ(online().GetParent(), &topScores);
    EXPECT_EQ(online().m_messageBox.GetParent(), &online());
}

TEST_F(OnlineScoresMenuTest, AGoodTableIsMergedUploadedAndStoredSorted)
{
    ScoreServer server(LoopbackHttpServer::Reply("200 OK", Page(TableLines())));
    const int port = server.m_server.Port();
    UseServer(port);
    // One string serves both the expected uploads and the second server's table.
    const std::string today = CScoreExchange::Today();
    RunUpdate();

    // One fetch, then 800 into place 14 (slot 315), 900 into place 13 (slot 314).
    const std::vector<std::string> requests = server.m_server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], Request(port, kFetchBody));
    // Uploads go out in table order, so Ann's row comes before Bob's although 800 was merged
    // first. The slot belongs to the row that was replaced: 301 + 13 = 314.
    EXPECT_EQ(requests[1], Request(port, UploadBody(314, "Ann", 900, today)));
    EXPECT_EQ(requests[2], Request(port, UploadBody(315, "Bob", 800, today)));

    // Stored: the server's 13 best and the two merged entries, highest first.
    std::vector<std::pair<std::string, uint32_t>> stored;
    // Only names and scores are compared here; the dates were checked in the uploads.
    for (const CHighScoreEntry& entry : settings.m_onlineScores)
        stored.emplace_back(entry.name, entry.score);
    std::vector<std::pair<std::string, uint32_t>> expected;
    // Rows 0 to 12 keep the server's scores, 5000 down to 3800. Net14 with 850 and Net15 with 700
    // have been pushed out.
    for (int i = 0; i < 13; ++i)
        expected.emplace_back("Net" + std::to_string(i + 1), 5000 - 100 * i);
    expected.emplace_back("Ann", 900);
    expected.emplace_back("Bob", 800);
    EXPECT_EQ(stored, expected);
    // The mark that made this row go out as an upload; it is still set after the update.
    EXPECT_EQ(online().m_received[13].upload, 1);
    // The player's two rows are marked; the buttons work again.
    for (size_t i = 0; i < online().m_localFlags.size(); ++i)
        EXPECT_EQ(online().m_localFlags[i], i >= 13 ? 1 : 0) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(online().m_pItems[i].m_enabled);
    EXPECT_EQ(CMenu::GetActiveMenu(), &online());

    // Updating again finds both entries listed: one fetch, nothing uploaded.
    ScoreServer again(LoopbackHttpServer::Reply("200 OK", Page(
                                                              [&]
                                                              {
                                                                  std::vector<std::string> lines =
                                                                      TableLines();
                                                                  // The server now lists both entries as they were
                                                                  // uploaded. With name and score already present, the
                                                                  // merge must not put them in a second time.
                                                                  lines[13] = "314,Ann,900," + today;
                                                                  lines[14] = "315,Bob,800," + today;
                                                                  return lines;
                                                              }())));
    UseServer(again.m_server.Port());
    RunUpdate();
    // The single request is the fetch, so a repeated update does not fill the server's table with
    // copies.
    EXPECT_EQ(again.m_server.Requests().size(), 1u);
    stored.clear();
    for (const CHighScoreEntry& entry : settings.m_onlineScores)
        stored.emplace_back(entry.name, entry.score);
    EXPECT_EQ(stored, expected);
}

TEST_F(OnlineScoresMenuTest, EachKindOfBadReplyLeavesTheTablesAsTheyWere)
{
    std::vector<std::string> nonNumeric = TableLines();
    // One unreadable score among fifteen rows must spoil the whole table, not just its own row.
    nonNumeric[4] = "305,Net5,many,2025-02-05";
    std::vector<std::string> fourteen = TableLines();
    fourteen.pop_back();
    struct Case
    {
        const char* what;
        std::optional<std::string> fetchReply;
        bool uploadsFail;
        // A bad fetch is tried three times, which makes 3. The failed upload makes 2: the fetch
        // that worked and one upload that is not repeated, with Bob's never sent.
        size_t requests;   // fetches (three attempts) and uploads
        bool askedToRetry; // the "Try again?" question follows
    };
    const Case cases[] = {
        {"a non-numeric score", LoopbackHttpServer::Reply("200 OK", Page(nonNumeric)), false, 3, true},
        {"14 lines", LoopbackHttpServer::Reply("200 OK", Page(fourteen)), false, 3, true},
        {"no <BODY>", LoopbackHttpServer::Reply("200 OK", "updateronline\n" + TableLines()[0]), false, 3,
         true},
        // The table starts past the part of the reply that is kept.
        {"a 200 KB reply", LoopbackHttpServer::Reply("200 OK", std::string(200000, ' ') + Page(TableLines())),
         false, 3, true},
        {"a reply that never comes", std::nullopt, false, 3, true},
        {"a closed connection", std::string(), false, 3, true},
        {"an error page", LoopbackHttpServer::Reply("500 Internal Server Error", "<BODY>oops"), false, 3,
         true},
        // The first upload fails: nothing is stored and nothing is asked.
        {"a failed upload", LoopbackHttpServer::Reply("200 OK", Page(TableLines())), true, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A full copy taken before each case, so both tables can be compared with their state just
        // before this update.
        const CGameSettings before = settings;
        // The case before may have left the question box active, and the next update has to start
        // from the dialog.
        CMenu::SwitchTo(&online(), false);
        ScoreServer server(c.fetchReply, c.uploadsFail);
        // A reply that never comes ends at the time limit of each attempt.
        UseServer(server.m_server.Port(), 400);
        const auto start = std::chrono::steady_clock::now();
        RunUpdate();
        // Well above the 1.2 s that three attempts of 400 ms take, so only an attempt that ignores
        // its limit should exceed it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // For the reply that never comes, the requests are not compared, only the outcome.
        if (c.fetchReply)
        {
            const std::vector<std::string> requests = server.m_server.Requests();
            ASSERT_EQ(requests.size(), c.requests);
            // Where the question follows, all the requests must be fetches. In the upload case the
            // first is a fetch and the second is not.
            for (size_t i = 0; i < requests.size(); ++i)
                EXPECT_EQ(IsFetch(requests[i]), i < 1 || c.askedToRetry) << i;
            EXPECT_EQ(requests[0], Request(server.m_server.Port(), kFetchBody));
        }
        // Compares raw bytes, so even a partly written row shows.
        EXPECT_EQ(std::memcmp(settings.m_onlineScores.data(), before.m_onlineScores.data(),
                              sizeof settings.m_onlineScores),
                  0);
        EXPECT_EQ(std::memcmp(settings.m_localScores.data(), before.m_localScores.data(),
                              sizeof settings.m_localScores),
                  0);
        if (c.askedToRetry)
        {
            EXPECT_EQ(CMenu::GetActiveMenu(), &online().m_messageBox);
            EXPECT_STREQ(online().m_messageBox.m_message.Get(),
                         "Unable to connect, please make sure you are online. Try again?");
            // The number tells the dialog which question is being answered when the box closes.
            EXPECT_EQ(online().m_messageBox.m_question, COnlineScoresMenu::kTryAgainQuestion);
        }
        else
        {
            EXPECT_EQ(CMenu::GetActiveMenu(), &online());
        }
        // The buttons were disabled during the update and must work again after a failure as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(online().m_pItems[i].m_enabled);
    }
}

TEST_F(OnlineScoresMenuTest, OverlongServerNamesAreStoredCut)
{
    std::vector<std::string> lines = TableLines();
    // The row is valid apart from its 40 characters of name. It must be stored with the first 19
    // and its score intact, not refused like the malformed tables.
    lines[0] = "301," + std::string(40, 'W') + ",5000,2025-02-01";
    ScoreServer server(LoopbackHttpServer::Reply("200 OK", Page(lines)));
    UseServer(server.m_server.Port());
    RunUpdate();
    EXPECT_EQ(std::string(settings.m_onlineScores[0].name), std::string(19, 'W'));
    EXPECT_EQ(settings.m_onlineScores[0].score, 5000u);
}

TEST_F(OnlineScoresMenuTest, TryAgainStartsAnotherUpdateAndCancelDoesNot)
{
    // Nothing listens on this port, so each attempt fails and the question comes up without a
    // server.
    const int port = LoopbackHttpServer::UnusedPort();
    UseServer(port);
    RunUpdate();
    ASSERT_EQ(CMenu::GetActiveMenu(), &online().m_messageBox);

    // Cancel: back to the dialog, nothing started.
    online().m_messageBox.OnItemSelected(1);
    EXPECT_FALSE(online().IsBusy());

    // Brings the question back so that it can be given the other answer.
    CMenu::SwitchTo(&online().m_messageBox, false);
    ScoreServer server(LoopbackHttpServer::Reply("200 OK", Page(TableLines())));
    // Set before the answer, because choosing OK starts the update at once with the settings of
    // that moment.
    UseServer(server.m_server.Port());
    online().m_messageBox.OnItemSelected(0);
    EXPECT_TRUE(online().IsBusy());
    // The result waits until the dialog is the active menu again.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (online().IsBusy() && std::chrono::steady_clock::now() < end)
    {
        // Longer frames than in RunUpdate(), as the switch from the box back to the dialog has to
        // finish here too.
        Frame(50.0);
        topScores.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(online().IsBusy());
    EXPECT_EQ(CMenu::GetActiveMenu(), &online());
    // Ann's 900 in row 13 shows that the second update went through fetch, merge and storing.
    EXPECT_EQ(settings.m_onlineScores[13].score, 900u);
}

TEST_F(OnlineScoresMenuTest, WhileBusyNoChoiceIsTakenAndTheWaitingTextPulses)
{
    ScoreServer server(std::nullopt);
    // A limit of 60 s, so the update cannot time out while the test looks at the waiting state.
    UseServer(server.m_server.Port(), 60000);
    online().OnItemSelected(COnlineScoresMenu::kUpdate);
    ASSERT_TRUE(online().IsBusy());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(online().m_pItems[i].m_enabled);

    // Escape, Return, clicks and the buttons' own choices do nothing.
    CMenu::ForwardKeyDown(CMenu::kKeyEscape);
    CMenu::ForwardKeyUp(CMenu::kKeyEscape);
    CMenu::ForwardKeyDown(CMenu::kKeyReturn);
    CMenu::ForwardKeyUp(CMenu::kKeyReturn);
    // A point just inside the Ok button, so the click would close the dialog if the button still
    // worked.
    CMenu::PlacePointer(online().m_pItems[2].m_x + 5, online().m_pItems[2].m_y + 5);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    for (int32_t index : {0, 1, 2})
        online().OnItemSelected(index);
    EXPECT_EQ(CMenu::GetActiveMenu(), &online());
    EXPECT_FALSE(CMenu::IsSwitching());
    // Still at the value for no choice, and the empty log shows that the parent was not told of a
    // closing either.
    EXPECT_EQ(online().m_chosenItem, -1);
    EXPECT_TRUE(log.empty());

    // The three lines, centred on left + 220, in white with the pulse's alpha.
    online().m_pulsePhase = 0.0f;
    recording->ClearLog();
    Frame(100.0); // phase 0.5
    // The phase advances by 5 per second, so 100 ms give 0.5. The sine of that is about 0.479,
    // which makes an alpha of 122 out of 255.
    const uint32_t alpha = static_cast<uint32_t>(std::fabs(std::sin(0.5f)) * 255.0f);
    // Glyphs of one line follow each other with the same top y, so a new row is noted only when y
    // changes. The three lines give 287, 317 and 347.
    std::vector<int> rows;
    for (const platform::RecordedQuad& quad : recording->quads)
        if (quad.colour == (alpha << 24 | 0xFFFFFFu) &&
            (rows.empty() || rows.back() != static_cast<int>(quad.corners[0].y)))
            rows.push_back(static_cast<int>(quad.corners[0].y));
    EXPECT_EQ(rows, (std::vector<int>{60 + 227, 60 + 257, 60 + 287}));

    // The dialog going (the application quitting) ends the update at once.
    const auto start = std::chrono::steady_clock::now();
    // The request is still unanswered and has most of its 60 s left, so the unload must break it
    // off rather than wait for it. The bound of 5 s tells the two apart.
    topScores.Unload();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(online().IsBusy());
    // Compared with a freshly made record: an update that was broken off stores nothing.
    EXPECT_EQ(std::memcmp(settings.m_onlineScores.data(), CGameSettings().m_onlineScores.data(),
                          sizeof settings.m_onlineScores),
              0);
}

TEST_F(OnlineScoresMenuTest, LocalGoesBackOkClosesBothAndEscapeIsOk)
{
    // Opens the dialog by way of the top scores, so that Local has them to go back to.
    CMenu::SwitchTo(&topScores, false);
    CMenu::SwitchTo(&online(), false);
    online().OnItemSelected(COnlineScoresMenu::kLocal);
    EXPECT_EQ(online().m_chosenItem, 0);
    EXPECT_EQ(CMenu::GetNextMenu(), &topScores);

    // Clears the switch that Local began, so each way of closing is tried from a clean state.
    CMenu::ResetFramework();
    CMenu::SwitchTo(&online(), false);
    online().OnItemSelected(COnlineScoresMenu::kOk);
    EXPECT_EQ(online().m_chosenItem, 2);
    // Ok skips the top scores and leads straight to their parent, unlike Local. The single log
    // entry shows that the parent was told once, and that Local had not told it.
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent: child closed"}));

    CMenu::ResetFramework();
    CMenu::SwitchTo(&online(), false);
    // The Ok above left 2 in this field; without the reset, the check below would pass even if
    // Escape did nothing.
    online().m_chosenItem = -1;
    CMenu::ForwardKeyDown(CMenu::kKeyEscape);
    EXPECT_EQ(online().m_chosenItem, 2);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
}

TEST_F(OnlineScoresMenuTest, MarkLocalEntriesFlagsTheOnlineRowsThatAreThePlayers)
{
    settings.m_onlineScores[2] = Entry("Ann", 900);                   // the player's: same name and score
    // Bob's local score is 800, so the name alone must not be enough for a mark.
    settings.m_onlineScores[4] = Entry("Bob", 801);                   // another score
    settings.m_onlineScores[6] = Entry("...................", 15000); // placeholders are nobody's
    // Commas separate the fields of a row in the server's table, so this name is listed with a
    // space in place of its comma. The marking has to compare the name in that form.
    settings.m_localScores[2] = Entry("C,D", 700);
    settings.m_onlineScores[8] = Entry("C D", 700); // listed as it was sent
    // Called directly, without an update, so only the tables filled in above decide the flags.
    online().MarkLocalEntries();
    for (size_t i = 0; i < online().m_localFlags.size(); ++i)
        EXPECT_EQ(online().m_localFlags[i], i == 2 || i == 8 ? 1 : 0) << i;
}
