/*
 * Compresses one picture in memory with libjpeg, row by row. The library's fatal error callback
 * must not return, so it jumps back into EncodeJpeg, which releases the library's state and
 * reports false.
 */
#include "tools/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tools
{
namespace
{
struct ErrorTrap
{
    // Has to stay the first member: libjpeg hands OnError a pointer to the manager, which is cast
    // to the whole trap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}
} // namespace

bool EncodeJpeg(const uint32_t* argb, uint32_t width, uint32_t height, int quality, bool subsampled,
                std::vector<uint8_t>& out)
{
    out.clear();
    if (argb == nullptr || width == 0 || height == 0 || width > 65500 || height > 65500)
        return false;
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Constructed before setjmp, so that a jump back never skips its destructor.
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = OnError;
    if (setjmp(trap.jump) != 0)
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The factors count relative to each other: 2 against 1 gives one Cb and one Cr sample for 2 x
    // 2 pixels. They are set after jpeg_set_defaults, which fills in its own.
    const int luma = subsampled ? 2 : 1;
    info.comp_info[0].h_samp_factor = luma;
    info.comp_info[0].v_samp_factor = luma;
    info.comp_info[1].h_samp_factor = 1;
    info.comp_info[1].v_samp_factor = 1;
    info.comp_info[2].h_samp_factor = 1;
    info.comp_info[2].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both picks the source row and ends the
    // loop.
    while (info.next_scanline < info.image_height)
    {
        const uint32_t* source = argb + static_cast<size_t>(info.next_scanline) * width;
        for (uint32_t x = 0; x < width; ++x)
        {
            row[x * 3 + 0] = static_cast<JSAMPLE>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<JSAMPLE>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<JSAMPLE>(source[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer's address and size are final only after jpeg_finish_compress.
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not free the jpeg_mem_dest buffer; that is left to the caller.
    std::free(buffer);
    return true;
}
} // namespace tools
