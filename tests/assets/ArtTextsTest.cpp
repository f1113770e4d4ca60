#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/AssetRegistry.h"
#include "platform/ManifestLoader.h"
#include "support/TestPlatform.h"

// The artwork's static texts in Russian and German: one table per language
// that the loader puts in place of the English texts.
namespace corvana {
namespace {

int lineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TextTable readTable(const std::string& language) {
    std::ifstream in(CORVANA_SOURCE_DIR "/assets/texts/" + language + ".json");
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> problems;
    ManifestLoader loader(language, [&](const std::string& m) { problems.push_back(m); });
    auto table = loader.parseTexts(s.str());
    EXPECT_TRUE(table.has_value()) << language;
    EXPECT_TRUE(problems.empty()) << problems.front();
    return table.value_or(TextTable{});
}

// Every static text of the English artwork, except the language states.
std::set<std::string> artworkTexts() {
    std::set<std::string> out;
    for (const auto& [name, def] : test::sharedAssets().library().classes) {
        if (def->languageStates) continue;
        for (const auto& frame : def->frames)
            for (const auto& t : frame.texts) out.insert(t.text);
    }
    return out;
}

// Every text a player can read has its form in each language, nothing in a
// table is left over from texts the artwork no longer has, and no form needs
// more lines than the English text has room for.
TEST(ArtTexts, EveryTextHasItsRussianAndGermanFormAndKeepsItsLines) {
    const std::set<std::string> texts = artworkTexts();
    ASSERT_GT(texts.size(), 100u);
    for (const std::string language : {"ru", "de"}) {
        const TextTable table = readTable(language);
        EXPECT_EQ(table.language, language);
        std::string missing, stale, longer;
        for (const auto& t : texts) {
            const auto form = table.texts.find(t);
            if (form == table.texts.end()) {
                missing += "\n  \"" + t + "\"";
                continue;
            }
            if (form->second.empty() || lineCount(form->second) > lineCount(t))
                longer += "\n  \"" + t + "\" -> \"" + form->second + "\"";
        }
        for (const auto& [english, form] : table.texts)
            if (!texts.count(english)) stale += "\n  \"" + english + "\"";
        EXPECT_TRUE(missing.empty()) << language << ": texts without a form:" << missing;
        EXPECT_TRUE(stale.empty()) << language << ": forms of texts the artwork lacks:" << stale;
        EXPECT_TRUE(longer.empty()) << language << ": empty forms or more lines:" << longer;
    }
}

// The artwork loaded in a language shows the table's forms and nothing of
// the English texts that have another form; the language states keep their
// own three languages.
TEST(ArtTexts, TheArtworkInALanguageShowsItsForms) {
    for (const std::string language : {"ru", "de"}) {
        const TextTable table = readTable(language);
        const ArtLibrary& english = test::sharedAssets().library();
        const ArtLibrary& shown = test::sharedAssetsIn(language).library();
        int changed = 0;
        for (const auto& [name, def] : english.classes) {
            const auto& other = shown.classes.at(name);
            for (std::size_t f = 0; f < def->frames.size(); ++f)
                for (std::size_t t = 0; t < def->frames[f].texts.size(); ++t) {
                    const std::string& en = def->frames[f].texts[t].text;
                    const std::string& now = other->frames[f].texts[t].text;
                    const std::string want = def->languageStates ? en : table.texts.at(en);
                    EXPECT_EQ(now, want) << language << " " << name << " frame " << f + 1;
                    changed += now != en;
                }
        }
        EXPECT_GT(changed, 100) << language;
    }
}

// The mechanism on a small manifest: forms replace texts, missing ones stay
// English with a debug line, language states and elements made before are
// left as they were.
TEST(ArtTexts, ApplyingATableReplacesDefinitionsWithoutTouchingElementsMadeBefore) {
    test::TestPlatform platform;
    AssetRegistry assets;
    assets.loadManifestText(R"({"classes": {
        "Plate": {"width": 100, "height": 40, "frames": [
            {"texts": [{"text": "RED", "width": 100, "height": 20}]},
            {"texts": [{"text": "NO FORM", "width": 100, "height": 20}]}]},
        "Title": {"width": 100, "height": 40, "languageStates": true, "frames": [
            {"texts": [{"text": "RED", "width": 100, "height": 20}]},
            {"texts": [{"text": "КРАСНОЕ", "width": 100, "height": 20}]},
            {"texts": [{"text": "ROT", "width": 100, "height": 20}]}]}}})",
                            "small");
    ASSERT_TRUE(assets.problems().empty()) << assets.problems().front();
    const auto before = assets.classDef("Plate");
    TextTable table;
    table.language = "de";
    table.texts = {{"RED", "ROT"}, {"КРАСНОЕ", "falsch"}};
    EXPECT_EQ(assets.applyTexts(table), 1);
    EXPECT_EQ(assets.classDef("Plate")->frames[0].texts[0].text, "ROT");
    EXPECT_EQ(assets.classDef("Plate")->frames[1].texts[0].text, "NO FORM");
    EXPECT_EQ(assets.classDef("Title")->frames[0].texts[0].text, "RED");
    EXPECT_EQ(assets.classDef("Title")->frames[1].texts[0].text, "КРАСНОЕ");
    EXPECT_EQ(before->frames[0].texts[0].text, "RED");
    // A form wider than its box is set smaller, never below three fifths of
    // its size; one that fits keeps its size. Width here: half the size per letter.
    AssetRegistry sized;
    sized.loadManifestText(R"({"classes": {"Plate": {"width": 100, "height": 40, "frames": [
        {"texts": [{"text": "A", "width": 100, "height": 20, "size": 20},
                   {"text": "B", "width": 100, "height": 20, "size": 20},
                   {"text": "C", "width": 100, "height": 20, "size": 20}]}]}}})",
                           "sized");
    TextTable longer;
    longer.texts = {{"A", "01234567"}, {"B", "0123456789A"}, {"C", "0123456789ABCDEFGHIJKLMN"}};
    sized.applyTexts(longer, [](const std::string& line, bool, int px) {
        return static_cast<int>(line.size()) * px / 2;
    });
    const auto& shown = sized.classDef("Plate")->frames[0].texts;
    EXPECT_EQ(shown[0].style.fontSize, 20);  // 80 px, the box less 10 px of air each side
    EXPECT_EQ(shown[1].style.fontSize, 14);  // 11 letters fit those 80 px at 14 px
    EXPECT_EQ(shown[2].style.fontSize, 12);  // too long for any size: the smallest
    const bool named = std::any_of(
        platform.debugLines.begin(), platform.debugLines.end(), [](const std::string& l) {
            return l.find("1 texts have no form in \"de\"") != std::string::npos &&
                   l.find("NO FORM") != std::string::npos;
        });
    EXPECT_TRUE(named);
}

