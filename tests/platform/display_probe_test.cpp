// A display that is named but not there: the game tries to open it and, when it cannot, says so
// in one line and runs headless, or (with --window) exits with status 1. Run through the real
// binary, since the decision is made before any window exists.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// No X server answers on this display number (a local socket that does not exist).
constexpr const char* kDeadDisplay = ":9871";

struct Ran {
    int status = -1;
    std::string err;
};

class DisplayProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dashline-display-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // `display` empty: no DISPLAY at all.
    Ran Run(const std::string& display, const std::string& args) {
        // Asking SDL for an X11 display that is not there leaves a buffer of libdbus's behind
        // (not ours to free); the sanitizer build would report it on this run's stderr.
        const std::string env =
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
            (display.empty() ? std::string("-u DISPLAY") : "DISPLAY=" + display) +
            " ASAN_OPTIONS=detect_leaks=0";
        const std::string cmd = env + " " + DASHLINE_BINARY + " " + args +
                                " --log-level error --data-dir " + (root / "data").string() +
                                " >/dev/null 2>" + (root / "err").string();
        const int raw = std::system(cmd.c_str());
        Ran r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(root / "err", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        r.err = s.str();
        return r;
    }

    fs::path root;
};

TEST_F(DisplayProbeTest, ADeadDisplayRunsHeadlessWithOneLine) {
    const Ran r = Run(kDeadDisplay, "--frames 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, std::string("dashline: no display (cannot open DISPLAY ") + kDeadDisplay +
                         "), running headless\n");
    EXPECT_TRUE(fs::exists(root / "data" / "settings.json")) << "the game ran";
}

TEST_F(DisplayProbeTest, ADeadDisplayWithWindowAskedForExitsWithStatusOne) {
    const Ran r = Run(kDeadDisplay, "--window --frames 3");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("dashline: no display (cannot open DISPLAY ") + kDeadDisplay +
                         "), and --window asks for one\n");
}

TEST_F(DisplayProbeTest, NoDisplayVariableRunsHeadlessWithOneLine) {
    const Ran r = Run("", "--frames 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.err,
        "dashline: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), running headless\n");
}

TEST_F(DisplayProbeTest, HeadlessAskedForNeverLooksForADisplay) {
    const Ran r = Run(kDeadDisplay, "--headless --frames 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
