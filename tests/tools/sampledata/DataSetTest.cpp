#include "engine/sound/AudioLibrary.h"
#include "tests/support/TempDir.h"
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

namespace
{
using testsupport::TempDir;

void ExpectPackHolds(const std::string& path, std::span<const tools::SoundEntry> entries)
{
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(path.c_str())) << path;
    EXPECT_EQ(library.GetEntryCount(), entries.size()) << path;
    for (const tools::SoundEntry& entry : entries)
    {
        SAudioRecord* record = library.GetRecord(entry.name);
        ASSERT_NE(record, nullptr) << path << ": " << entry.name;
        EXPECT_EQ(record->m_type,
                  tools::IsOggName(entry.name) ? SAudioRecord::kTypeOggVorbis : SAudioRecord::kTypeWav)
            << entry.name;
        EXPECT_GT(record->m_size, 44u) << entry.name;
    }
}

TEST(DataSet, WritesEveryFileAndThePacksOpenWithTheGamesReaders)
{
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    ASSERT_TRUE(generator.WriteDataSet(folder.Path())) << generator.Error();
    for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
    {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(file))) << file;
        EXPECT_FALSE(std::filesystem::exists(folder.File(file + ".part"))) << file;
    }
    ExpectPackHolds(folder.File(tools::kEffectsPackPath), tools::EffectsManifest());
    ExpectPackHolds(folder.File(tools::kMoviePackPath), tools::MovieSoundManifest());
}

TEST(DataSet, TwoRunsGiveTheSameBytes)
{
    TempDir first;
    TempDir second;
    {
        tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
        ASSERT_TRUE(generator.WriteDataSet(first.Path())) << generator.Error();
    }
    {
        tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
        ASSERT_TRUE(generator.WriteDataSet(second.Path())) << generator.Error();
    }
    for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
    {
        const std::string a = TempDir::ReadAll(first.File(file));
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == TempDir::ReadAll(second.File(file))) << file << " differs between two runs";
    }
}

TEST(DataSet, AFolderThatCannotBeWrittenFails)
{
    TempDir folder;
    // A file where the data folder should be.
    TempDir::WriteAll(folder.File("Data"), "x");
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    EXPECT_FALSE(generator.WriteDataSet(folder.Path()));
    EXPECT_FALSE(generator.Error().empty());
}
} // namespace
