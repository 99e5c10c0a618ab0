/*
 * Checks a program's tie to its parent process and the move into its own executable's folder. Both
 * tests fork, do the work in a child and report back through exit codes, with pipes added where
 * the order of events matters.
 */
#include "platform/system/Process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

TEST(Process, AProgramThatEndsWithItsParentIsSentTheTerminationSignal)
{
    // The orphan comes back to this process, which can then see how it ended.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The child writes to ready once it has asked for the signal. The process between passes the
    // child's id through grandchild, as only it learns that id from fork.
    int ready[2];
    int grandchild[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(grandchild), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            // This has to come before the ready byte: were the parent to end first, the signal
            // might never be sent and the test would wait forever.
            platform::EndWithParent();
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(2);
            for (;;)
                pause();
        }
        if (write(grandchild[1], &child, sizeof child) != sizeof child)
            _exit(2);
        char byte = 0;
        // Ends as soon as the child has asked for the signal.
        _exit(read(ready[0], &byte, 1) == 1 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(parent, &status, 0), parent);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    pid_t child = 0;
    // The id is still in the pipe after its writer has ended, because this process holds the read
    // end open.
    ASSERT_EQ(read(grandchild[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    for (int fd : {ready[0], ready[1], grandchild[0], grandchild[1]})
        close(fd);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

namespace
{
std::string WorkingFolder()
{
    char path[PATH_MAX];
    // The slash is added to match the form of ExecutableFolder. A failure gives an empty string,
    // which cannot equal a folder ending in a slash.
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
