#include "platform/system/Process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace
{
std::string WorkingFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) + "/" : std::string();
}

TEST(ExecutableFolder, EnteringItMakesItTheWorkingFolderFromAnywhere)
{
    const std::string folder = platform::ExecutableFolder();
    ASSERT_NE(folder, "./");
    ASSERT_EQ(folder.back(), '/');
    // In a child, so that the test program's own working folder stays as it is.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (chdir("/") != 0)
            _exit(2);
        if (!platform::EnterExecutableFolder())
            _exit(3);
        _exit(WorkingFolder() == folder ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: chdir, 3: not entered, 4: another folder";
}
} // namespace
