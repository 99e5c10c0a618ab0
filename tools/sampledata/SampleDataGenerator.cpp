/*
 * Turns the manifests into a finished data set or a folder of previews. Paint draws an entry's
 * frames, which BuildArtPack packs and WritePreviews lays out as strips; sounds go through
 * SoundFile into an audio pack, or from their samples straight to WAV for a preview. WriteDataSet
 * runs the builders one after another through one byte buffer, and WriteFile puts each result on
 * disk. A build or write that fails ends the run with its reason in m_error, and files written
 * before it stay in place.
 */
#include "tools/sampledata/SampleDataGenerator.h"

#include "tools/ArtPackWriter.h"
#include "tools/AudioPackWriter.h"
#include "tools/OggVorbisWriter.h"
#include "tools/WavWriter.h"
#include "tools/WholeFile.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/Random.h"
#include "tools/sampledata/SampleLevels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tools
{
namespace
{
bool EndsWithNoCase(const char* text, const char* suffix)
{
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    // Must come before the loop: n - m is unsigned and would wrap for a text shorter than the
    // suffix.
    if (m > n)
        return false;
    for (size_t i = 0; i < m; ++i)
    {
        // std::tolower is undefined for negative values other than EOF, so bytes above 127 go in
        // as unsigned. For "a.ogg" and ".ogg", n - m is 1 and the comparison starts at the dot.
        const auto a = static_cast<unsigned char>(text[n - m + i]);
        const auto b = static_cast<unsigned char>(suffix[i]);
        if (std::tolower(a) != std::tolower(b))
            return false;
    }
    return true;
}

// The serial number of an Ogg stream, fixed by the name so the bytes never change.
int SerialOf(const char* name)
{
    // The mask clears the top bit, so the serial is never negative as an int.
    return static_cast<int>(HashName(name) & 0x7FFFFFFF);
}

// A separator left in the name would send the preview into a subfolder, so "a\b c" becomes
// "a_b_c".
std::string PreviewName(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
    {
        if (c == '\\' || c == '/' || c == ' ')
            c = '_';
    }
    return out;
}
} // namespace

bool IsOggName(const char* name)
{
    return EndsWithNoCase(name, ".ogg");
}

SampleDataGenerator::SampleDataGenerator(const std::string& fontFolder) : m_faces(fontFolder) {}

std::vector<std::string> SampleDataGenerator::DataSetFiles()
{
    // Relative paths, in the order WriteDataSet writes them; a file added there belongs in this
    // list too.
    return {kArtPackPath, kEffectsPackPath, kMoviePath, kMoviePackPath, kFirstLevelPath};
}

std::vector<PaintedFrame> SampleDataGenerator::Paint(const ArtEntry& entry) const
{
    const LookTraits traits = TraitsOf(entry.look);
    std::vector<PaintedFrame> frames;
    // An entry with a frame count of zero or less still gives one picture.
    const int count = std::max(1, entry.frames);
    for (int i = 0; i < count; ++i)
    {
        // A fresh canvas for each frame, so nothing of the previous one shows through.
        Canvas canvas(entry.width, entry.height);
        if (traits.jpeg)
        {
            // Opaque pictures start black: nothing of them may stay transparent.
            cairo_set_source_rgb(canvas.Context(), 0.0, 0.0, 0.0);
            cairo_paint(canvas.Context());
        }
        PaintArtFrame(entry, i, m_faces, canvas);
        PaintedFrame frame;
        frame.width = entry.width;
        frame.height = entry.height;
        frame.argb = canvas.ToArgb();
        // Offsets run from the anchor to the picture's top left corner, hence the minus signs. The
        // halves are whole pixels: a centred picture 5 wide gets -2. An offset that no branch sets
        // keeps PaintedFrame's initial value.
        if (traits.anchor == Anchor::Centre)
        {
            frame.offsetX = -(entry.width / 2);
            frame.offsetY = -(entry.height / 2);
        }
        else if (traits.anchor == Anchor::TopMiddle)
        {
            frame.offsetX = -(entry.width / 2);
        }
        else if (traits.anchor == Anchor::BottomMiddle)
        {
            frame.offsetX = -(entry.width / 2);
            frame.offsetY = -entry.height;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::string SampleDataGenerator::PackEntryName(const ArtEntry& entry)
{
    return std::string("Art\\") + TraitsOf(entry.look).folder + "\\" + entry.name;
}

bool SampleDataGenerator::BuildArtPack(std::span<const ArtEntry> entries, std::vector<uint8_t>& pack)
{
    ArtPackWriter writer;
    for (const ArtEntry& entry : entries)
    {
        const LookTraits traits = TraitsOf(entry.look);
        ArtSprite sprite;
        sprite.entryName = PackEntryName(entry);
        sprite.spriteName = entry.name;
        sprite.framesPerSecond = static_cast<uint32_t>(std::max(1, entry.framesPerSecond));
        sprite.loop = entry.loop;
        int index = 0;
        // The loop keeps Paint's returned vector alive, and the non-const reference lets the
        // pixels be moved out instead of copied.
        for (PaintedFrame& painted : Paint(entry))
        {
            ArtFrame frame;
            // Only animations get a numbered texture: "x" with three frames gives x_0 to x_2,
            // while a single frame keeps the plain name.
            frame.texture.name =
                entry.frames > 1 ? std::string(entry.name) + "_" + std::to_string(index) : entry.name;
            frame.texture.width = static_cast<uint32_t>(painted.width);
            frame.texture.height = static_cast<uint32_t>(painted.height);
            frame.texture.argb = std::move(painted.argb);
            // Opaque pictures are packed as JPEG; the others keep raw pixels with their alpha.
            frame.texture.jpeg = traits.jpeg;
            frame.texture.jpegQuality = 90;
            frame.texture.alphaMap = !traits.jpeg;
            frame.offsetX = painted.offsetX;
            frame.offsetY = painted.offsetY;
            sprite.frames.push_back(std::move(frame));
            ++index;
        }
        if (!writer.Add(sprite))
        {
            m_error = "the art pack refused " + sprite.entryName;
            return false;
        }
    }
    pack = writer.Build();
    return true;
}

// The name's extension picks the encoding. An empty result is how a failed encoding reaches
// BuildAudioPack.
std::vector<uint8_t> SampleDataGenerator::SoundFile(const SoundEntry& entry)
{
    const std::vector<int16_t> samples = SynthesiseSound(entry);
    const int channels = std::clamp(entry.channels, 1, 2);
    if (IsOggName(entry.name))
        return EncodeOggVorbis(samples, channels, SampleRateOf(entry), 0.3f, SerialOf(entry.name));
    return MakeWav16(samples, channels, SampleRateOf(entry));
}

bool SampleDataGenerator::BuildAudioPack(std::span<const SoundEntry> entries, std::vector<uint8_t>& pack,
                                         std::string& error)
{
    AudioPackWriter writer;
    for (const SoundEntry& entry : entries)
    {
        std::vector<uint8_t> file = SoundFile(entry);
        if (file.empty())
        {
            error = std::string("the sound ") + entry.name + " could not be encoded";
            return false;
        }
        // The same test as in SoundFile, so the type stored in the pack agrees with the bytes.
        const uint32_t type =
            IsOggName(entry.name) ? AudioPackWriter::kTypeOggVorbis : AudioPackWriter::kTypeWav;
        if (!writer.Add(entry.name, type, std::move(file)))
        {
            error = std::string("the audio pack refused the name ") + entry.name;
            return false;
        }
    }
    pack = writer.Build();
    return true;
}

// Writes beside the target and then renames, so a write that breaks off never leaves half a file
// under the final name.
bool SampleDataGenerator::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::error_code code;
    const std::filesystem::path target(path);
    // The result is not checked here: if the folder is missing, the write below fails and reports
    // it.
    std::filesystem::create_directories(target.parent_path(), code);
    const std::string temporary = path + ".part";
    if (!WriteWholeFile(temporary, bytes))
    {
        m_error = "cannot write " + temporary;
        std::filesystem::remove(temporary, code);
        return false;
    }
    std::filesystem::rename(temporary, target, code);
    // The rename overwrites whatever the earlier calls left in code, so this tests the rename
    // alone.
    if (code)
    {
        m_error = "cannot rename " + temporary + " to " + path;
        return false;
    }
    return true;
}

bool SampleDataGenerator::WriteDataSet(const std::string& folder)
{
    if (!Ok())
        return false;
    std::vector<uint8_t> bytes;
    // The short circuit keeps a failed build from being written, and each builder replaces the
    // whole buffer, so nothing carries over.
    if (!BuildArtPack(ArtManifest(), bytes) || !WriteFile(folder + "/" + kArtPackPath, bytes))
        return false;
    if (!BuildAudioPack(EffectsManifest(), bytes, m_error) ||
        !WriteFile(folder + "/" + kEffectsPackPath, bytes))
        return false;
    // The movie takes the first entry of the movie sounds, so that manifest must not be empty. The
    // same manifest also fills the movie's audio pack below.
    bytes = MakeLogoMovie(kLogoMovie, MovieSoundManifest()[0], m_faces);
    if (bytes.empty())
    {
        m_error = "the movie encoder refused the intro movie";
        return false;
    }
    if (!WriteFile(folder + "/" + kMoviePath, bytes))
        return false;
    if (!BuildAudioPack(MovieSoundManifest(), bytes, m_error) ||
        !WriteFile(folder + "/" + kMoviePackPath, bytes))
        return false;
    bytes = FirstSampleLevelFile();
    if (bytes.empty())
    {
        m_error = "the level writer refused the first level";
        return false;
    }
    return WriteFile(folder + "/" + kFirstLevelPath, bytes);
}

bool SampleDataGenerator::WritePreviews(const std::string& folder, std::span<const ArtEntry> art,
                                        std::span<const SoundEntry> sounds)
{
    if (!Ok())
        return false;
    std::error_code code;
    // The PNGs are not written through WriteFile, which would create the folder, so it has to
    // exist before the first one.
    std::filesystem::create_directories(folder, code);
    for (const ArtEntry& entry : art)
    {
        // The frames side by side, at most 16, on a dark chequer so that light effects show.
        const std::vector<PaintedFrame> frames = Paint(entry);
        const int shown = std::min<int>(16, static_cast<int>(frames.size()));
        Canvas strip(entry.width * shown, entry.height);
        cairo_t* cr = strip.Context();
        for (int y = 0; y < entry.height; y += 8)
        {
            for (int x = 0; x < entry.width * shown; x += 8)
            {
                // Whole-number division gives the 8-pixel cell: at (8, 0) the sum is 1, odd, so
                // the lighter grey; at (8, 8) it is 2, so the darker.
                const double v = ((x / 8 + y / 8) % 2 == 0) ? 0.16 : 0.22;
                cairo_set_source_rgb(cr, v, v, v + 0.03);
                cairo_rectangle(cr, x, y, 8, 8);
                cairo_fill(cr);
            }
        }
        for (int i = 0; i < shown; ++i)
        {
            Canvas frame(entry.width, entry.height);
            frame.FromArgb(frames[static_cast<size_t>(i)].argb);
            // Painted as a source image, so the frame's alpha blends with the chequer; frame i
            // starts i widths from the left.
            cairo_set_source_surface(cr, cairo_get_target(frame.Context()), entry.width * i, 0);
            cairo_paint(cr);
        }
        if (!strip.WritePng(folder + "/" + PreviewName(entry.name) + ".png"))
        {
            m_error = "cannot write the preview of " + std::string(entry.name);
            return false;
        }
    }
    // Four moments of the intro movie.
    const double length = static_cast<double>(kLogoMovie.frames) / kLogoMovie.framesPerSecond;
    // The moments are a quarter, half, three quarters and the full length; the opening at time
    // zero is not among them.
    for (int i = 1; i <= 4; ++i)
    {
        Canvas canvas(kLogoMovie.width, kLogoMovie.height);
        PaintLogoFrame(canvas.Context(), kLogoMovie.width, kLogoMovie.height, length * i / 4.0, length,
                       m_faces);
        if (!canvas.WritePng(folder + "/movie_" + std::to_string(i) + ".png"))
        {
            m_error = "cannot write the preview of the movie";
            return false;
        }
    }
    for (const SoundEntry& entry : sounds)
    {
        const std::vector<int16_t> samples = SynthesiseSound(entry);
        // Previews are WAV even for sounds the pack stores as Ogg, made from the samples before
        // any lossy encoding. An entry called "x.ogg" becomes "x.ogg.wav".
        if (!WriteFile(folder + "/" + PreviewName(entry.name) + ".wav",
                       MakeWav16(samples, std::clamp(entry.channels, 1, 2), SampleRateOf(entry))))
            return false;
    }
    return true;
}
} // namespace tools
