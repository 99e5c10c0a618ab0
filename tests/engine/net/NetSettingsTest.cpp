/*
 * Checks that CNetSettings::FromEnvironment takes valid environment values and falls back to its
 * defaults for the rest. The inner block ends the first four overrides before the second set is
 * made.
 */
#include "engine/net/NetSettings.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

using testsupport::ScopedEnv;

TEST(NetSettings, DefaultsAndTheEnvironment)
{
    {
        ScopedEnv server("TARNIX_SCORE_SERVER", nullptr);
        ScopedEnv agent("TARNIX_SCORE_AGENT", nullptr);
        // Both timeouts are refused whole: "12x" does not count as 12, and the negative number
        // does not wrap to a huge unsigned one.
        ScopedEnv connect("TARNIX_HTTP_CONNECT_TIMEOUT_MS", "-5");
        ScopedEnv total("TARNIX_HTTP_TIMEOUT_MS", "12x");
        const CNetSettings settings = CNetSettings::FromEnvironment();
        EXPECT_EQ(settings.ScoreUrl(),
                  std::string(CNetSettings::kDefaultScoreServer) + "/hiscoreupdater.php");
        EXPECT_EQ(settings.agent, CNetSettings::kDefaultAgent);
        EXPECT_EQ(settings.timeouts.connectMs, 30000u);
        EXPECT_EQ(settings.timeouts.totalMs, 120000u);
    }
    // This server ends in a slash, yet ScoreUrl must not double it before the script name.
    ScopedEnv server("TARNIX_SCORE_SERVER", "http://scores.example:81/");
    ScopedEnv agent("TARNIX_SCORE_AGENT", "Other Agent");
    ScopedEnv connect("TARNIX_HTTP_CONNECT_TIMEOUT_MS", "500");
    ScopedEnv total("TARNIX_HTTP_TIMEOUT_MS", "2500");
    const CNetSettings settings = CNetSettings::FromEnvironment();
    EXPECT_EQ(settings.ScoreUrl(), "http://scores.example:81/hiscoreupdater.php");
    EXPECT_EQ(settings.agent, "Other Agent");
    EXPECT_EQ(settings.timeouts.connectMs, 500u);
    EXPECT_EQ(settings.timeouts.totalMs, 2500u);
}
