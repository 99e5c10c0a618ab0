/*
 * Writes a byte vector to disk, replacing any existing contents.
 */
#include "tools/WholeFile.h"

#include <cstdio>

namespace tools
{
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write.
    return (std::fclose(f) == 0) && written;
}
} // namespace tools
