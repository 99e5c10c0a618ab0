// Fuzz target for the JPEG decoder: header reader and scan decoder over arbitrary bytes.
#include "engine/graphics/JpegDecoder.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that the address sanitizer sees any read past the end.
    std::unique_ptr<uint8_t[]> input(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0)
        std::memcpy(input.get(), data, size);

    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    if (!decoder.ReadHeader(input.get(), size, width, height, headerLength))
        return 0;
    // A few header bytes can ask for any size up to the decoder's limit; larger pictures run the same code
    // and would only slow the search down.
    const size_t bytes = decoder.BitmapSize();
    if (bytes > (1u << 20))
        return 0;
    std::unique_ptr<uint8_t[]> bitmap(new uint8_t[bytes]);
    decoder.Decode(input.get() + headerLength, bitmap.get(), bytes);

    // The portable code must give the same bytes as the vector code, whatever the stream holds.
    std::unique_ptr<uint8_t[]> scalar(new uint8_t[bytes]);
    decoder.UseScalarCode();
    decoder.Decode(input.get() + headerLength, scalar.get(), bytes);
    if (std::memcmp(bitmap.get(), scalar.get(), bytes) != 0)
        __builtin_trap();
    return 0;
}
