#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace eng;

// A child process whose standard output is a pipe (fully buffered, as when the game's output
// goes to a file or another program) logs one line of each level and is then killed before it
// could exit: what reached the pipe is what a crash leaves behind.
TEST(LogTest, EveryLineReachesTheConsoleBeforeTheProcessDies) {
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
        Log::setConsole(true);
        Log::info("the room is loaded");
        Log::warning("a clip is missing");
        Log::error("a table line is broken");
        std::raise(SIGKILL);
        _exit(0);
    }
    close(out[1]);
    close(err[1]);
    auto readAll = [](int fd) {
        std::string s;
        char buf[256];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
        close(fd);
        return s;
    };
    const std::string stdoutText = readAll(out[0]);
    const std::string stderrText = readAll(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(stdoutText, "[info] the room is loaded\n");
    EXPECT_EQ(stderrText, "[warning] a clip is missing\n[error] a table line is broken\n");
}
