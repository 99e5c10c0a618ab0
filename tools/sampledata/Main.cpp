// The sample-data generator: writes the game's data set into a working folder.
//
//   tarnix_sampledata [--fonts DIR] [--preview DIR [--gallery]] FOLDER
//
// FOLDER receives the data set (Data/2DArtd.mvt, Data/Z-KorvathSFXd.mvk, the intro
// movie and its pack). --preview also writes every manifest entry (with --gallery, one
// sample of every look) as PNG and WAV files for looking and listening.
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::string fonts = TARNIX_DEJAVU_DIR;
    std::string preview;
    bool gallery = false;
    std::string folder;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc)
            fonts = argv[++i];
        else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
            preview = argv[++i];
        else if (std::strcmp(argv[i], "--gallery") == 0)
            gallery = true;
        else if (argv[i][0] != '-' && folder.empty())
            folder = argv[i];
        else
        {
            std::fprintf(stderr, "usage: %s [--fonts DIR] [--preview DIR [--gallery]] FOLDER\n", argv[0]);
            return 2;
        }
    }
    if (folder.empty() && preview.empty())
    {
        std::fprintf(stderr, "usage: %s [--fonts DIR] [--preview DIR [--gallery]] FOLDER\n", argv[0]);
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    tools::SampleDataGenerator generator(fonts);
    if (!folder.empty() && !generator.WriteDataSet(folder))
    {
        std::fprintf(stderr, "sample data: %s\n", generator.Error().c_str());
        return 1;
    }
    if (!preview.empty())
    {
        const bool ok =
            gallery ? generator.WritePreviews(preview, tools::ArtGallery(), tools::SoundGallery())
                    : generator.WritePreviews(preview, tools::ArtManifest(), tools::EffectsManifest());
        if (!ok)
        {
            std::fprintf(stderr, "sample data: %s\n", generator.Error().c_str());
            return 1;
        }
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    if (!folder.empty())
    {
        uintmax_t bytes = 0;
        for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
        {
            std::error_code code;
            const uintmax_t size = std::filesystem::file_size(folder + "/" + file, code);
            bytes += code ? 0 : size;
        }
        std::printf("sample data: %zu files, %ju bytes, in %lld ms\n",
                    tools::SampleDataGenerator::DataSetFiles().size(), bytes, static_cast<long long>(ms));
    }
    return 0;
}
