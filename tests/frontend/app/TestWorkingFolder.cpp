// Linked into the application's test program: the game opens its packs from the
// working folder at set-up, so the whole program runs in a temporary working folder
// that holds an empty art pack and an empty sound-effects pack under their names.
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"
#include "tools/AudioPackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
class TemporaryWorkingFolder final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_previous = std::filesystem::current_path();
        m_folder = std::make_unique<testsupport::TempDir>();
        std::filesystem::create_directories(m_folder->File("Data"));
        ASSERT_TRUE(tools::ArtPackWriter().Write(m_folder->File("Data/2DArtd.mvt")));
        ASSERT_TRUE(tools::AudioPackWriter().Write(m_folder->File("Data/Z-KorvathSFXd.mvk")));
        std::filesystem::current_path(m_folder->Path());
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_previous);
        m_folder.reset();
    }

private:
    std::filesystem::path m_previous;
    std::unique_ptr<testsupport::TempDir> m_folder;
};

const ::testing::Environment* const g_temporaryWorkingFolder =
    ::testing::AddGlobalTestEnvironment(new TemporaryWorkingFolder);
} // namespace
