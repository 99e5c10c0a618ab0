#pragma once

// What the whole-game benchmarks share: a working folder of their own with a copy of
// the build's data set, and the process's memory as /proc reports it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace bench
{
// A field of /proc/self/status (such as "VmRSS:" or "VmHWM:") in megabytes; 0 when it
// cannot be read.
inline double StatusMegabytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0.0;
    const size_t length = std::strlen(field);
    char line[256];
    double kilobytes = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, field, length) == 0)
            kilobytes = std::atof(line + length);
    std::fclose(status);
    return kilobytes / 1024.0;
}

// A temporary working folder made current, holding copies of files (paths relative to
// the build's run folder, TARNIX_RUN_DIR) at the same places, and a per-user folder of
// its own, so that the game reads its data as it does in a real run and never touches
// the user's settings. Removed, with the current folder back at "/", at its end.
class BenchFolder
{
public:
    // pattern: mkdtemp's template ("/tmp/name-XXXXXX").
    BenchFolder(const char* pattern, std::initializer_list<const char*> files)
    {
        namespace fs = std::filesystem;
        std::string name = pattern;
        if (mkdtemp(name.data()) == nullptr)
            return;
        m_path = name;
        for (const char* file : files)
        {
            fs::create_directories((m_path / file).parent_path());
            fs::copy_file(fs::path(TARNIX_RUN_DIR) / file, m_path / file);
        }
        setenv("XDG_DATA_HOME", (m_path / "user").c_str(), 1);
        fs::current_path(m_path);
    }
    ~BenchFolder()
    {
        std::error_code error;
        std::filesystem::current_path("/", error);
        std::filesystem::remove_all(m_path, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    bool Ready() const { return !m_path.empty(); }

private:
    std::filesystem::path m_path;
};
} // namespace bench
