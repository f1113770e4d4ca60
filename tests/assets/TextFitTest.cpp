#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <set>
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

// Where the ink of a one-line text starts, set at `px` in a box of the style
// (the renderer first makes the size smaller until the line fits the box).
double inkLeft(double boxLeft, const TextStyle& style, int lineWidth) {
    if (style.align == TextStyle::Align::Center) return boxLeft + (style.boxWidth - lineWidth) / 2;
    if (style.align == TextStyle::Align::Right) return boxLeft + style.boxWidth - lineWidth;
    return boxLeft;
}

// The font size the renderer draws a line at: the style's size times the
// scale, smaller until the line fits its box (as SdlTextRenderer fits it).
int fittedPixels(TextMeasure& measure, const std::string& line, const TextStyle& style,
                 double scale) {
    int px = static_cast<int>(std::lround(style.fontSize * scale));
    if (style.multiline) return px;
    while (px > 2 && measure.width(line, style.bold, px) > style.boxWidth * scale + 0.5) --px;
    return px;
}

// Pictures this wide are the page's ground, not a plate under a caption.
constexpr double kGroundWidth = 700;

// A line of at least two letters is a caption; numbers, signs and card ranks
// stand where the artwork puts them, edges included.
bool isWords(const std::string& line) {
    int letters = 0;
    for (unsigned char ch : line)
        if (std::isalpha(ch) || ch >= 0xC0)
            ++letters;  // a letter, or one that starts a UTF-8 letter
    return letters >= 2;
}

// A field the page writes into and that shrinks what it is given to its box
// may be filled from one side of the box to the other (a count, a name), so on
// a plate the box itself keeps AssetRegistry::plateAir free of the rim.
std::vector<Overflow> shrinkFieldRimTouches(const ClassDef& def) {
    std::vector<Overflow> out;
    for (const auto& c : def.children) {
        if (!c.text || c.text->multiline || c.text->fit != TextStyle::Fit::Shrink) continue;
        const int last = c.lastFrame > 0 ? c.lastFrame : static_cast<int>(def.frames.size());
        for (int frame = std::max(1, c.firstFrame); frame <= last; ++frame) {
            const double boxRight = c.x + c.text->boxWidth;
            const double middle = c.y + c.text->boxHeight / 2;
            for (const auto& p : def.frames[frame - 1].pictures) {
                const double w = p.width > 0 ? p.width : def.width;
                const double h = p.height > 0 ? p.height : def.height;
                const bool on = w < kGroundWidth && c.x >= p.x - 1 && boxRight <= p.x + w + 1 &&
                                middle >= p.y && middle <= p.y + h;
                if (!on) continue;
                const double air = AssetRegistry::plateAir(w);
                if (c.x < p.x + air - 0.5 || boxRight > p.x + w - air + 0.5)
                    out.push_back({def.name + "/" + c.name + " frame " + std::to_string(frame) +
                                       " on " + p.svgKey,
                                   "(the box of a shrinking field)",
                                   static_cast<int>(c.text->boxWidth), w - 2 * air});
            }
        }
    }
    return out;
}

// A caption standing on a plate (its box within the plate's width, its middle
// within its height) keeps AssetRegistry::plateAir free between its ink and
// either side of the plate, or it touches the plate's rim. Texts of the
// class's frames and those of its children's shown states are laid on the
// frame's pictures (a bar caption is often its own element over a plate the
// page draws).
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
                    const bool on = w < kGroundWidth && boxLeft >= p.x - 1 &&
                                    boxRight <= p.x + w + 1 && middle >= p.y && middle <= p.y + h;
                    if (!on) continue;
                    const double air = AssetRegistry::plateAir(w);
                    std::istringstream lines(c.text.text);
                    std::string line;
                    while (std::getline(lines, line)) {
                        if (!isWords(line)) continue;
                        const int px = fittedPixels(measure, line, style, 1);
                        const int lineWidth = measure.width(line, style.bold, px);
                        const double left = c.x + inkLeft(c.text.x, style, lineWidth) * c.scale;
                        const double right = left + lineWidth * c.scale;
                        if (lineWidth < 0 || left < p.x + air - 0.5 || right > p.x + w - air + 0.5)
                            out.push_back(
                                {name + " frame " + std::to_string(frame) + " on " + p.svgKey, line,
                                 lineWidth, w - 2 * air});
                    }
                }
            }
    for (const auto& [name, def] : library.classes)
        for (const Overflow& o : shrinkFieldRimTouches(*def)) out.push_back(o);
    return out;
}

