/*
 * Makes test pictures, encodes them as JPEG and decodes them with libjpeg, as a reference to
 * compare another decoder with. MakePicture yields RGB bytes, EncodeJpeg arranges them for the
 * wanted component count and Compress writes the stream; ReferenceDecoder turns a stream back into
 * BGR rows. Fatal libjpeg errors come back by longjmp to a setjmp in the running call, which then
 * returns false. Each call that enters libjpeg's coding steps must therefore set its own jump
 * target first.
 */
#include "tests/support/JpegOracle.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <jpeglib.h>

namespace testsupport
{
namespace
{
// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the call.
struct ErrorManager
{
    // Must stay the first member: ErrorExit casts libjpeg's pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Drops the text of errors and warnings. Warnings do not stop a call, so a damaged stream that
// libjpeg can work past still decodes.
void SilentMessage(j_common_ptr) {}

void InstallErrorManager(ErrorManager& errors)
{
    // Fills in all the default handlers, so the two replacements have to come after it.
    jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.output_message = SilentMessage;
}

// The fraction is cut off, not rounded: 128.9 becomes 128.
uint8_t Clamp(double value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

// Compression with every object that outlives a longjmp made before setjmp.
bool Compress(const uint8_t* input, int inputComponents, J_COLOR_SPACE inputSpace, int width, int height,
              const JpegEncodeOptions& options, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = &errors.base;
    // Installed before jpeg_create_compress, which can already report an error through it.
    InstallErrorManager(errors);
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = inputComponents;
    info.in_color_space = inputSpace;
    // Chooses its defaults from in_color_space, so that is set before, and the settings below,
    // which it would overwrite, come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.components == 3)
    {
        // A factor given outright wins over the subsampled flag. With both factors 0, subsampled
        // gives 2 x 2 luma blocks per chroma sample (4:2:0) and otherwise 1 x 1 (4:4:4); factors
        // of 2 and 1 give 4:2:2.
        const int h = options.lumaHorizontal != 0 ? options.lumaHorizontal : (options.subsampled ? 2 : 1);
        const int v = options.lumaVertical != 0 ? options.lumaVertical : (options.subsampled ? 2 : 1);
        info.comp_info[0].h_samp_factor = h;
        info.comp_info[0].v_samp_factor = v;
        for (int c = 1; c < 3; ++c)
        {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    }
    info.restart_interval = static_cast<unsigned int>(options.restartInterval);
    info.optimize_coding = options.optimizeHuffman ? TRUE : FALSE;
    info.arith_code = options.arithmetic ? TRUE : FALSE;
    if (options.progressive)
        jpeg_simple_progression(&info);

    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(inputComponents);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the next
    // input row.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(input + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
} // namespace

// Draws all its randomness from one generator seeded by the caller, so the same arguments repeat
// the same picture with the same standard library. The order of the draws is part of the result:
// adding or moving one changes the pictures that existing seeds give.
std::vector<uint8_t> MakePicture(PictureKind kind, int width, int height, uint32_t seed)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::mt19937 random(seed);
    auto uniform = [&random](double low, double high)
    { return std::uniform_real_distribution<double>(low, high)(random); };

    switch (kind)
    {
    case PictureKind::Smooth:
    {
        double frequency[3][2];
        double phase[3];
        for (int c = 0; c < 3; ++c)
        {
            // Each channel gets its own waves, so the colours vary independently. The sum stays
            // within 128 - 120 = 8 and 128 + 120 = 248, so clamping does not flatten the peaks.
            frequency[c][0] = uniform(0.005, 0.08);
            frequency[c][1] = uniform(0.005, 0.08);
            phase[c] = uniform(0.0, 6.28);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                        Clamp(128.0 +
                              90.0 * std::sin(x * frequency[c][0] + phase[c]) *
                                  std::cos(y * frequency[c][1] - phase[c]) +
                              30.0 * std::sin((x + y) * 0.01));
        break;
    }
    case PictureKind::HardEdged:
    {
        auto colour = [&random]() { return std::uniform_int_distribution<int>(0, 255)(random); };
        const int background[3] = {colour(), colour(), colour()};
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<uint8_t>(background[i % 3]);
        // Points outside the picture are dropped here, so the shapes below may run over its edges
        // without checks of their own.
        auto plot = [&](int x, int y, const int* c)
        {
            if (x < 0 || y < 0 || x >= width || y >= height)
                return;
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<uint8_t>(c[0]);
            p[1] = static_cast<uint8_t>(c[1]);
            p[2] = static_cast<uint8_t>(c[2]);
        };
        // The number of shapes grows with the area: 200 x 100 pixels give 4 + 20000 / 4000 = 9.
        const int shapes = 4 + (width * height) / 4000;
        for (int s = 0; s < shapes; ++s)
        {
            const int c[3] = {colour(), colour(), colour()};
            const int kindOfShape = colour() % 3;
            const int cx = static_cast<int>(uniform(0, width));
            const int cy = static_cast<int>(uniform(0, height));
            const int size = 1 + static_cast<int>(uniform(0, std::max(width, height) / 3.0));
            if (kindOfShape == 0)
            {
                for (int y = cy; y < cy + size; ++y)
                    for (int x = cx; x < cx + size * 2; ++x)
                        plot(x, y, c);
            }
            else if (kindOfShape == 1)
            {
                for (int y = cy - size; y <= cy + size; ++y)
                    for (int x = cx - size; x <= cx + size; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= size * size)
                            plot(x, y, c);
            }
            else
            {
                // A line two pixels wide, walked in size * 3 unit steps from its starting point.
                const double angle = uniform(0, 6.28);
                for (int t = 0; t < size * 3; ++t)
                    for (int w = 0; w < 2; ++w)
                        plot(cx + static_cast<int>(t * std::cos(angle)) + w,
                             cy + static_cast<int>(t * std::sin(angle)), c);
            }
        }
        break;
    }
    case PictureKind::Noise:
        for (auto& byte : rgb)
            byte = static_cast<uint8_t>(random() & 255);
        break;
    case PictureKind::Flat:
        // The low byte of the seed fills all three channels, so the picture is grey: seed 300
        // gives 44.
        std::fill(rgb.begin(), rgb.end(), static_cast<uint8_t>(seed & 255));
        break;
    }
    return rgb;
}

// Returns an empty vector when libjpeg refuses the picture or the options.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height,
                                const JpegEncodeOptions& options)
{
    std::vector<uint8_t> input;
    int inputComponents = 3;
    J_COLOR_SPACE inputSpace = JCS_RGB;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (options.components == 1)
    {
        inputComponents = 1;
        inputSpace = JCS_GRAYSCALE;
        input.resize(pixels);
        // The red channel serves as grey as it stands, with no weighting of the three colours.
        for (size_t i = 0; i < pixels; ++i)
            input[i] = rgb[i * 3];
    }
    else if (options.components == 4)
    {
        inputComponents = 4;
        inputSpace = JCS_CMYK;
        input.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i)
        {
            // The RGB bytes stand in as C, M and Y without conversion, and K is a ramp that starts
            // again every 256 pixels.
            std::memcpy(&input[i * 4], &rgb[i * 3], 3);
            input[i * 4 + 3] = static_cast<uint8_t>(i & 255);
        }
    }
    else
    {
        input = rgb;
    }

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok =
        Compress(input.data(), inputComponents, inputSpace, width, height, options, &buffer, &size);
    std::vector<uint8_t> result;
    if (ok && buffer != nullptr)
        result.assign(buffer, buffer + size);
    // libjpeg allocated this buffer with malloc and leaves it to the caller; freeing null is
    // harmless.
    std::free(buffer);
    return result;
}

struct ReferenceDecoder::State
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    // Kept here and not in Decode, so that a longjmp out of Decode does not skip the destructor of
    // a local vector. It also saves allocating the row pointers anew for each picture.
    std::vector<JSAMPROW> rows;
};

ReferenceDecoder::ReferenceDecoder() : m_state(std::make_unique<State>())
{
    m_state->info.err = &m_state->errors.base;
    InstallErrorManager(m_state->errors);
    jpeg_create_decompress(&m_state->info);
}

ReferenceDecoder::~ReferenceDecoder()
{
    jpeg_destroy_decompress(&m_state->info);
}

bool ReferenceDecoder::ReadSize(const uint8_t* data, size_t size, int& width, int& height)
{
    jpeg_decompress_struct& info = m_state->info;
    // Set anew in each call, because a jump target is dead once the function that set it has
    // returned.
    if (setjmp(m_state->errors.jump))
    {
        jpeg_abort_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    // The header alone was wanted. Aborting resets the object but keeps it usable, so Decode can
    // start over on the same data.
    jpeg_abort_decompress(&info);
    return true;
}

bool ReferenceDecoder::Decode(const uint8_t* data, size_t size, uint8_t* pixels, size_t stride, bool bottomUp)
{
    jpeg_decompress_struct& info = m_state->info;
    std::vector<JSAMPROW>& rows = m_state->rows;
    if (setjmp(m_state->errors.jump))
    {
        jpeg_abort_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets defaults for these fields and jpeg_start_decompress acts on them, so
    // they belong between the two. They select the fast integer transform, chroma upsampling by
    // plain repetition and blue-green-red byte order.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const JDIMENSION height = info.output_height;
    if (rows.size() < height)
        rows.resize(height);
    // Bottom-up output changes just the row pointers: with a height of 4, decoded row 0 goes to
    // memory row 3. The caller's buffer must hold height * stride bytes, which is not checked
    // here.
    for (JDIMENSION y = 0; y < height; ++y)
        rows[y] = pixels + (bottomUp ? height - 1 - y : y) * stride;
    // One call may deliver fewer rows than asked for, so go on from output_scanline until all have
    // arrived.
    while (info.output_scanline < height)
        jpeg_read_scanlines(&info, rows.data() + info.output_scanline, height - info.output_scanline);
    jpeg_finish_decompress(&info);
    return true;
}

std::vector<uint8_t> ReferenceDecode(const uint8_t* data, size_t size, int& width, int& height)
{
    ReferenceDecoder decoder;
    std::vector<uint8_t> pixels;
    if (!decoder.ReadSize(data, size, width, height))
        return pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // A failed decode may have written some rows already, so the partial picture is dropped and
    // failure shows as an empty result.
    if (!decoder.Decode(data, size, pixels.data(), static_cast<size_t>(width) * 3, false))
        pixels.clear();
    return pixels;
}
} // namespace testsupport
