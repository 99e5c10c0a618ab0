// Linked into the application's test program: every application object saves its
// settings when it is released, so the per-user folder of the whole program is a
// temporary folder, never the home of the user who runs the tests.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
class TemporaryUserFolder final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_folder = std::make_unique<testsupport::TempDir>();
        setenv("XDG_DATA_HOME", m_folder->Path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        m_folder.reset();
    }

private:
    std::unique_ptr<testsupport::TempDir> m_folder;
};

const ::testing::Environment* const g_temporaryUserFolder =
    ::testing::AddGlobalTestEnvironment(new TemporaryUserFolder);
} // namespace
