/*
 * Checks the wrapper that runs a stage of the program and turns whatever it throws into a report
 * and a false result. Each stage is paired with a release step that runs only when the stage
 * failed. The tests replace both with small lambdas, capture the standard error output, and
 * compare it with the expected report.
 */
#include "frontend/app/FatalErrors.h"

#include "engine/core/GameException.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

TEST(FatalErrors, EveryErrorIsReportedAfterTheReleaseAndFailsTheStage)
{
    struct Case
    {
        const char* what;
        std::function<void()> stage;
        bool succeeds;
        const char* report; // in the message box's text; empty: none
    };
    const Case cases[] = {
        {"nothing fails", [] {}, true, ""},
        {"the game's exception", [] { throw QTRGameException("Level", 12, "Bad Level!"); }, false,
         "Exception Occured!\nFile: Level\nLine: 12\nDescription: 'Bad Level!'\n"},
        {"out of memory", [] { throw std::bad_alloc(); }, false,
         "Exception Occured!\nFile: Main\nLine: 0\nDescription: 'Out Of Memory!'\n"},
        {"another standard exception", [] { throw std::runtime_error("vector too long"); }, false,
         "Exception Occured!\nFile: Main\nLine: 0\nDescription: 'vector too long'\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string order;
        ::testing::internal::CaptureStderr();
        const bool succeeded = RunReportingFatalErrors(
            [&]
            {
                // Noted before the stage can throw, so the string shows the order even for a stage
                // that fails.
                order += "stage ";
                c.stage();
            },
            [&] { order += "release "; });
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(succeeded, c.succeeds);
        EXPECT_EQ(order, c.succeeds ? "stage " : "stage release ");
        if (c.succeeds)
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find(std::string("Game Exception: ") + c.report), std::string::npos) << err;
    }
}

TEST(FatalErrors, AFailingReleaseDoesNotHideTheFirstError)
{
    ::testing::internal::CaptureStderr();
    // Both steps throw. Neither exception may leave the call, and only the stage's error, the
    // cause, is reported.
    const bool succeeded =
        RunReportingFatalErrors([] { throw std::bad_alloc(); }, [] { throw std::runtime_error("second"); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(succeeded);
    EXPECT_NE(err.find("Out Of Memory!"), std::string::npos) << err;
    EXPECT_EQ(err.find("second"), std::string::npos) << err;
}
