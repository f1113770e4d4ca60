#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/AssetRegistry.h"
#include "platform/native/TextMeasure.h"
#include "support/TestPlatform.h"

// Every caption drawn into the artwork must fit the box it is laid out in:
// a line wider than its box runs over panels, borders or the screen's edge.
namespace corvana {
namespace {

struct Overflow {
    std::string where;
    std::string line;
    int width;
    double box;
};

// Lines of `text` wider than the style's box (one line each; a multiline box
// wraps by itself and is not checked here).
std::vector<Overflow> overflows(TextMeasure& measure, const std::string& where,
                                const std::string& text, const TextStyle& style) {
    std::vector<Overflow> out;
    if (style.multiline) return out;
    const int px = static_cast<int>(style.fontSize + 0.5);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const int w = measure.width(line, style.bold, px);
        // One pixel of slack for rounding in the renderer.
        if (w < 0 || w > style.boxWidth + 1) out.push_back({where, line, w, style.boxWidth});
    }
    return out;
}

using Skip = std::function<bool(const std::string& className)>;

std::vector<Overflow> overflowsOfLibrary(TextMeasure& measure, const ArtLibrary& library,
                                         const Skip& skip = {}) {
    std::vector<Overflow> all;
    auto add = [&all](std::vector<Overflow> more) {
        all.insert(all.end(), more.begin(), more.end());
    };
    for (const auto& [name, def] : library.classes) {
        if (skip && skip(name)) continue;
        for (std::size_t f = 0; f < def->frames.size(); ++f)
            for (const auto& t : def->frames[f].texts)
                add(overflows(measure, name + " frame " + std::to_string(f + 1), t.text, t.style));
        for (const auto& c : def->children)
            if (c.text && !c.initialText.empty())
                add(overflows(measure, name + "/" + c.name, c.initialText, *c.text));
    }
    return all;
}

class TextFit : public ::testing::Test {
protected:
    test::TestPlatform platform;  // captures the debug output
    TextMeasure measure;
};

TEST_F(TextFit, MeasuresWithTheRenderersFont) {
    ASSERT_TRUE(measure.ok());
    const int narrow = measure.width("iiii", false, 20);
    const int wide = measure.width("WWWW", false, 20);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 2 * narrow);
    EXPECT_GT(measure.width("WWWW", true, 20), wide);
    EXPECT_EQ(measure.width("WWWW", false, 40), 2 * wide);
}

// The check itself: a caption that is too wide, one line of several, and a
// field whose first text is too wide are found; what fits is not.
TEST_F(TextFit, FindsTheLinesThatRunOutOfTheirBox) {
    ASSERT_TRUE(measure.ok());
    ArtLibrary lib;
    auto def = std::make_shared<ClassDef>();
    def->name = "Panel";
    def->frames.resize(1);
    TextStyle style;
    style.fontSize = 17;
    style.boxWidth = 200;
    def->frames[0].texts.push_back({"fits", 0, 0, style});
    def->frames[0].texts.push_back(
        {"short\nthis second line is far too long for the box\nok", 0, 0, style});
    TextStyle wrapped = style;
    wrapped.multiline = true;
    def->frames[0].texts.push_back(
        {"a long text that wraps by itself inside its box", 0, 0, wrapped});
    ChildDef field;
    field.name = "value_txt";
    field.text = style;
    field.initialText = "999999999999999999999999999999";
    def->children.push_back(field);
    lib.classes["Panel"] = def;

    const auto found = overflowsOfLibrary(measure, lib);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].where, "Panel frame 1");
    EXPECT_EQ(found[0].line, "this second line is far too long for the box");
    EXPECT_EQ(found[1].where, "Panel/value_txt");
}

// In each language the game shows: German and Russian words are longer.
TEST_F(TextFit, EveryCaptionOfTheArtworkFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(measure.ok());
    const Skip nothing = [](const std::string&) { return false; };
    for (const std::string language : {"en", "ru", "de"}) {
        std::string report;
        AssetRegistry& assets = test::sharedAssetsIn(language);
        for (const auto& o : overflowsOfLibrary(measure, assets.library(), nothing))
            report += "\n  " + o.where + ": \"" + o.line + "\" is " + std::to_string(o.width) +
                      " px in a box of " + std::to_string(static_cast<int>(o.box));
        EXPECT_TRUE(report.empty()) << language << ": texts wider than their box:" << report;
    }
}

}  // namespace
}  // namespace corvana
