/*
 * Lays the environment's values over the built-in defaults of the score exchange and builds the
 * script's URL from the resulting server address.
 */
#include "engine/net/NetSettings.h"

#include <cerrno>
#include <cstdlib>

namespace
{
void ReadMilliseconds(const char* name, uint32_t& value)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return;
    char* end = nullptr;
    errno = 0;
    const unsigned long ms = std::strtoul(text, &end, 10);
    // strtoul accepts a minus sign and wraps the value, hence the separate test; the 24-hour cap,
    // 86,400,000, fits in 32 bits.
    if (errno == 0 && *end == '\0' && text[0] != '-' && ms > 0 && ms <= 24ul * 3600 * 1000)
        value = static_cast<uint32_t>(ms);
}
} // namespace

CNetSettings CNetSettings::FromEnvironment()
{
    CNetSettings settings;
    if (const char* server = std::getenv("TARNIX_SCORE_SERVER"); server != nullptr && *server != '\0')
        settings.scoreServer = server;
    if (const char* agent = std::getenv("TARNIX_SCORE_AGENT"); agent != nullptr && *agent != '\0')
        settings.agent = agent;
    ReadMilliseconds("TARNIX_HTTP_CONNECT_TIMEOUT_MS", settings.timeouts.connectMs);
    ReadMilliseconds("TARNIX_HTTP_TIMEOUT_MS", settings.timeouts.totalMs);
    return settings;
}

std::string CNetSettings::ScoreUrl() const
{
    std::string url = scoreServer;
    // "host:8080//" becomes "host:8080", since kScoreScript brings its own slash.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url + kScoreScript;
}
