#pragma once

#include "tools/sampledata/ArtLook.h"
#include "tools/sampledata/SoundLook.h"
#include "tools/sampledata/TypeFaces.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools
{
// One frame of a picture as painted, with its offset from the sprite's reference point.
struct PaintedFrame
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // 0xAARRGGBB, straight alpha, top row first
    int offsetX = 0;
    int offsetY = 0;
};

// Writes the sample data set of the game: the art pack, the sound-effects pack, the
// intro movie and its sound pack, drawn and synthesised from the manifest. Everything it
// makes depends only on the manifest, the code and the DejaVu font files, so two runs
// give the same bytes. Not thread-safe.
class SampleDataGenerator
{
public:
    // fontFolder: where the DejaVu TrueType files lie.
    explicit SampleDataGenerator(const std::string& fontFolder);

    bool Ok() const { return m_faces.Ok() && m_error.empty(); }
    const std::string& Error() const { return m_error.empty() ? m_faces.Error() : m_error; }

    // Writes every file of the data set under folder (the game's working folder),
    // creating the folders it needs. Each file is written whole under a temporary name
    // and renamed, so that an interrupted run leaves no half file. False on the first
    // failure (Error() says which).
    bool WriteDataSet(const std::string& folder);
    // The paths written by WriteDataSet, relative to its folder.
    static std::vector<std::string> DataSetFiles();

    // Every frame of an entry.
    std::vector<PaintedFrame> Paint(const ArtEntry& entry) const;
    // The name under which the art pack stores an entry: a folder of its look and the
    // entry's own name ("Fonts\FontImpact"); lookups by the name alone find it.
    static std::string PackEntryName(const ArtEntry& entry);

    // The art pack of the entries; false (Error() set) when the writer refuses one.
    bool BuildArtPack(std::span<const ArtEntry> entries, std::vector<uint8_t>& pack);

    // A whole WAV or Ogg Vorbis file of the entry, by its name's extension.
    static std::vector<uint8_t> SoundFile(const SoundEntry& entry);
    // The audio pack of the entries; false (error set) when a name is refused.
    static bool BuildAudioPack(std::span<const SoundEntry> entries, std::vector<uint8_t>& pack,
                               std::string& error);

    // For looking at and listening to the data: every entry of the lists as a PNG strip
    // of its frames, and every sound as a WAV file, under folder.
    bool WritePreviews(const std::string& folder, std::span<const ArtEntry> art,
                       std::span<const SoundEntry> sounds);

private:
    bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

    TypeFaces m_faces;
    std::string m_error;
};

// True when the name ends in ".ogg" (any case): an Ogg Vorbis record; otherwise WAV.
bool IsOggName(const char* name);
} // namespace tools
