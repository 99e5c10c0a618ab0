/*
 * Runs the client against a server on the loopback address and checks both ends: the bytes the
 * server received, and the body, headers, size and error code the client holds afterwards. A test
 * usually prepares a reply, adds fields, calls Request and then looks at what the server
 * collected. The second argument of Request picks the form: 3 is a multipart post, 2 a url-encoded
 * post, and 0 and 1 are a GET. Fields and the cancel flag stay with the client from one request to
 * the next.
 */
#include "engine/net/HttpClient.h"

#include "platform/http/MimeTypes.h"

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using testsupport::LoopbackHttpServer;

namespace
{
// Two of the four dashes belong to the boundary as the Content-Type header names it; the multipart
// format puts the other two in front of it in the body.
const std::string kBoundaryLine = "----MULTI-PARTS-FORM-DATA-BOUNDARY";

// The client is about 200 KB: tests keep it on the heap.
std::unique_ptr<CHttpClient> MakeClient()
{
    return std::make_unique<CHttpClient>();
}

// Keeps the closing blank line, so a header searched for with a line end on both sides is found in
// last place too. The request must contain that blank line: otherwise find gives npos, and adding
// 4 wraps round to 3.
std::string Head(const std::string& request)
{
    return request.substr(0, request.find("\r\n\r\n") + 4);
}

// Splits at the first blank line only, so the blank lines inside a multipart body stay in the
// result.
std::string Body(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}

// Moves on by one character after a hit, so overlapping matches count: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Requests in these tests go straight to the loopback server, whatever proxy the
// machine has configured.
class HttpClientTest : public ::testing::Test
{
protected:
    // These stand ahead of m_client, so they are built before the client and destroyed after it,
    // and its whole life falls within them.
    testsupport::ScopedEnv m_httpProxy{"http_proxy", nullptr};
    testsupport::ScopedEnv m_allProxy{"all_proxy", nullptr};
    testsupport::ScopedEnv m_allProxyUpper{"ALL_PROXY", nullptr};
    testsupport::ScopedEnv m_noProxy{"no_proxy", nullptr};
    testsupport::ScopedEnv m_noProxyUpper{"NO_PROXY", nullptr};
    std::unique_ptr<CHttpClient> m_client = MakeClient();
};
} // namespace

TEST(HttpClientSplitUrl, TakesSchemeHostPortAndPath)
{
    struct Case
    {
        const char* url;
        const char* scheme;
        const char* host;
        // A missing port becomes 443 for https and 80 for the others, ftp included. A run of
        // digits too long for an int comes out as 100000, above the highest real port 65535,
        // instead of wrapping to one that might exist.
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://scores.example:8080/x/y", "http", "scores.example", 8080, "/x/y"},
        {"http://scores.example/x/y", "http", "scores.example", 80, "/x/y"},
        {"https://scores.example", "https", "scores.example", 443, ""},
        {"scores.example", "http", "scores.example", 80, ""},
        {"scores.example:81/p", "http", "scores.example", 81, "/p"},
        {"ftp://h/a:b", "ftp", "h", 80, "/a:b"},
        {"http:/", "http", "", 80, ""},
        {"h:99999999999999999999/", "http", "h", 100000, "/"},
    };
    auto client = MakeClient();
    for (const Case& c : cases)
    {
        CHttpClient::CUrlParts parts;
        // An empty host, as in http:/, still counts as a successful split. Request is the one that
        // fails for an address without a host.
        ASSERT_TRUE(client->SplitUrl(c.url, parts)) << c.url;
        EXPECT_EQ(parts.scheme, c.scheme) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.path, c.path) << c.url;
    }
}

