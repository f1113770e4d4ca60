#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestPlatform.h"

// corvana-artshot draws the real artwork from a sheet of commands; a bad
// sheet ends with status 2 and names its line.
namespace corvana {
namespace {

class ArtShot : public ::testing::Test {
protected:
    test::CommandRun run(const std::string& sheet) {
        const std::string file = dir.file("sheet.txt");
        std::ofstream(file) << sheet;
        return test::runCommand(
            "cd " + dir.path() +
                " && " CORVANA_BINARY_DIR "/corvana-artshot " CORVANA_SOURCE_DIR "/assets " + file,
            dir.file("out.txt"));
    }
    test::TempDir dir;
};

TEST_F(ArtShot, BadSheetsStopWithTheirLine) {
    struct Case {
        const char* sheet;
        const char* says;
    };
    const Case cases[] = {
        {"size 200 100\nplace NoSuchClass 0 0\nshot a.png\n", "line 2: the artwork has no class"},
        {"place TirvaneGambleRedButton 0 0\nchild nothing_here frame 1\n", "line 2: no element"},
        {"place TirvaneGambleRedButton 0 0\nlanguage ru\n", "line 2: language comes before"},
        {"place TirvaneGambleRedButton 0 0\nsize 10 10\n", "line 2: size comes before"},
        {"# a comment\nwobble 3\n", "line 2: unknown command wobble"},
    };
    for (const auto& c : cases) {
        const test::CommandRun r = run(c.sheet);
        EXPECT_EQ(r.status, 2) << c.sheet << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.sheet << r.output;
    }
}

// A sheet draws what it places at the sheet's size; in Russian the same
// element shows other pixels (its caption "КРАСНОЕ" instead of "RED").
TEST_F(ArtShot, DrawsTheElementsInTheLanguageAsked) {
    const std::string sheet = "size 240 160\nplace TirvaneGambleRedButton 20 15\nshot ";
    ASSERT_EQ(run(sheet + "en.png\n").status, 0);
    const test::CommandRun ru = run("language ru\n" + sheet + "ru.png\n");
    ASSERT_EQ(ru.status, 0) << ru.output;
    const test::Picture en = test::loadPicture(dir.file("en.png"));
    const test::Picture shown = test::loadPicture(dir.file("ru.png"));
    ASSERT_EQ(en.width, 240);
    ASSERT_EQ(en.height, 160);
    ASSERT_EQ(shown.pixels.size(), en.pixels.size());
    EXPECT_GT(en.colours, 50u);  // the button's gradient and caption, not an empty sheet
    std::size_t differ = 0;
    for (std::size_t i = 0; i < en.pixels.size(); ++i) differ += en.pixels[i] != shown.pixels[i];
    EXPECT_GT(differ, 200u);
}

}  // namespace
}  // namespace corvana
