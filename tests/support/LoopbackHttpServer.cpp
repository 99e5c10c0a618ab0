#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
constexpr int kPollMs = 20;
// Counts idle time only: 5000 / 20 = 250 polls without data end the read.
constexpr int kReadLimitMs = 5000;

int ListenOnLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        throw std::runtime_error("loopback listen failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// The Content-Length of a header block, 0 when it has none.
size_t ContentLength(const std::string& head)
{
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The newline ties the match to the start of a header line. Newline, name and colon are 16
    // characters, so the number is read from at + 16.
    const size_t at = lower.find("\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    return static_cast<size_t>(std::strtoul(lower.c_str() + at + 16, nullptr, 10));
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(ReplyFunction reply, AfterReply after)
    : m_reply(std::move(reply)), m_after(after)
{
    m_listen = ListenOnLoopback(m_port);
    m_thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::LoopbackHttpServer(const std::string& reply, AfterReply after)
    : LoopbackHttpServer([reply](const std::string&) { return std::optional<std::string>(reply); }, after)
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Run loops until it sees this flag, so it is set before the join; the socket closes only when
    // no thread can still poll it.
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int LoopbackHttpServer::UnusedPort()
{
    int port = 0;
    close(ListenOnLoopback(port));
    return port;
}

std::string LoopbackHttpServer::Reply(const std::string& status, const std::string& body,
                                      const std::vector<std::string>& headers)
{
    std::string reply = "HTTP/1.0 " + status + "\r\n";
    for (const std::string& header : headers)
        reply += header + "\r\n";
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return reply + body;
}

void LoopbackHttpServer::Run()
{
    while (!m_stop)
    {
        pollfd waiting{m_listen, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int connection = accept(m_listen, nullptr, nullptr);
        if (connection < 0)
            continue;
        Serve(connection);
        close(connection);
    }
}

void LoopbackHttpServer::Serve(int connection)
{
    std::string request;
    size_t wanted = std::string::npos;
    for (int waited = 0; waited < kReadLimitMs && !m_stop && request.size() < wanted;)
    {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, kPollMs) <= 0)
        {
            waited += kPollMs;
            continue;
        }
        char chunk[4096];
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        request.append(chunk, static_cast<size_t>(got));
        const size_t headEnd = request.find("\r\n\r\n");
        // Worked out once, when the empty line has arrived: a head ending at 50 with a
        // Content-Length of 10 makes wanted 50 + 4 + 10 = 64.
        if (wanted == std::string::npos && headEnd != std::string::npos)
            wanted = headEnd + 4 + ContentLength(request.substr(0, headEnd + 2));
    }
    {
        // Recorded before the reply goes out, so a client that has its answer finds its request in
        // Requests(). The lock ends before m_reply runs.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    const std::optional<std::string> reply = m_reply(request);
    if (!reply)
    {
        while (!m_stop)
            usleep(kPollMs * 1000);
        return;
    }
    for (size_t sent = 0; sent < reply->size();)
    {
        // send may take only part of the rest. MSG_NOSIGNAL turns a client that has gone into an
        // error return instead of a SIGPIPE, which would end the test program.
        const ssize_t n = send(connection, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    while (m_after == AfterReply::HoldOpen && !m_stop)
        usleep(kPollMs * 1000);
    shutdown(connection, SHUT_WR);
}
} // namespace testsupport