TEST_F(HttpClientTest, MultipartPostSendsTheExactBytesAndReadsBodyAndHeadersBack)
{
    const std::string page = "<BODY>\r\nupdateronline\n1,Ann,500,2026-01-01\n";
    LoopbackHttpServer server(LoopbackHttpServer::Reply("200 OK", page, {"X-Score: yes"}));
    // The last argument tells a plain value (0) from the path of a file to send (1).
    m_client->AddField("gameID", "1", 0);
    m_client->AddField("OperationID", "1", 0);

    ASSERT_TRUE(m_client->Request(server.Url("/hiscoreupdater.php").c_str(), 3, "Agent Text/1.0"));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The closing delimiter ends in a lone carriage return, and that byte counts in the length.
    const std::string expectedBody =
        kBoundaryLine + "\r\n" + "Content-Disposition: form-data; name=\"gameID\"\r\n\r\n1\r\n" +
        kBoundaryLine + "\r\n" + "Content-Disposition: form-data; name=\"OperationID\"\r\n\r\n1\r\n" +
        kBoundaryLine + "--\r";
    // Ties the text built here to the number looked for in the header below: 88 bytes for the
    // gameID part, 93 for OperationID and 37 for the closing delimiter.
    ASSERT_EQ(expectedBody.size(), 218u);
    const std::string head = Head(requests[0]);
    EXPECT_EQ(head.substr(0, head.find("\r\n")), "POST /hiscoreupdater.php HTTP/1.0");
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos);
    EXPECT_NE(head.find("\r\nUser-Agent: Agent Text/1.0\r\n"), std::string::npos);
    EXPECT_NE(head.find("\r\nAccept: */*\r\n"), std::string::npos);
    EXPECT_NE(
        head.find("\r\nContent-Type: multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY\r\n"),
        std::string::npos);
    EXPECT_EQ(Count(head, "Content-Length:"), 1u);
    EXPECT_NE(head.find("\r\nContent-Length: 218\r\n"), std::string::npos);
    // With an Expect header the client could hold the body back until the server gave an interim
    // answer.
    EXPECT_EQ(Count(head, "Expect:"), 0u);
    EXPECT_EQ(Body(requests[0]), expectedBody);

    EXPECT_EQ(std::string(m_client->GetResponse()), page);
    EXPECT_EQ(std::string(m_client->GetHeaders()), "HTTP/1.0 200 OK\r\nX-Score: yes\r\nContent-Length: " +
                                                       std::to_string(page.size()) + "\r\n\r\n");

    // Requests keep the fields: the same two go out again.
    ASSERT_TRUE(m_client->Request(server.Url("/hiscoreupdater.php").c_str(), 3, "Agent Text/1.0"));
    EXPECT_EQ(Body(server.Requests().at(1)), expectedBody);
}

TEST_F(HttpClientTest, MultipartPostWithNoFieldsIsOnlyTheClosingDelimiter)
{
    LoopbackHttpServer server(LoopbackHttpServer::Reply("200 OK", "ok"));
    m_client->AddField("cleared", "away", 0);
    // The field added just before must leave no trace. What remains is the delimiter of 34
    // characters, two dashes and a carriage return, 37 bytes in all.
    m_client->ClearFields();
    ASSERT_TRUE(m_client->Request(server.Url("/s").c_str(), 3, "a"));
    const std::string request = server.Requests().at(0);
    EXPECT_EQ(Body(request), kBoundaryLine + "--\r");
    EXPECT_NE(Head(request).find("\r\nContent-Length: 37\r\n"), std::string::npos);
}

TEST_F(HttpClientTest, MultipartFileFieldsCarryTheFileOrNothingWhenItCannotBeOpened)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("blob.tarnixunknownext");
    std::string bytes;
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero and both line end
    // characters among them. A file read as text or copied as a C string would come out different.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i * 7);
    testsupport::TempDir::WriteAll(path, bytes);
    const std::string missing = dir.File("missing.tarnixunknownext");
    m_client->AddField("upload", path.c_str(), 1);
    m_client->AddField("gone", missing.c_str(), 1);
    m_client->AddField("after", "v", 0);

    // Needs no server, as the body is built without sending it. The boundary is passed with its
    // own two dashes. A file that cannot be opened keeps its part and headers with nothing inside,
    // and the field after it still follows.
    const std::string body = m_client->BuildMultipartBody("--MULTI-PARTS-FORM-DATA-BOUNDARY");
    EXPECT_EQ(body, kBoundaryLine + "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"" +
                        path + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n" +
                        kBoundaryLine + "\r\nContent-Disposition: form-data; name=\"gone\"; filename=\"" +
                        missing + "\"\r\nContent-Type: application/octet-stream\r\n\r\n\r\n" + kBoundaryLine +
                        "\r\nContent-Disposition: form-data; name=\"after\"\r\n\r\nv\r\n" + kBoundaryLine +
                        "--\r");
}

