#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport
{
// A fuzz input handed to a reader that takes a path: the constructor writes the bytes
// whole to a file of this process's own under the system's temporary folder (the
// process id in its name, so that parallel fuzzing jobs never share one), the
// destructor removes it.
class FuzzInputFile
{
public:
    // name: the file's name without the process id, e.g. "art_pack_fuzz.mvt".
    FuzzInputFile(const char* name, const uint8_t* data, size_t size);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    // False when the file could not be written whole: the input is then not read.
    bool Written() const { return m_written; }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
    bool m_written = false;
};
} // namespace testsupport