// How large the artwork's texts are on the screen. Every class is drawn at the
// smallest scale any class places it at, or moves it to (a class no other one
// places stands at scale 1 on its page), and the host shows its 768 design
// units in the window's height.
std::map<std::string, double> placementScales(const ArtLibrary& library) {
    std::map<std::string, double> scales;
    std::set<std::string> placed;
    for (const auto& [name, def] : library.classes)
        for (const auto& c : def->children)
            if (!c.className.empty()) placed.insert(c.className);
    for (const auto& [name, def] : library.classes)
        if (!placed.count(name)) scales[name] = 1;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [name, def] : library.classes) {
            const auto own = scales.find(name);
            if (own == scales.end()) continue;
            for (const auto& c : def->children) {
                if (c.className.empty()) continue;
                // A child that moves is read where its motion leaves it.
                const double s = own->second * (c.motion.empty() ? c.scale : c.motion.back().scale);
                const auto known = scales.find(c.className);
                if (known == scales.end() || s < known->second - 1e-9) {
                    scales[c.className] = s;
                    changed = true;
                }
            }
        }
    }
    return scales;
}

struct ShownSize {
    std::string where;
    std::string line;
    int px;
};

// Every line a player reads in the artwork with its font size in pixels in a
// window `windowHeight` high: the captions of the frames (for a class with
// language states, the frame of `languageState`) and the first texts and
// sizes of the fields the pages write into.
std::vector<ShownSize> shownSizes(TextMeasure& measure, const ArtLibrary& library,
                                  int languageState, double windowHeight) {
    constexpr double kDesignHeight = 768;
    const std::map<std::string, double> scales = placementScales(library);
    std::vector<ShownSize> out;
    auto add = [&](const std::string& where, const std::string& text, const TextStyle& style,
                   double scale) {
        std::istringstream lines(text.empty() ? std::string(" ") : text);
        std::string line;
        while (std::getline(lines, line))
            out.push_back({where, line, fittedPixels(measure, line, style, scale)});
    };
    for (const auto& [name, def] : library.classes) {
        const auto found = scales.find(name);
        const double scale =
            (found == scales.end() ? 1 : found->second) * windowHeight / kDesignHeight;
        for (std::size_t f = 0; f < def->frames.size(); ++f) {
            if (def->languageStates && static_cast<int>(f) + 1 != languageState) continue;
            for (const auto& t : def->frames[f].texts)
                if (!t.text.empty())
                    add(name + " frame " + std::to_string(f + 1), t.text, t.style, scale);
        }
        for (const auto& c : def->children)
            if (c.text) add(name + "/" + c.name, c.initialText, *c.text, scale * c.scale);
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

    // A plate with its caption in a box of its right part: a short line keeps
    // clear of the rim, a line as wide as the box ends on it.
    auto button = std::make_shared<ClassDef>();
    button->name = "Button";
    button->width = 330;
    button->height = 124;
    button->frames.resize(2);
    for (auto& f : button->frames) f.pictures.push_back({"button", 0, 0, 0, 0});
    TextStyle right = style;
    right.boxWidth = 210;
    button->frames[0].texts.push_back({"WWW", 112, 16, right});
    button->frames[1].texts.push_back({"WWWWWWWWWWWWW", 112, 16, right});
    ASSERT_GT(measure.width("WWWWWWWWWWWWW", false, 16), 190);
    lib.classes["Button"] = button;

    const auto found = rimTouchesOfLibrary(measure, lib);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].where, "Button frame 2 on button");
    for (std::size_t i = 1; i < found.size(); ++i) {
        EXPECT_EQ(found[i].where, "Page frame 2 on plate");
        EXPECT_EQ(found[i].line, wide);
    }
}