TEST_F(HttpClientTest, UrlEncodedPostAndGetSendWhatTheyShould)
{
    LoopbackHttpServer server(LoopbackHttpServer::Reply("200 OK", "fine"));
    m_client->AddField("a", "1", 0);
    m_client->AddField("b", "x y", 0);
    ASSERT_TRUE(m_client->Request(server.Url("/form").c_str(), 2, "a"));
    ASSERT_TRUE(m_client->Request(server.Url("/x/y").c_str(), 1, "a"));
    // Has neither scheme nor path: http is assumed, and the request line gets a single slash.
    ASSERT_TRUE(m_client->Request(("127.0.0.1:" + std::to_string(server.Port())).c_str(), 0, "a"));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "POST /form HTTP/1.0");
    EXPECT_NE(Head(requests[0]).find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    EXPECT_NE(Head(requests[0]).find("\r\nContent-Length: 9\r\n"), std::string::npos);
    EXPECT_EQ(Body(requests[0]), "a=1&b=x y");
    // The client still holds the fields a and b here, but a GET sends neither a body nor a length.
    for (size_t i : {1u, 2u})
    {
        EXPECT_EQ(Head(requests[i]).find("Content-Length"), std::string::npos);
        EXPECT_NE(Head(requests[i]).find("\r\nAccept: */*\r\n"), std::string::npos);
        EXPECT_EQ(Body(requests[i]), "");
    }
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /x/y HTTP/1.0");
    EXPECT_EQ(requests[2].substr(0, requests[2].find("\r\n")), "GET / HTTP/1.0");
}