// A broken table never stops the game: it is reported, and the artwork
// stays as it was or takes what is usable.
TEST(ArtTexts, BrokenTablesAreReported) {
    struct Case {
        const char* json;
        bool parsed;
        std::size_t entries;
        bool reported;
    };
    const Case cases[] = {
        {"not json", false, 0, true},
        {R"({"language": "ru"})", false, 0, true},
        {R"({"language": "ru", "texts": ["RED"]})", false, 0, true},
        {R"({"language": "ru", "texts": {"RED": 3, "BLACK": "ЧЁРНОЕ"}})", true, 1, true},
        {R"({"language": "ru", "texts": {"RED": "КРАСНОЕ"}, "extra": 1})", true, 1, true},
        {R"({"language": "ru", "texts": {"RED": "КРАСНОЕ", "BLACK": "ЧЁРНОЕ"}})", true, 2, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        ManifestLoader loader("t", [&](const std::string& m) { problems.push_back(m); });
        const auto table = loader.parseTexts(c.json);
        EXPECT_EQ(table.has_value(), c.parsed) << c.json;
        if (table) {
            EXPECT_EQ(table->texts.size(), c.entries) << c.json;
        }
        EXPECT_EQ(!problems.empty(), c.reported) << c.json;
    }
}

}  // namespace
}  // namespace corvana
