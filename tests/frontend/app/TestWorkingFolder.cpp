// Linked into the application's test programs: the game opens its packs from the
// working folder at set-up and the main menu loads its art and music from them, so the
// whole program runs in a temporary working folder holding a copy of the generated
// data set's packs and first level under their names.
#include "tests/support/TempDir.h"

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
        std::filesystem::create_directories(m_folder->File("Data/Levels"));
        for (const char* pack : {"Data/2DArtd.mvt", "Data/Z-KorvathSFXd.mvk", "Data/Levels/Level0.MVL"})
            std::filesystem::copy_file(std::filesystem::path(TARNIX_RUN_DIR) / pack, m_folder->File(pack));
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