TEST_F(HttpClientTest, RepliesAreTakenAsTheyCome)
{
    const std::string big(150000, 'z');
    struct Case
    {
        const char* what;
        std::string reply;
        // Whether a body arrived decides this, not the status: a 404 with a page succeeds, while a
        // 200 without a body fails. A body the client itself cuts at 99999 bytes succeeds, one
        // broken off by the server does not.
        bool succeeds;
        std::string body;
    };
    const Case cases[] = {
        {"larger than the buffer: cut", LoopbackHttpServer::Reply("200 OK", big), true, big.substr(0, 99999)},
        {"headers and no body", LoopbackHttpServer::Reply("200 OK", ""), false, ""},
        {"error page", LoopbackHttpServer::Reply("404 Not Found", "no such page"), true, "no such page"},
        {"redirect: not followed", LoopbackHttpServer::Reply("302 Found", "moved", {"Location: /elsewhere"}),
         true, "moved"},
        {"body broken off by an early close", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npartial", false,
         ""},
        {"headers broken off", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n", false, ""},
        {"no length, ends at close", "HTTP/1.0 200 OK\r\n\r\nuntil close", true, "until close"},
        {"bare line feeds", "HTTP/1.0 200 OK\nContent-Length: 2\n\nlf", true, "lf"},
        {"not HTTP", "hello there\r\n", false, ""},
    };
    for (const Case& c : cases)
    {
        // A new server and client for each case, so nothing from one reply can pass for the next.
        LoopbackHttpServer server(c.reply);
        auto client = MakeClient();
        EXPECT_EQ(client->Request(server.Url("/r").c_str(), 3, "a"), c.succeeds) << c.what;
        if (c.succeeds)
        {
            EXPECT_EQ(std::string(client->GetResponse()), c.body) << c.what;
            EXPECT_EQ(std::string(client->GetHeaders()).substr(0, 9), "HTTP/1.0 ") << c.what;
        }
        // One request in each case shows that the redirect is not followed and that a failure is
        // not tried again.
        EXPECT_EQ(server.Requests().size(), 1u) << c.what;
    }
}

TEST_F(HttpClientTest, ABodyKeepsItsZeroBytesAndItsLength)
{
    // The length is given because the constructor would otherwise stop at the first zero byte and
    // keep only the a.
    const std::string body("a\0b\0", 4);
    // Covers both ways to know where a body ends: a length header, and the close of the
    // connection.
    for (const std::string& reply :
         {LoopbackHttpServer::Reply("200 OK", body), "HTTP/1.0 200 OK\r\n\r\n" + body})
    {
        LoopbackHttpServer server(reply);
        ASSERT_TRUE(m_client->Request(server.Url("/").c_str(), 1, "a")) << reply;
        ASSERT_EQ(m_client->GetResponseSize(), body.size()) << reply;
        // The size has to be passed along, as a string made from the pointer alone would end at
        // the first zero byte.
        EXPECT_EQ(std::string(m_client->GetResponse(), m_client->GetResponseSize()), body) << reply;
    }
    // A failed request leaves no size behind.
    LoopbackHttpServer broken("HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nab");
    EXPECT_FALSE(m_client->Request(broken.Url("/").c_str(), 1, "a"));
    EXPECT_EQ(m_client->GetResponseSize(), 0u);
}

TEST_F(HttpClientTest, AReplyCutOffByTheTimeLimitIsAFailure)
{
    // The headers and part of the body come, then nothing more.
    LoopbackHttpServer server("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npartial",
                              LoopbackHttpServer::AfterReply::HoldOpen);
    // The second value limits the request as a whole, here to 300 ms.
    m_client->SetTimeouts(platform::HttpTimeouts{2000, 300});
    EXPECT_FALSE(m_client->Request(server.Url("/").c_str(), 1, "a"));
    EXPECT_EQ(m_client->GetLastError(), 28u); // timed out
    // The seven bytes that did come are not offered as a short body.
    EXPECT_EQ(m_client->GetResponseSize(), 0u);
}

TEST_F(HttpClientTest, HeadersAreReadBackWithCrLfLineEnds)
{
    // The server ends its lines with a bare line feed, the last blank line included. The client
    // stores the headers in one form, so code that splits them at CR LF works for either kind of
    // server.
    LoopbackHttpServer server("HTTP/1.0 200 OK\nServer: test\nContent-Length: 2\n\nlf");
    ASSERT_TRUE(m_client->Request(server.Url("/").c_str(), 1, "a"));
    EXPECT_EQ(std::string(m_client->GetHeaders()),
              "HTTP/1.0 200 OK\r\nServer: test\r\nContent-Length: 2\r\n\r\n");
}

TEST_F(HttpClientTest, ASilentServerEndsTheRequestAtTheTimeLimit)
{
    // The handler returns no reply, so the request can end only through the client's own limit.
    LoopbackHttpServer server([](const std::string&) { return std::optional<std::string>(); });
    m_client->SetTimeouts(platform::HttpTimeouts{2000, 300});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_client->Request(server.Url("/").c_str(), 3, "a"));
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the request waited and did not fail at once; it lies a little
    // under 300 ms to allow for timer slack. The upper one is wide so that a busy machine still
    // passes.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_EQ(m_client->GetLastError(), 28u); // timed out
}

