/*
 * Sends pixels out to PNG files and compares what is read back, first from a plain image and then
 * from a software canvas drawn with SDL. The fixture gives each test a temporary folder named
 * after it. The last test replaces the global log sink to check that failed reads and writes are
 * reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/debug.h"
#include "platform/render/png_file.h"
#include "platform/render/software_canvas.h"

namespace {

using namespace platform::render;

class RenderPngTest : public ::testing::Test {
  protected:
    // Clears leftovers of an aborted run but does not create the folder, so the code that writes,
    // or the test itself, has to.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dashline-png-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(RenderPngTest, WrittenImagesReadBackExactly) {
    Image img(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Alpha falls from 255 to 231 (x 6, y 4: 255 - 24), so losing the alpha channel would
            // show, as would swapping the unequal axes.
            img.Set(x, y,
                    {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 200,
                     static_cast<uint8_t>(255 - x * y)});
        }
    }
    const auto path = dir_ / "sub" / "shot.png";  // the folder does not exist yet
    ASSERT_TRUE(PngFile::Write(path, img));
    const auto back = PngFile::Read(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back->At(x, y), img.At(x, y)) << x << "," << y;
    }
}

TEST_F(RenderPngTest, CanvasScreenshotMatchesWhatWasDrawn) {
    SoftwareCanvas canvas(64, 32);
    ASSERT_TRUE(canvas.IsValid());
    SDL_SetRenderDrawColor(canvas.renderer(), 10, 20, 30, 255);
    SDL_RenderClear(canvas.renderer());
    SDL_SetRenderDrawColor(canvas.renderer(), 250, 128, 0, 255);
    // Covers columns 40 to 47 and rows 4 to 11. Flipped in the 32-row canvas it would fill rows 20
    // to 27, so the probe at (44, 20) catches an upside-down capture.
    const SDL_Rect r{40, 4, 8, 8};
    SDL_RenderFillRect(canvas.renderer(), &r);
    const auto path = dir_ / "canvas.png";
    ASSERT_TRUE(canvas.SavePng(path));
    const auto back = PngFile::Read(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->At(0, 0), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(back->At(44, 8), glm::u8vec4(250, 128, 0, 255));
    EXPECT_EQ(back->At(44, 20), glm::u8vec4(10, 20, 30, 255));
}

TEST_F(RenderPngTest, MissingOrDamagedFilesAreReportedNotRead) {
    std::vector<std::string> lines;
    platform::Debug::SetSink(
        [&](platform::LogLevel, std::string_view l) { lines.emplace_back(l); });
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "bad.png", std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    EXPECT_FALSE(PngFile::Read(dir_ / "missing.png").has_value());
    EXPECT_FALSE(PngFile::Read(dir_ / "bad.png").has_value());
    EXPECT_FALSE(PngFile::Write(dir_ / "empty.png", Image()));
    // The sink refers to the local vector, so it must be replaced before the test returns.
    platform::Debug::SetSink({});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("bad.png"), std::string::npos);
}

}  // namespace
