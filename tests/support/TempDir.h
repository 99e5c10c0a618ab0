#pragma once

#include <string>

namespace testsupport
{
// A fresh folder under the system's temporary folder, removed with its contents when
// the object goes. Path() has no trailing slash.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    // Whole-file helpers for fixtures.
    static std::string ReadAll(const std::string& path);
    static void WriteAll(const std::string& path, const std::string& bytes);

private:
    std::string m_path;
};
} // namespace testsupport