TEST_F(HttpClientTest, TheCancelFlagEndsARequestUnderWayAndRefusesTheNext)
{
    LoopbackHttpServer server([](const std::string&) { return std::optional<std::string>(); });
    // With 60 seconds for the whole request, an end within 10 seconds cannot come from the time
    // limit.
    m_client->SetTimeouts(platform::HttpTimeouts{2000, 60000});
    // Atomic because one thread sets it while Request is running on another. The client is given
    // its address, so the flag must live as long as requests are made with it.
    std::atomic<bool> cancel{false};
    m_client->SetCancelFlag(&cancel);
    // Request blocks this thread, so a second one has to raise the flag. The 200 ms give the
    // request time to get under way first.
    std::thread raiser(
        [&cancel]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            cancel = true;
        });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_client->Request(server.Url("/").c_str(), 3, "a"));
    const auto took = std::chrono::steady_clock::now() - start;
    // A std::thread that is destroyed while still joinable ends the program, so the join comes
    // before the checks that follow.
    raiser.join();
    EXPECT_LT(took, std::chrono::seconds(10)); // far below the total limit
    EXPECT_EQ(m_client->GetLastError(), platform::kHttpErrorCancelled);

    LoopbackHttpServer answering(LoopbackHttpServer::Reply("200 OK", "page"));
    // The flag is still up, so the request is refused before it reaches the server, which has
    // collected nothing.
    EXPECT_FALSE(m_client->Request(answering.Url("/").c_str(), 3, "a"));
    EXPECT_EQ(m_client->GetLastError(), platform::kHttpErrorCancelled);
    EXPECT_TRUE(answering.Requests().empty());
    // The client does not lower the flag by itself. Once the caller has done so, the same client
    // works again.
    cancel = false;
    EXPECT_TRUE(m_client->Request(answering.Url("/").c_str(), 3, "a"));
}

TEST_F(HttpClientTest, ARefusedConnectionFails)
{
    const int port = LoopbackHttpServer::UnusedPort();
    EXPECT_FALSE(m_client->Request(("http://127.0.0.1:" + std::to_string(port) + "/").c_str(), 3, "a"));
    EXPECT_EQ(m_client->GetLastError(), 7u); // could not connect
    // 70000 is above the highest port, 65535, and the address on the next line has no host; both
    // must end in a plain failure.
    EXPECT_FALSE(m_client->Request("http://127.0.0.1:70000/", 3, "a"));
    EXPECT_FALSE(m_client->Request("http://", 3, "a"));
    // Closing again does nothing.
    m_client->Close();
    m_client->Close();
}

TEST_F(HttpClientTest, TheConfiguredProxyCarriesTheRequest)
{
    // This server plays the proxy. Names under .invalid are reserved and do not resolve, so the
    // reply can only have come through it.
    LoopbackHttpServer proxy(LoopbackHttpServer::Reply("200 OK", "via proxy"));
    // Sets the variable that the fixture's m_httpProxy also handles. As a local it is destroyed
    // before that member, so the two are undone in reverse order.
    testsupport::ScopedEnv useProxy("http_proxy", proxy.Url("").c_str());
    ASSERT_TRUE(m_client->Request("http://scores.invalid/hiscoreupdater.php", 3, "a"));
    EXPECT_EQ(std::string(m_client->GetResponse()), "via proxy");
    // A proxy is given the full address in the request line, where a server reached directly gets
    // only the path.
    const std::string request = proxy.Requests().at(0);
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "POST http://scores.invalid/hiscoreupdater.php HTTP/1.0");
}

TEST(HttpClientContentType, UnknownExtensionsAreOctetStream)
{
    EXPECT_STREQ(CHttpClient::GetContentType("file.tarnixunknownext"), "application/octet-stream");
    EXPECT_STREQ(CHttpClient::GetContentType("noextension"), "application/octet-stream");
    // The last dot here is followed by a slash and more path, which must not be taken for an
    // extension.
    EXPECT_STREQ(CHttpClient::GetContentType("../../etc/passwd"), "application/octet-stream");
    // Known extensions come from the system's table where the machine has one.
    const std::string text = platform::LookUpMimeType("txt");
    // An empty answer means that this machine has no entry for txt, so there is nothing to compare
    // with.
    if (!text.empty())
    {
        // Only the part after the last dot counts, and its case does not: TXT gives the type
        // looked up for txt.
        EXPECT_EQ(CHttpClient::GetContentType("notes.backup.TXT"), text);
    }
}
