// Fuzz target for the screenshot reader: any bytes as "screenshot%d.dat". A picture
// that reads has a size within bounds and one pixel per cell, scales to a thumbnail,
// and writes a file that reads back to the same pixels.
#include "engine/core/GameFile.h"
#include "frontend/persist/BmpImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBmpImage image;
    if (!image.Decode(data, size))
    {
        Check(image.m_pixels.empty() && image.m_width == 0 && image.m_height == 0);
        return 0;
    }
    Check(image.m_width >= 1 && image.m_width <= CBmpImage::kMaxSide);
    Check(image.m_height >= 1 && image.m_height <= CBmpImage::kMaxSide);
    Check(image.m_pixels.size() == static_cast<size_t>(image.m_width) * static_cast<size_t>(image.m_height));
    Check(image.Scaled(16, 12).size() == 16u * 12u);

    const std::string path = "/tmp/tarnix-fuzz-bmp-" + std::to_string(static_cast<long>(getpid())) + ".dat";
    {
        CGameFile file(path.c_str(), "wb");
        Check(image.Write(file));
    }
    CBmpImage again;
    {
        CGameFile file(path.c_str(), "rb");
        Check(again.Read(file));
    }
    Check(again.m_pixels == image.m_pixels);
    std::remove(path.c_str());
    return 0;
}
