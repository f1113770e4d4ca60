/*
 * Checks that the window's size, position and fullscreen state survive a restart through a small
 * JSON file, and that a file which cannot be used gives no placement at all. Writing and reading
 * go through separate WindowMemory objects, so the file is all they share. The captured debug
 * lines tell the two kinds of missing placement apart: no file yet is silent, a bad file is
 * reported. The last test goes a layer down and checks the size bound of the settings reader
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/SettingsFile.h"
#include "platform/WindowPlacement.h"
#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

using Position = WindowPlacement::Position;

// The window's memory in a data folder of its own, with the debug output captured.
class WindowMemoryTest : public ::testing::Test {
protected:
    // Output goes to lines through a pointer to this fixture, so the old sink must be back in
    // place before the fixture is gone.
    WindowMemoryTest() {
        oldSink_ = debug::setSink([this](std::string_view text) { lines.emplace_back(text); });
    }
    ~WindowMemoryTest() override { debug::setSink(oldSink_); }

    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before it is recalled.
    void store(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    bool said(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir data;
    // Must stay below data, whose path it is built from.
    const std::string file = WindowMemory::settingsFileIn(data.path());
    std::vector<std::string> lines;

private:
    debug::Sink oldSink_;
};

TEST_F(WindowMemoryTest, ThePlacementLivesInTheDataFolderBesideTheSound) {
    EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(data.path()));
    EXPECT_EQ(std::filesystem::path(file).filename(), "window.json");
}

TEST_F(WindowMemoryTest, WhatIsRememberedIsRecalledAfterARestart) {
    // The cases cover a negative coordinate, a missing position, and the smallest size allowed.
    // Position 0, 0 must come back as a position and not as none.
    const WindowPlacement cases[] = {
        {1920, 1080, Position{40, -20}, true},
        {1280, 720, std::nullopt, false},
        {WindowMemory::kMinWidth, WindowMemory::kMinHeight, Position{0, 0}, false},
    };
    for (const WindowPlacement& p : cases) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
        // The object that writes is gone before another one reads, so nothing kept in memory can
        // answer for the file.
        WindowMemory(file).remember(p);
        EXPECT_EQ(WindowMemory(file).recall(), p);
    }
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << "written beside, then renamed over";
}

// A file that cannot be used says so, naming the file, and the window opens at its default;
// nothing a file holds makes the window larger than 8K, portrait, or lost far off any screen.
TEST_F(WindowMemoryTest, AnUnusableFileIsSaidAndGivesTheDefault) {
    struct Case {
        const char* what;
        std::optional<std::string> content;  // none: no file at all
        bool directoryInstead;
        const char* debugLine;  // nullptr: nothing said
    };
    // Valid JSON with sensible sizes, padded past 4096 bytes inside the braces, so the length is
    // the one reason to refuse it.
    const std::string huge = "{\"width\": 1280, \"height\": 720" + std::string(5000, ' ') + "}";
    // Each damaged row breaks one rule: both sizes present, whole numbers, landscape, within the
    // smallest and largest size; x and y given together and near a screen; fullscreen a true or
    // false. 1e300 fits no integer, so its range has to be checked before it is converted.
    const Case cases[] = {
        {"no file yet", std::nullopt, false, nullptr},
        {"a folder in its place", std::nullopt, true, "is not a file"},
        {"larger than a setting", huge, false, "is larger than 4096 bytes"},
        {"not JSON", "1280x720", false, "is damaged"},
        {"empty", "", false, "is damaged"},
        {"a list", "[1280, 720]", false, "is damaged"},
        {"cut short", R"({"width": 1280, "hei)", false, "is damaged"},
        {"no height", R"({"width": 1280})", false, "is damaged"},
        {"sizes as texts", R"({"width": "1280", "height": "720"})", false, "is damaged"},
        {"fractions", R"({"width": 1280.5, "height": 720})", false, "is damaged"},
        {"portrait", R"({"width": 720, "height": 1280})", false, "is damaged"},
        {"too small", R"({"width": 100, "height": 50})", false, "is damaged"},
        {"beyond 8K", R"({"width": 100000, "height": 50000})", false, "is damaged"},
        {"past any integer", R"({"width": 1e300, "height": 720})", false, "is damaged"},
        {"negative", R"({"width": -1280, "height": -720})", false, "is damaged"},
        {"x without y", R"({"width": 1280, "height": 720, "x": 5})", false, "is damaged"},
        {"far off any screen", R"({"width": 1280, "height": 720, "x": 99999, "y": 0})", false,
         "is damaged"},
        {"fullscreen as a number", R"({"width": 1280, "height": 720, "fullscreen": 1})", false,
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears a folder as well as a file, so that the next case can put its own thing at this
        // path.
        std::filesystem::remove_all(file);
        if (c.content) store(*c.content);
        if (c.directoryInstead) std::filesystem::create_directory(file);
        lines.clear();
        // A bad file gives no placement at all, not one repaired from the fields that are good.
        EXPECT_EQ(WindowMemory(file).recall(), std::nullopt);
        if (c.debugLine) {
            EXPECT_TRUE(said(c.debugLine)) << "a clear debug line";
            EXPECT_TRUE(said("the window opens at its default"));
            EXPECT_TRUE(said(file)) << "names the file";
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

TEST_F(WindowMemoryTest, AFileWrittenByHandIsReadWithItsDefaults) {
    // Keys may come in any order. A missing position reads as none and a missing fullscreen as
    // false, while the next text shows that an unknown key is ignored.
    store(R"({"height": 900, "width": 1600})");
    EXPECT_EQ(WindowMemory(file).recall(), (WindowPlacement{1600, 900, std::nullopt, false}));
    store(R"({"width": 1600, "height": 900, "x": -30, "y": 12, "fullscreen": true, "more": 1})");
    EXPECT_EQ(WindowMemory(file).recall(), (WindowPlacement{1600, 900, Position{-30, 12}, true}));
}

TEST_F(WindowMemoryTest, AFailingWriteIsSaidAndLeavesNothingHalfWritten) {
    // The folder "missing" is not there, so neither the file nor a temporary one beside it can be
    // created.
    const std::string nowhere = data.path() + "/missing/window.json";
    WindowMemory(nowhere).remember({});
    EXPECT_TRUE(said("cannot save the window setting to " + nowhere));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// The bound holds at its edge: a setting of exactly the bound is read, one byte more is not.
TEST(SettingsFile, ReadsUpToItsBoundAndNoMore) {
    test::TempDir data;
    const std::string path = data.path() + "/setting.json";
    for (const std::size_t size : {SettingsFile::kMaxBytes, SettingsFile::kMaxBytes + 1}) {
        // Truncating matters, because the second size is written over the first. The text is no
        // JSON on purpose: this layer hands over the bytes and leaves judging them to its callers.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        const SettingsFile::Contents read = SettingsFile(path).read();
        if (size <= SettingsFile::kMaxBytes) {
            EXPECT_EQ(read.found, SettingsFile::Found::Text);
            EXPECT_EQ(read.text.size(), size);
        } else {
            EXPECT_EQ(read.found, SettingsFile::Found::Unusable);
        }
    }
}

}  // namespace
}  // namespace corvana
