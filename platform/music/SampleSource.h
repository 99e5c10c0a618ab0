#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::music
{
class MemoryFile;

// The kinds of file a sample source is opened from (the numbers are the ones the game
// stores for them).
enum class FileFormat
{
    Wav = 1,
    OggVorbis = 2,
};

// Why a decoder refused its file.
enum class OpenFailure
{
    None,
    NotThatFormat,     // not a file of the format, or cut before its headers end
    UnsupportedLayout, // a channel count or rate the decoders cannot hand out
    UnknownSeek,       // the decoder asked the memory file for a seek origin it does not know
};

// A decoder that hands out 16-bit signed samples, interleaved by channel, from the
// start of a sound to its end. Owned by one stream and used by one thread at a time.
class SampleSource
{
public:
    virtual ~SampleSource() = default;
    virtual int Channels() const = 0;   // 1 or 2
    virtual int SampleRate() const = 0; // Hz
    // Decodes up to frames frames into out (room for frames x Channels() samples);
    // returns the frames written, fewer only at the end (or on a decoding error, which
    // ends the sound).
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Back to the first frame; false when the decoder cannot go back.
    virtual bool Reset() = 0;
    // True when a decoding error ended the sound before its end, until the next Reset:
    // whoever needs the whole sound can tell a damaged file from a short one.
    virtual bool IsDamaged() const { return false; }
};

// Opens a decoder of the given format over the file; the file (and the bytes under
// it) are kept while the source lives. Null for a file the decoder refuses (not
// that format, more than two channels, WAV that is not 8- or 16-bit PCM).
std::unique_ptr<SampleSource> OpenSampleSource(std::shared_ptr<MemoryFile> file, FileFormat format);

// The two decoders behind OpenSampleSource.
std::unique_ptr<SampleSource> OpenWavSampleSource(std::shared_ptr<MemoryFile> file);
// The Ogg decoder says through failure (when given) why it refused the file.
std::unique_ptr<SampleSource> OpenOggSampleSource(std::shared_ptr<MemoryFile> file,
                                                  OpenFailure* failure = nullptr);
} // namespace platform::music
