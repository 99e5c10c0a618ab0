/*
 * Puts fuzz bytes on disk under a per-process name and removes the file with the object.
 */
#include "tests/support/FuzzInputFile.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace testsupport
{
FuzzInputFile::FuzzInputFile(const char* name, const uint8_t* data, size_t size)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    m_path = ((error ? std::filesystem::path("/tmp") : folder) /
              ("tarnix_" + std::to_string(static_cast<long>(getpid())) + "_" + name))
                 .string();
    FILE* file = std::fopen(m_path.c_str(), "wb");
    if (file == nullptr)
        return;
    // Empty input makes a valid empty file. The result of fclose counts too, since buffered bytes
    // may fail to reach the disk until then.
    const bool whole = size == 0 || std::fwrite(data, 1, size, file) == size;
    m_written = std::fclose(file) == 0 && whole;
}

FuzzInputFile::~FuzzInputFile()
{
    std::remove(m_path.c_str());
}
} // namespace testsupport
