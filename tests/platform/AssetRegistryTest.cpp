/*
 * Exercises the asset registry from manifest text or a temporary folder through to finished
 * display elements and sound clips. Loading gathers problems and keeps what is still usable, so
 * the tests look both at the problem list and at what can be created afterwards. Creation and
 * sound lookup report through the platform's debug lines instead, where a repeated fault must
 * appear once. Generated manifests push nesting, element count and SVG size past their limits. The
 * fixtures share one pattern: load first, then create or look up, then count the captured lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/ManifestLoader.h"
#include "platform/SoundSynth.h"
#include "platform/sdl/SdlWavDecoder.h"
#include "support/TestPlatform.h"
#include "support/WavFile.h"

namespace corvana {
namespace {

// A registry of its own per test, with the debug output captured.
class AssetRegistryTest : public ::testing::Test {
protected:
    // Counts lines that hold the text, not occurrences, so a line naming it twice adds one. The
    // lines pile up over the whole test unless it clears them.
    int linesContaining(std::string_view text) const {
        int n = 0;
        for (const auto& l : platform.debugLines) n += l.find(text) != std::string::npos;
        return n;
    }
    bool problemContains(std::string_view text) const {
        for (const auto& p : registry.problems())
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    // Comes before the registry so that it is set up first and torn down last, and is there to
    // capture lines for the registry's whole life.
    test::TestPlatform platform;
    AssetRegistry registry;
};

// ------------------------------------------------------------ broken manifests

struct BrokenCase {
    const char* label;
    const char* json;
    std::vector<const char*> mentions;  // every problem line must name these
    const char* survivingClass;         // a class that still loads, or ""
};

class BrokenManifest : public AssetRegistryTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenManifest, NamesTheProblemAndKeepsTheRest) {
    const BrokenCase& c = GetParam();
    registry.loadManifestText(c.json, "broken.json");
    ASSERT_FALSE(registry.problems().empty()) << c.label;
    // Different problem lines may satisfy different mentions; a row with two mentions does not
    // need both in the same line.
    for (const char* m : c.mentions)
        EXPECT_TRUE(problemContains(m)) << c.label << ": no problem names " << m;
    for (const auto& p : registry.problems()) {
        EXPECT_NE(p.find("broken.json"), std::string::npos) << p;
        // Calling rfind with position 0 can match only at the very start, so this is a prefix
        // test.
        EXPECT_EQ(p.rfind("AssetRegistry->", 0), 0u) << p;
    }
    // Every problem must also reach the debug output, on one line each. This is counted before
    // create below, which may print lines of its own.
    EXPECT_EQ(linesContaining("broken.json"), int(registry.problems().size()));
    // An empty name means that the row expects no class to be left, so there is nothing to create.
    if (*c.survivingClass) {
        ASSERT_TRUE(registry.hasClass(c.survivingClass)) << c.label;
        EXPECT_NE(registry.create(c.survivingClass, "x"), nullptr);
    }
}

// A faulty field costs the field, not the class around it. In the row "label beyond the frames",
// label f9 asks for frame 9 of a class with 2 frames: labels[0] is reported and A can still be
// created. Rows whose text is not valid JSON, or whose outer structure is wrong, leave no class to
// check.
const BrokenCase kBroken[] = {
    {"not json", "{\"classes\": {\"A\": {\"width\": 10,}}", {"not valid JSON"}, ""},
    {"empty text", "", {"not valid JSON"}, ""},
    {"array at top", "[1, 2]", {"should be an object"}, ""},
    {"classes not an object", "{\"classes\": [1]}", {"\"classes\""}, ""},
    {"width a string",
     R"({"classes": {"A": {"width": "wide", "height": 5}}})",
     {"class A", "\"width\" should be a number"},
     "A"},
    {"negative height",
     R"({"classes": {"A": {"width": 5, "height": -5}}})",
     {"\"height\" out of range"},
     "A"},
    {"frames a string",
     R"({"classes": {"A": {"frames": "three"}}})",
     {"class A", "\"frames\""},
     "A"},
    {"frame count zero", R"({"classes": {"A": {"frames": 0}}})", {"\"frames\" out of range"}, "A"},
    {"unknown svg key",
     R"({"classes": {"A": {"picture": "nowhere"}}})",
     {"class A", "unknown svg \"nowhere\""},
     "A"},
    {"svg path escaping the art folder",
     R"({"classes": {"A": {"picture": "../../etc/x.svg"}}})",
     {"unknown svg"},
     "A"},
    {"svg not a document",
     R"({"svg": {"p": "<circle r='1'/>"}, "classes": {"A": {"picture": "p"}}})",
     {"svg p", "no <svg>"},
     "A"},
    {"svg value a number", R"({"svg": {"p": 5}, "classes": {"B": {}}})", {"svg p"}, "B"},
    {"unknown child class",
     R"({"classes": {"A": {"children": [{"name": "kid_mc", "class": "Missing"}]}}})",
     {"child kid_mc", "unknown class Missing"},
     "A"},
    {"child not an object", R"({"classes": {"A": {"children": [7]}}})", {"children[0]"}, "A"},
    {"label beyond the frames",
     R"({"classes": {"A": {"frames": 2, "labels": [{"name": "f9", "frame": 9}]}}})",
     {"labels[0]"},
     "A"},
    {"label frame repeated",
     R"({"classes": {"A": {"frames": 3, "labels": [{"name": "a", "frame": 2}, {"name": "b", "frame": 2}]}}})",
     {"label \"b\""},
     "A"},
    {"bad colour",
     R"({"classes": {"A": {"children": [{"name": "t_txt", "text": {"colour": "red"}}]}}})",
     {"t_txt", "\"colour\""},
     "A"},
    {"bad fit",
     R"({"classes": {"A": {"children": [{"name": "t_txt", "text": {"fit": "squash"}}]}}})",
     {"t_txt", "\"fit\" should be shrink or overflow"},
     "A"},
    {"bad align",
     R"({"classes": {"A": {"frames": [{"texts": [{"text": "x", "align": "middle"}]}]}}})",
     {"texts[0]", "\"align\""},
     "A"},
    {"misspelt field", R"({"classes": {"A": {"widht": 5}}})", {"unknown field \"widht\""}, "A"},
    {"child frames reversed",
     R"({"classes": {"A": {"frames": 4, "children": [{"name": "k", "frames": [3, 2]}]}}})",
     {"\"frames\" of a child"},
     "A"},
    {"class contains itself",
     R"({"classes": {"Loop": {"children": [{"name": "again", "class": "Loop"}]}}})",
     {"class Loop contains itself (Loop > Loop)"},
     "Loop"},
    {"two classes contain each other",
     R"({"classes": {"P": {"children": [{"name": "q", "class": "Q"}]}, "Q": {"children": [{"name": "p", "class": "P"}]}}})",
     {"contains itself (P > Q > P)"},
     "P"},
    {"start frame past the child's frames",
     R"({"classes": {"A": {"children": [{"name": "b", "class": "B", "startFrame": 5}]}, "B": {"frames": 2}}})",
     {"startFrame 5"},
     "A"},
};

INSTANTIATE_TEST_SUITE_P(Loader, BrokenManifest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "width a string" becomes "width_a_string". The
                             // names must also be unique, so two labels may not differ in
                             // punctuation alone.
                             std::string n = info.param.label;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(AssetRegistryTest, DuplicateClassKeepsTheFirstAndNamesBothFiles) {
    registry.loadManifestText(R"({"classes": {"A": {"width": 10}}})", "first.json");
    registry.loadManifestText(R"({"classes": {"A": {"width": 99}}})", "second.json");
    // The clash is one problem, reported against the later file while also naming the earlier one.
    // The width of 10 below shows that the second definition neither replaces nor merges into the
    // first.
    ASSERT_EQ(registry.problems().size(), 1u);
    EXPECT_NE(registry.problems()[0].find("second.json"), std::string::npos);
    EXPECT_NE(registry.problems()[0].find("first.json"), std::string::npos);
    EXPECT_EQ(registry.classDef("A")->width, 10);
}

TEST_F(AssetRegistryTest, SelfContainingClassBuildsWithAnEmptyInnerCopy) {
    registry.loadManifestText(
        R"({"classes": {"Loop": {"width": 5, "height": 5,
             "children": [{"name": "a", "class": "Loop"}, {"name": "b", "class": "Loop"}]}}})",
        "loop.json");
    // Loading has already reported the loop once. Clearing the lines here makes the count at the
    // end cover creation alone.
    platform.debugLines.clear();
    DisplayPtr e = registry.create("Loop", "top");
    ASSERT_EQ(e->numChildren(), 2u);
    EXPECT_EQ(e->child("a")->numChildren(), 0u);
    // The inner copy keeps its name but has no class definition, which is what ends the recursion.
    EXPECT_EQ(e->child("a")->classDef(), nullptr);
    registry.create("Loop", "again");
    // Two looping children in each of two creations still give a single line, so the report is
    // made once per class and not once per element.
    EXPECT_EQ(linesContaining("class Loop contains itself"), 1);
}

TEST_F(AssetRegistryTest, NestingDeeperThanTheLimitStopsWithOneLine) {
    std::string json = R"({"classes": {)";
    // Six classes more than the limit, so the chain is certain to be cut while it still has
    // classes left to build.
    const int levels = int(AssetRegistry::kMaxDepth) + 6;
    for (int i = 0; i < levels; ++i) {
        json += "\"C" + std::to_string(i) + "\": {";
        // The last class gets no children. Naming a class beyond it would add an unknown class
        // problem and fail the empty problem list below.
        if (i + 1 < levels)
            json += R"("children": [{"name": "in", "class": "C)" + std::to_string(i + 1) + "\"}]";
        json += i + 1 < levels ? "}," : "}";
    }
    json += "}}";
    registry.loadManifestText(json, "deep.json");
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(registry.problems().empty()) << registry.problems().front();
    DisplayPtr top = registry.create("C0");
    int depth = 0;
    // Counts the steps down from the top element, which is not counted itself. A depth equal to
    // the limit therefore means limit + 1 elements in the line.
    for (DisplayObject* at = top.get(); at->numChildren() > 0; at = at->childAt(0)) ++depth;
    EXPECT_EQ(depth, int(AssetRegistry::kMaxDepth));
    EXPECT_EQ(linesContaining("nested deeper than"), 1);
}

// Classes C0 > C1 > ... > C{levels-1}, each holding the next; with `ring`
// the last holds C0 again.
std::string chainOfClasses(int levels, bool ring) {
    std::string json = R"({"classes": {)";
    for (int i = 0; i < levels; ++i) {
        // Picks the class to hold, with -1 for none. For three levels the values are 1, 2, -1 as a
        // chain and 1, 2, 0 as a ring.
        const int next = i + 1 < levels ? i + 1 : (ring ? 0 : -1);
        json += "\"C" + std::to_string(i) + "\": {";
        if (next >= 0)
            json += R"("children": [{"name": "in", "class": "C)" + std::to_string(next) + "\"}]";
        json += i + 1 < levels ? "}," : "}";
    }
    return json + "}}";
}

TEST_F(AssetRegistryTest, AChainOfAHundredThousandClassesIsCheckedAndBuiltWithinTheLimit) {
    constexpr int kLevels = 100000;
    registry.loadManifestText(chainOfClasses(kLevels, false), "chain.json");
    // A long chain without a loop is valid to load. The depth limit applies when an element is
    // created, not when the definitions are checked.
    ASSERT_TRUE(registry.problems().empty()) << registry.problems().front();
    DisplayPtr top = registry.create("C0");
    int depth = 0;
    for (DisplayObject* at = top.get(); at->numChildren() > 0; at = at->childAt(0)) ++depth;
    EXPECT_EQ(depth, int(AssetRegistry::kMaxDepth));
    // Every class of the chain, from the middle on too, is built the same way.
    EXPECT_EQ(registry.create("C" + std::to_string(kLevels / 2))->childAt(0)->className(),
              "C" + std::to_string(kLevels / 2 + 1));
}

TEST_F(AssetRegistryTest, ARingOfAHundredThousandClassesIsOneShortProblem) {
    // The check must cope with this length without one call stack level per class, or a change to
    // plain recursion could exhaust the stack here.
    constexpr int kLevels = 100000;
    registry.loadManifestText(chainOfClasses(kLevels, true), "ring.json");
    // All the classes lie on the same ring, yet it is reported once, not once for each class that
    // can reach itself.
    ASSERT_EQ(registry.problems().size(), 1u);
    const std::string& line = registry.problems().front();
    EXPECT_NE(line.find("contains itself (C0 > C1 > "), std::string::npos) << line.substr(0, 200);
    // The middle of the path is folded into a count, here 100000 - 12 = 99988, while its start and
    // its closing step back to C0 stay readable. Without the folding the line would hold a hundred
    // thousand names.
    EXPECT_NE(line.find("(" + std::to_string(kLevels - 12) + " more)"), std::string::npos);
    EXPECT_NE(line.find(" > C" + std::to_string(kLevels - 1) + " > C0)"), std::string::npos);
    EXPECT_LT(line.size(), 400u);
}

TEST_F(AssetRegistryTest, ClassesThatMultiplyStopAtTheElementLimit) {
    // Ten of ten of ... six levels deep: a million elements asked for.
    std::string json = R"({"classes": {)";
    // Classes M0 to M5 each hold ten of the next, and M5 holds none. Built whole, M0 would come to
    // 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 elements.
    constexpr int kLevels = 6;
    for (int i = 0; i < kLevels; ++i) {
        json += "\"M" + std::to_string(i) + R"(": {"children": [)";
        // For the last class the second condition fails at once, so its children array is written
        // empty.
        for (int k = 0; k < 10 && i + 1 < kLevels; ++k)
            json += std::string(k ? "," : "") + R"({"name": "k)" + std::to_string(k) +
                    R"(", "class": "M)" + std::to_string(i + 1) + "\"}";
        json += i + 1 < kLevels ? "]}," : "]}";
    }
    json += "}}";
    registry.loadManifestText(json, "many.json");
    ASSERT_TRUE(registry.problems().empty()) << registry.problems().front();
    DisplayPtr top = registry.create("M0", "top");
    std::size_t elements = 0;
    // The walk visits the starting element as well as everything below it, as the 1 in the sum for
    // M3 further down shows.
    top->forEach([&](DisplayObject&) { ++elements; });
    EXPECT_GE(elements, AssetRegistry::kMaxElements);
    // The total may pass the limit slightly, because children that come after it are still added
    // as empty elements. The allowance is ten siblings on each of six levels, 60 in all.
    EXPECT_LE(elements, AssetRegistry::kMaxElements + kLevels * 10);
    // The children past the limit are still there by name, as empty layers.
    EXPECT_NE(top->child("k9"), nullptr);
    EXPECT_EQ(top->child("k9")->numChildren(), 0u);
    registry.create("M0", "again");
    // M0 was created twice by now, and both runs hit the limit, but the line is printed once per
    // class.
    EXPECT_EQ(linesContaining("class M0 makes more than"), 1);
    // A class below the limit is built whole.
    DisplayPtr small = registry.create("M3");
    std::size_t smallCount = 0;
    small->forEach([&](DisplayObject&) { ++smallCount; });
    // M3 itself, ten M4 and a hundred M5, 111 elements. Creating it after M0 also shows that the
    // element count starts afresh with each call.
    EXPECT_EQ(smallCount, 1u + 10u + 100u);
}

TEST_F(AssetRegistryTest, AnSvgDocumentPastTheSizeLimitIsAProblem) {
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><!--";
    // The filler alone is as long as the limit, so the markup around it takes the document over.
    // It sits inside an XML comment, which leaves size as the only thing wrong with the document.
    doc.append(ManifestLoader::kMaxSvgBytes, 'x');
    doc += "--></svg>";
    registry.loadManifestText(R"({"svg": {"huge": ")" + doc + R"(", "small": "<svg/>"},
        "classes": {"A": {"picture": "huge"}, "B": {"picture": "small"}}})",
                              "huge.json");
    EXPECT_TRUE(problemContains("svg huge: larger than"));
    // A rejected document is not stored, so the class that uses it gets a second problem for an
    // unknown key.
    EXPECT_TRUE(problemContains("unknown svg \"huge\""));
    EXPECT_FALSE(problemContains("svg small"));
    EXPECT_EQ(registry.library().svgs.count("huge"), 0u);
}

TEST_F(AssetRegistryTest, UnknownClassGivesNamedEmptyElementAndOneLinePerName) {
    DisplayPtr a = registry.create("NoSuchThing", "thing_mc");
    registry.create("NoSuchThing", "other_mc");
    registry.create("AlsoMissing");
    EXPECT_EQ(a->name(), "thing_mc");
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(a->totalFrames(), 1);
    // The line is tied to the class name: two elements with different names but the same missing
    // class share one.
    EXPECT_EQ(linesContaining("AssetRegistry->create: unknown class NoSuchThing"), 1);
    EXPECT_EQ(linesContaining("AssetRegistry->create: unknown class AlsoMissing"), 1);
}

TEST_F(AssetRegistryTest, MissingDirectoryIsAProblemNotACrash) {
    registry.loadDirectory("/nonexistent/corvana-assets");
    EXPECT_TRUE(problemContains("no art folder"));
    EXPECT_FALSE(registry.hasClass("Anything"));
}

// ------------------------------------------------------------ building elements

constexpr const char* kButtonArt = R"({
  "svg": {"off": "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='80'><rect width='90' height='80'/></svg>",
          "lit": "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='80'><circle r='9'/></svg>"},
  "classes": {
    "Lamp": {"width": 20, "height": 20, "frames": [{"pictures": ["off"]}, {"pictures": ["lit"]}, {}],
             "labels": [{"name": "on", "frame": 2, "loop": true}]},
    "Button": {
      "width": 90, "height": 80, "frames": 10, "picture": "off", "hitArea": false, "loop": true,
      "labels": [{"name": "press", "frame": 5}, {"name": "idle", "frame": 1}],
      "children": [
        {"name": "status_mc", "class": "Lamp", "x": 4, "y": 6, "scale": 0.5, "startFrame": 2, "autoPlay": true},
        {"name": "hidden_mc", "class": "Lamp", "visible": false},
        {"name": "late_mc", "class": "Lamp", "frames": [5, 8]},
        {"name": "mover_mc", "class": "Lamp", "x": 10, "y": 10,
         "motion": [{"frame": 1, "x": 0, "y": 0}, {"frame": 10, "x": 90, "y": -18, "scale": 2}]},
        {"name": "layer_mc"},
        {"name": "caption_txt", "x": 3, "text": {"width": 80, "height": 22, "size": 18, "colour": "#ffee8880",
                                                  "align": "center", "bold": true, "multiline": true},
         "initial": "START"}
      ]
    }
  }
})";

TEST_F(AssetRegistryTest, CreatesClassWithChildrenFramesLabelsAndTexts) {
    registry.loadManifestText(kButtonArt, "button.json");
    // The manifest has to load cleanly first; otherwise a wrong value below could come from a
    // dropped field and not from how the element is built.
    ASSERT_TRUE(registry.problems().empty()) << registry.problems().front();
    DisplayPtr b = registry.create("Button", "btn_mc");
    EXPECT_EQ(b->name(), "btn_mc");
    EXPECT_EQ(b->className(), "Button");
    EXPECT_EQ(b->totalFrames(), 10);
    EXPECT_EQ(b->boxWidth(), 90);
    EXPECT_FALSE(b->classDef()->hitArea);
    EXPECT_TRUE(b->classDef()->loop);
    // labels come sorted by frame
    ASSERT_EQ(b->classDef()->labels.size(), 2u);
    // The manifest lists press (frame 5) before idle (frame 1), so finding idle first proves the
    // sorting.
    EXPECT_EQ(b->classDef()->labels[0].name, "idle");
    EXPECT_EQ(b->frameOfLabel("press"), 5);
    // the picture shorthand stands on every frame
    for (const auto& f : b->classDef()->frames) ASSERT_EQ(f.pictures.at(0).svgKey, "off");

    ASSERT_EQ(b->numChildren(), 6u);
    DisplayObject* status = b->child("status_mc");
    EXPECT_EQ(status->className(), "Lamp");
    EXPECT_EQ(status->x(), 4);
    EXPECT_EQ(status->y(), 6);
    EXPECT_EQ(status->scale(), 0.5);
    // Taken from startFrame. Lamp has three frames, so 2 is within its range, and autoPlay then
    // leaves it running from there.
    EXPECT_EQ(status->currentFrame(), 2);
    EXPECT_TRUE(status->isPlaying());
    EXPECT_EQ(status->parent(), b.get());
    EXPECT_FALSE(b->child("hidden_mc")->visible());
    EXPECT_FALSE(b->child("late_mc")->shown());  // declared on frames 5..8 only
    // A child entry with neither class nor text becomes a plain empty element without a
    // definition.
    EXPECT_EQ(b->child("layer_mc")->classDef(), nullptr);

    DisplayObject* caption = b->child("caption_txt");
    ASSERT_TRUE(caption->isTextField());
    EXPECT_EQ(caption->text(), "START");
    EXPECT_EQ(caption->x(), 3);
    const TextStyle& s = *caption->textStyle();
    EXPECT_EQ(s.boxWidth, 80);
    EXPECT_EQ(s.fontSize, 18);
    // The eight digits are red, green, blue and then alpha, so the final 80 is the opacity.
    EXPECT_EQ(s.colour, 0xFFEE8880u);
    EXPECT_EQ(s.align, TextStyle::Align::Center);
    EXPECT_TRUE(s.bold);
    EXPECT_TRUE(s.multiline);
}

TEST_F(AssetRegistryTest, ChildPresenceAndMotionFollowTheParentsFrame) {
    registry.loadManifestText(kButtonArt, "button.json");
    DisplayPtr b = registry.create("Button", "btn_mc");
    // The motion keys override the child's own x and y of 10, from the first frame on.
    DisplayObject* mover = b->child("mover_mc");
    // placed by the first key at creation, not by its own x/y
    EXPECT_EQ(mover->x(), 0);
    EXPECT_EQ(mover->y(), 0);
    b->gotoAndStop(4);  // a third of the way from key 1 to key 10
    // Values run linearly between keys: (4 - 1) / (10 - 1) = 1/3, so x is 90 / 3 = 30 and y is -18
    // / 3 = -6. The first key gives no scale and counts as 1, so scale is 1 + 1/3.
    EXPECT_DOUBLE_EQ(mover->x(), 30);
    EXPECT_DOUBLE_EQ(mover->y(), -6);
    EXPECT_DOUBLE_EQ(mover->scale(), 4.0 / 3.0);
    // The range [5, 8] includes both ends, so the child is hidden on 4, shown on 5 and hidden
    // again on 9. It stays in the tree throughout and can be found by name even while hidden.
    EXPECT_FALSE(b->child("late_mc")->shown());
    b->gotoAndStop(5);
    EXPECT_TRUE(b->child("late_mc")->shown());
    b->gotoAndStop(9);
    EXPECT_FALSE(b->child("late_mc")->shown());
    b->gotoAndStop(10);
    EXPECT_DOUBLE_EQ(mover->x(), 90);
    EXPECT_DOUBLE_EQ(mover->scale(), 2);
}

TEST_F(AssetRegistryTest, EachCreateIsAnIndependentElement) {
    registry.loadManifestText(kButtonArt, "button.json");
    DisplayPtr one = registry.create("Button", "a");
    DisplayPtr two = registry.create("Button", "b");
    one->child("caption_txt")->setText("changed");
    one->gotoAndStop(5);
    EXPECT_EQ(two->child("caption_txt")->text(), "START");
    EXPECT_EQ(two->currentFrame(), 1);
    // Text and current frame belong to the element, while the definition is one object used by
    // both. Changing a definition through one element would therefore show in the other.
    EXPECT_EQ(one->classDef(), two->classDef());  // the definition is shared
}

TEST_F(AssetRegistryTest, FieldsWithDefaultsAndCommentKeys) {
    registry.loadManifestText(
        R"({"_note": "comment", "classes": {"Plain": {"_why": "x", "children": [{"name": "t_txt", "text": {}}]}}})",
        "plain.json");
    // Keys that begin with an underscore are accepted as comments, whereas any other unknown key,
    // such as "widht" in the broken cases, is a problem.
    EXPECT_TRUE(registry.problems().empty());
    auto def = registry.classDef("Plain");
    // A class without "frames" still has one frame, so an element always has a frame to stand on.
    EXPECT_EQ(def->frames.size(), 1u);
    EXPECT_TRUE(def->hitArea);
    EXPECT_FALSE(def->loop);
    const TextStyle& s = *def->children[0].text;
    EXPECT_EQ(s.colour, 0xFFFFFFFFu);
    EXPECT_EQ(s.align, TextStyle::Align::Left);
}

TEST(ManifestColour, ParsesBothFormsAndRejectsOthers) {
    // Six digits get full opacity, FF, appended; eight digits bring their own alpha. Upper and
    // lower case are both accepted.
    EXPECT_EQ(ManifestLoader::parseColour("#ff8000"), 0xFF8000FFu);
    EXPECT_EQ(ManifestLoader::parseColour("#FF800040"), 0xFF800040u);
    // In order: nothing at all, no leading #, four digits, seven digits, letters that are not hex,
    // and ten digits. Only exactly six or eight hex digits will do.
    for (const char* bad : {"", "ff8000", "#ff80", "#ff80001", "#gg0000", "#ff8000ff00"})
        EXPECT_FALSE(ManifestLoader::parseColour(bad).has_value()) << bad;
}

// ------------------------------------------------------------ files and sounds

// An assets folder of the test's own making.
class AssetFolderTest : public AssetRegistryTest {
protected:
    // The registry is handed the decoder's address, so the fixture keeps the decoder as a member
    // for as long as the test runs.
    AssetFolderTest() { registry.setSoundFileDecoder(&soundFiles); }
    const SdlWavDecoder soundFiles;
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / rel;
        // An output stream does not create missing folders, so they have to exist before the file
        // is opened.
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps WAV bytes from being altered on platforms that translate line ends.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads the folder.
        std::ofstream(p, std::ios::binary) << text;
    }
    static SoundClip tone(int ms, std::int16_t level) {
        SoundClip c;
        // Fills the clip with one constant level at 44100 samples a second, which makes any sample
        // easy to check: 40 ms gives 44100 * 40 / 1000 = 1764 samples.
        c.samples.assign(std::size_t(44100 * ms / 1000), level);
        return c;
    }

    test::TempDir dir;
};

TEST_F(AssetFolderTest, LoadsNestedManifestsSvgFilesAndChecksAcrossFiles) {
    write(
        "art/a/parent.json",
        R"({"classes": {"Parent": {"picture": "pics/board.svg", "children": [{"name": "c", "class": "Child"}]}}})");
    write("art/b/child.json", R"({"classes": {"Child": {"frames": 3}}})");
    write("art/pics/board.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    write("art/notes.txt", "not a manifest");
    registry.loadDirectory(dir.path());
    // Parent and Child live in different files, so child names can be checked only after every
    // manifest is read. The text file beside them is passed over without a problem.
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
    EXPECT_EQ(registry.create("Parent")->child("c")->totalFrames(), 3);
    // SVG files are keyed by their path below the art folder, and the picture field must use the
    // same form. Origins, by contrast, are given from the assets folder itself.
    EXPECT_EQ(registry.library().svgs.count("pics/board.svg"), 1u);
    EXPECT_EQ(registry.originOf("Child"), "art/b/child.json");
}

TEST_F(AssetFolderTest, OneBrokenFileDoesNotStopTheOthers) {
    write("art/bad.json", "{ this is not json");
    write("art/good.json", R"({"classes": {"Good": {}}})");
    write(
        "sounds/bad.json",
        R"({"sounds": {"Beep": {"parts": [{"wave": "kazoo", "notes": [{"f": 440, "ms": 50}]}]}}})");
    write("sounds/good.json",
          R"({"sounds": {"Boop": {"parts": [{"notes": [{"f": 440, "ms": 50}]}]}}})");
    registry.loadDirectory(dir.path());
    EXPECT_TRUE(problemContains("art/bad.json: not valid JSON"));
    // The problem text leads from file to sound to part, so the faulty entry can be found without
    // searching the manifest.
    EXPECT_TRUE(problemContains("sounds/bad.json: sound Beep: parts[0]: unknown wave \"kazoo\""));
    EXPECT_TRUE(registry.hasClass("Good"));
    EXPECT_TRUE(registry.hasSound("Boop"));
    EXPECT_TRUE(registry.hasSound("Beep"));  // falls back to a sine
}

TEST_F(AssetFolderTest, SoundRecipeProblems) {
    // Supplies an art folder, since a missing one is reported as a problem of its own.
    write("art/x.json", "{}");
    write("sounds/s.json", R"({"sounds": {
        "Silent": {"parts": [{"notes": [{"f": 440, "ms": 0}]}]},
        "NoMs": {"parts": [{"notes": [{"f": 440}, {"f": 300, "ms": 20}]}]},
        "bad name!": {"parts": []},
        "Loud": {"parts": [{"gain": 9, "notes": [{"f": 440, "ms": 20}]}]},
        "Endless": {"parts": [{"notes": [{"f": 440, "ms": 600000}, {"f": 440, "ms": 600000}]}]}}})");
    registry.loadDirectory(dir.path());
    EXPECT_TRUE(problemContains("sound Silent: the recipe makes no sound"));
    // A recipe whose only note lasts 0 ms is dropped, so that looking the name up does not yield
    // an empty clip.
    EXPECT_FALSE(registry.hasSound("Silent"));
    EXPECT_TRUE(problemContains("sound NoMs: parts[0]: notes[0]: a note needs \"ms\""));
    EXPECT_TRUE(problemContains("sound bad name!"));
    EXPECT_TRUE(problemContains("sound Loud: parts[0]: \"gain\" out of range"));
    EXPECT_TRUE(problemContains("sound Endless: the recipe lasts longer than 60 s"));
    // The two notes add up to 1200 s against a limit of 60 s. The recipe is refused as a whole,
    // not cut to length.
    EXPECT_FALSE(registry.hasSound("Endless"));
}

TEST_F(AssetFolderTest, WavOverridesTheRecipeAndIsCached) {
    write("art/x.json", "{}");
    write("sounds/s.json",
          R"({"sounds": {"SoundKBet": {"parts": [{"notes": [{"f": 440, "ms": 500}]}]}}})");
    // The file lasts 40 ms and the recipe 500 ms, so the duration alone tells which of them was
    // used.
    write("sounds/SoundKBet.wav", test::wavOf(tone(40, 1234)));
    registry.loadDirectory(dir.path());
    ClipPtr clip = registry.sound("SoundKBet");
    EXPECT_EQ(clip->durationMs(), 40);
    EXPECT_EQ(clip->samples.at(10), 1234);
    EXPECT_EQ(clip->name, "SoundKBet");
    // Comparing the pointers shows that the second lookup returns the stored clip and does not
    // decode the file again.
    EXPECT_EQ(registry.sound("SoundKBet").get(), clip.get());
}

TEST_F(AssetFolderTest, MalformedWavFallsBackToTheRecipe) {
    write("art/x.json", "{}");
    write("sounds/s.json",
          R"({"sounds": {"SoundKBet": {"parts": [{"notes": [{"f": 440, "ms": 500}]}]}}})");
    // Starts with the right RIFF tag but has no usable chunks after it, so the decoder has to
    // reject the content and not just the first bytes.
    write("sounds/SoundKBet.wav", "RIFF....WAVEjunk");
    write("sounds/OnlyWav.wav", "garbage");
    registry.loadDirectory(dir.path());
    // The 500 ms length is the recipe's. The two counts below check that the failed file and the
    // fallback are each reported once.
    EXPECT_EQ(registry.sound("SoundKBet")->durationMs(), 500);
    EXPECT_EQ(linesContaining("SoundKBet.wav"), 1);
    EXPECT_EQ(linesContaining("playing the recipe"), 1);
    // a broken WAV without a recipe plays silence
    ClipPtr only = registry.sound("OnlyWav");
    // The same 100 ms of silence that an unknown sound gets, so a caller still receives a clip it
    // can play.
    EXPECT_EQ(only->durationMs(), 100);
}

TEST_F(AssetRegistryTest, UnknownSoundIsShortSilenceWithOneLine) {
    for (int i = 0; i < 3; ++i) {
        // Asked for three times, with a usable clip each time but only one line in total. Callers
        // can go on playing a missing sound without checking for null or flooding the output.
        ClipPtr c = registry.sound("SoundNope");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->durationMs(), 100);
        for (auto s : c->samples) ASSERT_EQ(s, 0);
    }
    EXPECT_EQ(linesContaining("AssetRegistry->sound: unknown sound SoundNope"), 1);
    // a name that could leave the sounds folder is just unknown
    EXPECT_EQ(registry.sound("../../x")->durationMs(), 100);
    EXPECT_FALSE(registry.hasSound("SoundNope"));
}

}  // namespace
}  // namespace corvana
