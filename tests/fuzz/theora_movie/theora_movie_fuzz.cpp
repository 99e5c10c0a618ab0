// The movie player's reading of an Ogg file on outside bytes: the stream search, the
// header packets, the decoders' start and the stream descriptions, then the decoding
// of the first frames with each picture copied out as the display would.
#include "player/core/MovieInput.h"
#include "player/core/PictureCopy.h"
#include "player/core/TheoraMovie.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
std::FILE* Sink()
{
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

void CopyPicture(CTheoraMovie& movie)
{
    yuv_buffer frame;
    if (!movie.GetPicture(frame))
        return;
    const theora_info& info = movie.TheoraInfo();
    const int w = static_cast<int>(info.frame_width);
    const int h = static_cast<int>(info.frame_height);
    std::vector<uint8_t> y(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<uint8_t> v(static_cast<size_t>(w / 2) * static_cast<size_t>(h / 2));
    std::vector<uint8_t> u(v.size());
    SYV12Planes planes;
    planes.planes[0] = y.data();
    planes.planes[1] = v.data();
    planes.planes[2] = u.data();
    planes.pitches[0] = w;
    planes.pitches[1] = planes.pitches[2] = w / 2;
    planes.width = w;
    planes.height = h;
    CopyPictureToYV12(frame, static_cast<int>(info.offset_x), static_cast<int>(info.offset_y), planes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* sink = Sink();
    if (sink == nullptr)
        return 0;
    CMovieMemoryInput input(data, size);
    CTheoraMovie movie(input, sink, sink);
    if (!movie.ReadHeaders())
        return 0;
    // The decoder's own buffers are sized by the header: leave huge frames to it, they
    // only cost memory here.
    if (movie.HasTheora() &&
        static_cast<uint64_t>(movie.TheoraInfo().width) * movie.TheoraInfo().height > (uint64_t{1} << 22))
        return 0;
    if (!movie.StartDecoding())
        return 0;
    int frames = 0;
    for (;;)
    {
        SDecodedFrame frame;
        while (frames < 64 && movie.DecodeNextFrame(frame))
        {
            ++frames;
            CopyPicture(movie);
        }
        if (frames >= 64 || movie.AtEndOfFile())
            return 0;
        movie.ReadAhead();
    }
}
