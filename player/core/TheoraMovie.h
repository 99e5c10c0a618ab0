#pragma once

#include "player/core/MovieInput.h"
#include "player/core/PlaybackLoop.h"

#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vorbis/codec.h>

#include <cstdio>

// An Ogg movie as the player reads it: the first Theora stream (video) and the first
// Vorbis stream (whose headers are read and described, and nothing more), found among
// the beginning-of-stream pages; every other stream is skipped. The file is read in
// chunks of 4096 bytes; progress and errors go to the two streams given, with the
// texts the player's users know. Owns the libraries' state for the whole run and
// clears it on destruction. One thread.
class CTheoraMovie final : public IMovieFrames
{
public:
    static constexpr size_t kChunkBytes = 4096;

    // The input must outlive the movie.
    CTheoraMovie(IMovieInput& input, std::FILE* out, std::FILE* err);
    ~CTheoraMovie() override;
    CTheoraMovie(const CTheoraMovie&) = delete;
    CTheoraMovie& operator=(const CTheoraMovie&) = delete;

    // Finds the streams and reads all their header packets. False after a corrupt or
    // missing header or an end of file among the headers, its message written. A file
    // with no stream of either kind is not a failure: it simply has none. Every page read
    // so far has reached its stream when this returns.
    bool ReadHeaders();
    // Starts the decoders and describes the streams (Theora on out, with its colour
    // space on err; Vorbis on err). False, with the Theora header error written, when
    // the Theora decoder cannot be started.
    bool StartDecoding();

    bool HasTheora() const { return m_theoraHeaders != 0; }
    bool HasVorbis() const { return m_vorbisHeaders != 0; }
    // The Theora stream's header; meaningful only with a Theora stream.
    const theora_info& TheoraInfo() const { return m_theoraInfo; }
    // The decoder's current picture (planes of the encoded frame, rows top down); false
    // while no packet has decoded a picture yet.
    bool GetPicture(yuv_buffer& picture);

    // IMovieFrames
    bool HasVideo() const override { return HasTheora(); }
    bool DecodeNextFrame(SDecodedFrame& frame) override;
    bool AtEndOfFile() const override { return m_input.AtEnd(); }
    void ReadAhead() override;

private:
    size_t ReadChunk();
    void RoutePage(ogg_page& page);
    bool ReadBeginningPages();
    bool ReadRemainingHeaders();
    void DescribeTheora();
    void PrintColourSpace();
    void PrintStreamComments();
    void DescribeVorbis();

    IMovieInput& m_input;
    std::FILE* m_out;
    std::FILE* m_err;

    ogg_sync_state m_sync{};
    ogg_page m_page{};
    ogg_packet m_packet{};
    ogg_stream_state m_theoraStream{};
    ogg_stream_state m_vorbisStream{};
    theora_info m_theoraInfo{};
    theora_comment m_theoraComment{};
    theora_state m_theoraDecoder{};
    vorbis_info m_vorbisInfo{};
    vorbis_comment m_vorbisComment{};
    vorbis_dsp_state m_vorbisDsp{};
    vorbis_block m_vorbisBlock{};

    // 0: no such stream; 1-3: header packets read; 3: headers complete.
    int m_theoraHeaders = 0;
    int m_vorbisHeaders = 0;
    // What is set up and must be cleared.
    bool m_theoraHeaderState = true;
    bool m_vorbisHeaderState = true;
    bool m_theoraDecoding = false;
    bool m_vorbisDecoding = false;
    bool m_hasPicture = false;
};
