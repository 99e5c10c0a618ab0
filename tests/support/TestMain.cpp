// The test runner: sets the headless environment before any test runs, so that a
// test program behaves the same under CTest and when started by hand. A value that
// is already set (by a test's own CTest property or the caller) is kept.
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
void SetDefault(const char* name, const char* value)
{
    setenv(name, value, 0);
}
} // namespace

int main(int argc, char** argv)
{
    SetDefault("SDL_VIDEODRIVER", "offscreen");
    SetDefault("SDL_AUDIODRIVER", "dummy");
    SetDefault("ALSOFT_DRIVERS", "null");
    // No message box may ever wait for a click in an unattended run.
    SetDefault("TARNIX_MESSAGEBOX", "stderr");
    // Windows of tests count as the foreground window, with or without a window manager.
    SetDefault("TARNIX_ASSUME_FOREGROUND", "1");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