// The size check itself: a class placed at half size by another shows its
// captions at half their size, whichever class places it, and a line too
// wide for its box is drawn smaller, as the renderer draws it.
TEST_F(TextFit, FindsTheSizeEachTextIsShownAt) {
    ASSERT_TRUE(measure.ok());
    ArtLibrary lib;
    TextStyle style;
    style.fontSize = 20;
    style.boxWidth = 400;
    auto label = std::make_shared<ClassDef>();
    label->name = "Label";
    label->frames.resize(1);
    label->frames[0].texts.push_back({"TEXT", 0, 0, style});
    TextStyle narrow = style;
    narrow.boxWidth = 60;
    label->frames[0].texts.push_back({"A LONGER TEXT", 0, 30, narrow});
    auto page = std::make_shared<ClassDef>();
    page->name = "Page";
    page->frames.resize(1);
    for (double scale : {1.0, 0.5}) {
        ChildDef c;
        c.name = "label_mc";
        c.className = "Label";
        c.scale = scale;
        page->children.push_back(c);
    }
    ChildDef field;
    field.name = "value_txt";
    field.text = style;
    page->children.push_back(field);
    // A sign that moves: the scale it comes to rest at counts.
    auto sign = std::make_shared<ClassDef>();
    sign->name = "Sign";
    sign->frames.resize(1);
    sign->frames[0].texts.push_back({"SIGN", 0, 0, style});
    ChildDef moving;
    moving.name = "sign_mc";
    moving.className = "Sign";
    moving.motion = {{1, 0, 0, 1}, {10, 0, 0, 0.5}};
    page->children.push_back(moving);
    lib.classes["Label"] = label;
    lib.classes["Page"] = page;
    lib.classes["Sign"] = sign;

    const auto sizes = shownSizes(measure, lib, 1, 768 * 2);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].line, "TEXT");
    EXPECT_EQ(sizes[0].px, 20) << "half size in a window twice the design height";
    EXPECT_EQ(sizes[1].line, "A LONGER TEXT");
    EXPECT_LT(sizes[1].px, 20);
    EXPECT_LE(measure.width("A LONGER TEXT", false, sizes[1].px), 60);
    EXPECT_EQ(sizes[2].where, "Page/value_txt");
    EXPECT_EQ(sizes[2].px, 40);
    EXPECT_EQ(sizes[3].line, "SIGN");
    EXPECT_EQ(sizes[3].px, 20);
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

// The captions of the book games' bar under the reels (CREDITS, BET PER LINE,
// LINES, TOTAL BET, DENOM) are read at a glance: at least kBarPixels high in a
// 1280x720 window in every language, where a plate too narrow for a German or
// Russian word would set it smaller.
TEST_F(TextFit, TheBookBarCaptionsAreLargeInEveryLanguage) {
    ASSERT_TRUE(measure.ok());
    constexpr int kBarPixels = 13;
    constexpr double kScaleAt720p = 720.0 / 768;  // the game page is shown at its own size
    // Each caption of the bar with the size it is drawn at.
    const auto barSizes = [this](const ArtLibrary& lib, const std::string& stem) {
        std::vector<std::pair<std::string, int>> out;
        const auto page = lib.classes.find(stem + "Game");
        if (page == lib.classes.end()) return out;
        double barTop = -1;
        for (const auto& c : page->second->children)
            if (c.name == "denomination_btn") barTop = c.y;
        const auto add = [&](const StaticTextDef& t) {
            out.emplace_back(t.text, fittedPixels(measure, t.text, t.style, kScaleAt720p));
        };
        for (const std::string& cls : {stem + "Currency", stem + "DenominationButton"}) {
            const auto def = lib.classes.find(cls);
            if (def != lib.classes.end())
                for (const auto& t : def->second->frames[0].texts) add(t);
        }
        for (const auto& t : page->second->frames[0].texts)
            if (barTop >= 0 && t.y >= barTop) add(t);
        return out;
    };
    for (const std::string stem : {"Tirvane", "Vesperin"})
        for (const std::string language : {"en", "ru", "de"}) {
            const auto shown = barSizes(test::sharedAssetsIn(language).library(), stem);
            EXPECT_EQ(shown.size(), 5u) << stem << " " << language << ": the bar has five captions";
            for (const auto& [line, px] : shown)
                EXPECT_GE(px, kBarPixels) << stem << " " << language << ": \"" << line << "\" at "
                                          << px << " px at 1280x720";
        }
}

// Every text of the artwork a player reads is at least kSmallestPixels high
// in a 1280x720 window, in every language; the smallest size is printed.
TEST_F(TextFit, EveryTextOfTheArtworkIsReadableAt720p) {
    ASSERT_TRUE(measure.ok());
    constexpr int kSmallestPixels = 10;
    const std::vector<std::string> languages{"en", "ru", "de"};
    for (std::size_t l = 0; l < languages.size(); ++l) {
        const auto sizes = shownSizes(measure, test::sharedAssetsIn(languages[l]).library(),
                                      static_cast<int>(l) + 1, 720);
        ASSERT_FALSE(sizes.empty());
        std::string report;
        const ShownSize* smallest = &sizes.front();
        for (const ShownSize& s : sizes) {
            if (s.px < smallest->px) smallest = &s;
            if (s.px < kSmallestPixels)
                report +=
                    "\n  " + s.where + ": \"" + s.line + "\" at " + std::to_string(s.px) + " px";
        }
        std::cout << languages[l] << ": the smallest text is " << smallest->px
                  << " px at 720p: " << smallest->where << " \"" << smallest->line << "\"\n";
        EXPECT_TRUE(report.empty())
            << languages[l] << ": texts under " << kSmallestPixels << " px at 1280x720:" << report;
    }
}

}  // namespace
}  // namespace corvana
