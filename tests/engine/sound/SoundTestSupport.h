#pragma once

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/sound/AudioLibrary.h"
#include "tests/support/TempDir.h"
#include "tools/AudioPackWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace soundtest
{
// The log of the test, on a file of its own, read back by Text().
class CapturedLog
{
public:
    CapturedLog() : m_path(m_dir.File("GameLog.txt")), m_log(std::make_unique<CGameLog>(m_path.c_str())) {}
    std::string Text() const { return testsupport::TempDir::ReadAll(m_path); }

private:
    testsupport::TempDir m_dir;
    std::string m_path;
    std::unique_ptr<CGameLog> m_log;
};

// An audio pack written by the tool into a temporary folder.
class PackFile
{
public:
    tools::AudioPackWriter writer;

    std::string Write()
    {
        const std::string path = m_dir.File("pack.mvk");
        EXPECT_TRUE(writer.Write(path));
        return path;
    }
    std::string WriteBytes(const std::vector<uint8_t>& bytes)
    {
        const std::string path = m_dir.File("raw.mvk");
        testsupport::TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

private:
    testsupport::TempDir m_dir;
};

inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs what and returns the fatal error it raised ("" when none, file:line:text otherwise).
inline std::string FatalOf(const std::function<void()>& what)
{
    try
    {
        what();
    }
    catch (const QTRGameException& e)
    {
        return e.GetFile() + ":" + std::to_string(e.GetLine()) + ":" + e.GetDescription();
    }
    return "";
}
} // namespace soundtest
