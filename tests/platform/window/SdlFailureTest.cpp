// What the SDL backends tell when SDL refuses them: a video driver SDL does not have
// makes starting the video fail, and the line on the debugger output carries SDL's
// own reason after the backend's text.
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace
{
constexpr const char* kMissingDriver = "tarnix-missing-driver";

class SdlFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER"))
            m_savedDriver = driver;
        setenv("SDL_VIDEODRIVER", kMissingDriver, 1);
    }

    void TearDown() override
    {
        if (m_savedDriver)
            setenv("SDL_VIDEODRIVER", m_savedDriver->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> m_savedDriver;
};

TEST_F(SdlFailureTest, ARefusedVideoStartFailsAndTellsSdlsReason)
{
    const struct
    {
        const char* what;
        std::function<bool()> start; // true when the backend came up
        const char* line;
    } cases[] = {
        {"window", [] { return platform::CreateSdlWindow()->Create("refused", 64, 64); },
         "Window: SDL could not start its video: "},
        {"render system", [] { return platform::CreateSdlRenderSystem() != nullptr; },
         "Render device: SDL could not start its video: "},
    };
    for (const auto& c : cases)
    {
        ::testing::internal::CaptureStderr();
        const bool started = c.start();
        const std::string output = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started) << c.what;
        const size_t at = output.find(c.line);
        ASSERT_NE(at, std::string::npos) << c.what << ": " << output;
        // SDL names the driver it could not find; the line ends there.
        const std::string reason = output.substr(at + std::string(c.line).size());
        EXPECT_NE(reason.find(kMissingDriver), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(reason.back(), '\n') << c.what;
    }
}
} // namespace
