// Reading outside files with bounds: only regular files, never more than the cap in memory,
// and a plain reason for everything else.
#include "platform/file/file_reader.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::FileReader;
using Result = FileReader::Result;

// Each test gets a new directory, so the fixed file names below cannot clash between runs. mkdtemp
// writes the final name over the X's, which is why the pattern is a writable array.
class FileReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dashline-file-reader-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(FileReaderTest, ReadsRegularFilesUpToTheCapAndFollowsLinks) {
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after "a".
    const std::string bytes("a\0b\xFF", 4);
    const fs::path file = Write("f", bytes);
    fs::create_symlink(file, dir_ / "link");
    for (const fs::path& p : {file, dir_ / "link"}) {
        std::string out, why;
        // The file is exactly as long as the cap of 4, so the cap itself is still allowed. In the
        // same way an empty file passes with a cap of 0 below.
        EXPECT_EQ(FileReader::ReadAll(p, 4, out, why), Result::Ok) << why;
        EXPECT_EQ(out, bytes);
    }
    std::string out, why;
    EXPECT_EQ(FileReader::ReadAll(Write("empty", ""), 0, out, why), Result::Ok);
    EXPECT_TRUE(out.empty());
}

TEST_F(FileReaderTest, RefusesWhatIsNotABoundedRegularFile) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // nobody writes: a read would block
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("/dev/zero", dir_ / "zero");  // never ends
    fs::create_symlink(dir_ / "gone", dir_ / "dangling");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = (dir_ / "sock").string();
    // sun_path is a short fixed array. The strict comparison leaves room for a final zero, which
    // copy does not write and the zeroed addr supplies.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    sockPath.copy(addr.sun_path, sockPath.size());
    // Binding is what creates the socket's entry in the directory; nothing needs to listen on it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        fs::path path;
        Result result;
        const char* why;
    };
    // Links are judged by their target: the dangling one is missing, and the one to /dev/zero is a
    // device. The big file has 5 bytes against a cap of 4, one too many.
    const Case cases[] = {
        {dir_ / "none", Result::Missing, "does not exist"},
        {dir_ / "dangling", Result::Missing, "does not exist"},
        {dir_ / "folder", Result::NotRegular, "is a folder, not a file"},
        {dir_ / "fifo", Result::NotRegular, "is a pipe, not a file"},
        {dir_ / "zero", Result::NotRegular, "is a device, not a file"},
        {dir_ / "sock", Result::Unreadable, "cannot be opened"},  // sockets cannot be opened
        {Write("big", std::string(5, 'x')), Result::TooLarge, "is larger than 4 bytes"},
    };
    for (const Case& c : cases) {
        // The output starts with text in it, so the last check proves that a refused read empties
        // it.
        std::string out = "left over", why;
        EXPECT_EQ(FileReader::ReadAll(c.path, 4, out, why), c.result) << c.path;
        // Searching backwards from position 0 can match only at the start, so the reason may go on
        // after the expected words.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.path << " gave: " << why;
        EXPECT_TRUE(out.empty()) << c.path;
    }
    ::close(sock);
}

}  // namespace
