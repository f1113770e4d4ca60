#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A caption whose box is as wide as a picture of the same frame stands on
// that plate: its lines keep AssetRegistry::plateAir free on either side, or
// they touch the plate's rim. Texts of the class's frames and those of its
// children's shown states are laid on the frame's pictures (a bar caption is
// often its own element over a plate the page draws).
struct Caption {
    StaticTextDef text;
    double x = 0, y = 0, scale = 1;  // where the text's element stands in the class
};

std::vector<Caption> captionsOn(const ArtLibrary& library, const ClassDef& def, int frame) {
    std::vector<Caption> out;
    for (const auto& t : def.frames[frame - 1].texts) out.push_back({t});
    for (const auto& c : def.children) {
        if (c.className.empty() || !c.visible || frame < c.firstFrame ||
            (c.lastFrame > 0 && frame > c.lastFrame))
            continue;
        const auto child = library.classes.find(c.className);
        if (child == library.classes.end()) continue;
        const auto shown = static_cast<std::size_t>(std::max(1, c.startFrame));
        if (shown > child->second->frames.size()) continue;
        for (const auto& t : child->second->frames[shown - 1].texts)
            out.push_back({t, c.x, c.y, c.scale});
    }
    return out;
}

std::vector<Overflow> rimTouchesOfLibrary(TextMeasure& measure, const ArtLibrary& library) {
    std::vector<Overflow> out;
    for (const auto& [name, def] : library.classes)
        for (int frame = 1; frame <= static_cast<int>(def->frames.size()); ++frame)
            for (const Caption& c : captionsOn(library, *def, frame)) {
                const TextStyle& style = c.text.style;
                if (style.multiline) continue;
                const double boxLeft = c.x + c.text.x * c.scale;
                const double boxRight = boxLeft + style.boxWidth * c.scale;
                const double middle = c.y + (c.text.y + style.boxHeight / 2) * c.scale;
                for (const auto& p : def->frames[frame - 1].pictures) {
                    const double w = p.width > 0 ? p.width : def->width;
                    const double h = p.height > 0 ? p.height : def->height;
                    const bool spans = std::abs(boxLeft - p.x) <= 1 &&
                                       std::abs(boxRight - (p.x + w)) <= 1 && middle >= p.y &&
                                       middle <= p.y + h;
                    if (!spans) continue;
                    const int px = static_cast<int>(style.fontSize + 0.5);
                    const double room = (w - 2 * AssetRegistry::plateAir(w)) / c.scale;
                    std::istringstream lines(c.text.text);
                    std::string line;
                    while (std::getline(lines, line)) {
                        const int lineWidth = measure.width(line, style.bold, px);
                        if (lineWidth < 0 || lineWidth > room + 0.5)
                            out.push_back(
                                {name + " frame " + std::to_string(frame) + " on " + p.svgKey, line,
                                 lineWidth, room});
                    }
                }
            }
    return out;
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

// The plate check itself: a caption filling its plate edge to edge is found,
// in the class's own frame and as a child's caption over the class's plate;
// one with air beside it, and one on a picture it does not span, are not.
TEST_F(TextFit, FindsCaptionsThatTouchTheRimOfTheirPlate) {
    ASSERT_TRUE(measure.ok());
    TextStyle style;
    style.fontSize = 16;
    style.boxWidth = 112;
    style.align = TextStyle::Align::Center;
    const std::string wide = "WWWWWWW";  // about 110 px at 16 px: no air
    ASSERT_GT(measure.width(wide, false, 16), 112 - 2 * AssetRegistry::plateAir(112));
    ASSERT_LT(measure.width("WWW", false, 16), 112 - 2 * AssetRegistry::plateAir(112));

    ArtLibrary lib;
    auto caption = std::make_shared<ClassDef>();
    caption->name = "Caption";
    caption->width = 112;
    caption->frames.resize(1);
    caption->frames[0].texts.push_back({wide, 0, 12, style});
    auto page = std::make_shared<ClassDef>();
    page->name = "Page";
    page->width = 400;
    page->height = 200;
    page->frames.resize(2);
    for (auto& f : page->frames) f.pictures.push_back({"plate", 100, 50, 112, 104});
    page->frames[0].texts.push_back({"WWW", 100, 62, style});  // air: fine
    page->frames[1].texts.push_back({wide, 100, 62, style});   // edge to edge
    page->frames[1].texts.push_back({wide, 100, 170, style});  // below the plate
    ChildDef child;
    child.name = "caption_mc";
    child.className = "Caption";
    child.x = 100;
    child.y = 50;
    child.firstFrame = 2;
    page->children.push_back(child);
    lib.classes["Caption"] = caption;
    lib.classes["Page"] = page;

    const auto found = rimTouchesOfLibrary(measure, lib);
    ASSERT_EQ(found.size(), 2u);
    for (const auto& o : found) {
        EXPECT_EQ(o.where, "Page frame 2 on plate");
        EXPECT_EQ(o.line, wide);
    }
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

// Every caption standing on a plate keeps clear of its rim, in every language.
TEST_F(TextFit, EveryCaptionOnAPlateKeepsAirBesideItsRim) {
    ASSERT_TRUE(measure.ok());
    for (const std::string language : {"en", "ru", "de"}) {
        std::string report;
        for (const auto& o : rimTouchesOfLibrary(measure, test::sharedAssetsIn(language).library()))
            report += "\n  " + o.where + ": \"" + o.line + "\" is " + std::to_string(o.width) +
                      " px where the plate leaves " + std::to_string(static_cast<int>(o.box));
        EXPECT_TRUE(report.empty())
            << language << ": captions touching their plate's rim:" << report;
    }
}

}  // namespace
}  // namespace corvana
