#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport
{
// A small HTTP server on 127.0.0.1 (a port of its own) for tests: it takes one
// connection at a time, reads the request (headers up to the empty line, then as many
// body bytes as its Content-Length says), records the raw bytes, and sends whatever the
// reply function returns for them, then closes. A reply function returning nothing makes
// the server keep the connection open without ever answering, until the server goes.
class LoopbackHttpServer
{
public:
    using ReplyFunction = std::function<std::optional<std::string>(const std::string& request)>;

    // What the server does once its reply is sent: close the connection, or keep it open
    // without sending more (a reply that stops short and stays stuck), until it goes.
    enum class AfterReply
    {
        Close,
        HoldOpen
    };

    explicit LoopbackHttpServer(ReplyFunction reply, AfterReply after = AfterReply::Close);
    // A server that always answers with these bytes.
    explicit LoopbackHttpServer(const std::string& reply, AfterReply after = AfterReply::Close);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;
    // The raw requests received so far, in order.
    std::vector<std::string> Requests() const;

    // A port on 127.0.0.1 where nothing listens (taken and given back at once).
    static int UnusedPort();

    // A whole reply: status line, the given header lines (each ended here with CR LF),
    // a Content-Length for the body, the empty line and the body.
    static std::string Reply(const std::string& status, const std::string& body,
                             const std::vector<std::string>& headers = {});

private:
    void Run();
    void Serve(int connection);

    ReplyFunction m_reply;
    AfterReply m_after;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
} // namespace testsupport
