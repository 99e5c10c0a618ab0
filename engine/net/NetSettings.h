#pragma once

#include "platform/http/HttpSession.h"

#include <string>

// Where the online score exchange goes and how long it may take. The defaults are built
// in; the environment may replace each (TARNIX_SCORE_SERVER, TARNIX_SCORE_AGENT,
// TARNIX_HTTP_CONNECT_TIMEOUT_MS, TARNIX_HTTP_TIMEOUT_MS), so a test or a local server
// needs no new build.
struct CNetSettings
{
    static constexpr const char* kDefaultScoreServer = "http://127.0.0.1:8080";
    static constexpr const char* kDefaultAgent = "ZKorvath Demo";
    static constexpr const char* kScoreScript = "/hiscoreupdater.php";

    // The server's address: scheme, host and optional port, no trailing script path.
    std::string scoreServer = kDefaultScoreServer;
    // The user agent text every score request carries.
    std::string agent = kDefaultAgent;
    platform::HttpTimeouts timeouts;

    // The defaults with the environment's values in their place where set (a time limit
    // that is not a positive number of milliseconds keeps its default).
    static CNetSettings FromEnvironment();

    // The URL of the score script on the score server.
    std::string ScoreUrl() const;
};
