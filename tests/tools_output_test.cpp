// SPDX-License-Identifier: GPL-3.0-or-later
// Where the authoring tools write their output: a regular file replaced
// whole, anything else (a pipe, a device) written where it is, a link kept
// and the file it points at written, and never over one of the inputs.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "import/tool_io.h"
#include "tests/support/temp_dir.h"

namespace {

bool is_link(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_fifo(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

TEST(ToolOutput, ARegularFileIsReplacedWholeAndANewNameMade) {
    temp_dir dir;
    dir.write("quiz.qse", "an old and much longer quiz than the new one");
    std::string error;
    ASSERT_TRUE(write_output(dir.file("quiz.qse"), "new", error)) << error;
    EXPECT_EQ(dir.read("quiz.qse"), "new");
    ASSERT_TRUE(write_output(dir.file("fresh.qse"), "made", error)) << error;
    EXPECT_EQ(dir.read("fresh.qse"), "made");
    EXPECT_FALSE(write_output(dir.file("no/such/folder/quiz.qse"), "x", error));
    EXPECT_NE(error.find("no/such/folder/quiz.qse: cannot write"), std::string::npos) << error;
}

TEST(ToolOutput, ALinkIsKeptAndWhatItPointsAtWritten) {
    temp_dir dir;
    dir.write("real.qse", "old");
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    // Absolute, relative from a folder of its own, a chain, and one that
    // points at a file not yet made.
    ASSERT_EQ(::symlink(dir.file("real.qse").c_str(), dir.file("absolute").c_str()), 0);
    ASSERT_EQ(::symlink("../real.qse", dir.file("sub/relative").c_str()), 0);
    ASSERT_EQ(::symlink("sub/relative", dir.file("chain").c_str()), 0);
    ASSERT_EQ(::symlink("to-come.qse", dir.file("dangling").c_str()), 0);
    std::string error;
    for (const char* link : {"absolute", "sub/relative", "chain"}) {
        const std::string text = std::string("through ") + link;
        ASSERT_TRUE(write_output(dir.file(link), text, error)) << link << ": " << error;
        EXPECT_TRUE(is_link(dir.file(link))) << link;
        EXPECT_EQ(dir.read("real.qse"), text);
    }
    ASSERT_TRUE(write_output(dir.file("dangling"), "made", error)) << error;
    EXPECT_TRUE(is_link(dir.file("dangling")));
    EXPECT_EQ(dir.read("to-come.qse"), "made");
    ASSERT_EQ(::symlink("loop-b", dir.file("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", dir.file("loop-b").c_str()), 0);
    EXPECT_FALSE(write_output(dir.file("loop-a"), "x", error));
    EXPECT_TRUE(is_link(dir.file("loop-a")));
}

TEST(ToolOutput, APipeOrADeviceIsWrittenWhereItIs) {
    temp_dir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&fifo, &got] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buf[256];
        ssize_t n;
        while (fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
        if (fd >= 0) ::close(fd);
    });
    std::string error;
    const bool written = write_output(fifo, "through the pipe", error);
    reader.join();
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(is_fifo(fifo));
    // A link to the pipe: the link stays, and the pipe stays a pipe.
    ASSERT_EQ(::symlink("pipe", dir.file("to-pipe").c_str()), 0);
    got.clear();
    std::thread second([&fifo, &got] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buf[256];
        ssize_t n;
        while (fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
        if (fd >= 0) ::close(fd);
    });
    EXPECT_TRUE(write_output(dir.file("to-pipe"), "by its link", error)) << error;
    second.join();
    EXPECT_EQ(got, "by its link");
    EXPECT_TRUE(is_link(dir.file("to-pipe")));
    EXPECT_TRUE(is_fifo(fifo));
    // A null device of the test's own, where the system lets one be made.
    const std::string null = dir.file("null");
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_TRUE(write_output(null, "gone", error)) << error;
        struct stat st;
        ASSERT_EQ(::lstat(null.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_FALSE(write_output(dir.path, "x", error));
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
}

TEST(ToolOutput, AnOutputThatIsAnInputIsRefused) {
    temp_dir dir;
    dir.write("quiz.csv", "question,right\n");
    dir.write("other.csv", "");
    ASSERT_EQ(::symlink("quiz.csv", dir.file("link.csv").c_str()), 0);
    ASSERT_EQ(::link(dir.file("quiz.csv").c_str(), dir.file("hard.csv").c_str()), 0);
    const std::string input = dir.file("quiz.csv");
    std::string error;
    for (const std::string& out : {input, dir.path + "/./quiz.csv", dir.file("link.csv"), dir.file("hard.csv")}) {
        EXPECT_FALSE(output_clear_of_inputs(out, {"-", input}, error)) << out;
        EXPECT_NE(error.find("the output is the input"), std::string::npos) << error;
    }
    for (const std::string& out : {dir.file("other.csv"), dir.file("new.csv"), std::string("-"), std::string()})
        EXPECT_TRUE(output_clear_of_inputs(out, {input, "-"}, error)) << out;
    EXPECT_EQ(dir.read("quiz.csv"), "question,right\n");
}
