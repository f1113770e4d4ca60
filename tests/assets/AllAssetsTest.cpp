/*
 * Loads the whole assets folder once into a registry that the tests share, then checks the result
 * from several sides: the problems the loader noted, the elements built from each class, the
 * pictures the frames refer to, and the sounds. The last test reads the sound files from disk
 * itself and runs the decoder on them directly. The shared registry is only read after loading, so
 * the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/AssetRegistry.h"
#include "platform/sdl/SdlWavDecoder.h"
#include "support/TestPlatform.h"

// The real assets folder, as the game loads it: any problem here fails CI.
namespace corvana {
namespace {

class AllAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registry_ = new AssetRegistry();
        // Debug output is silenced during the load and the former sink is put back afterwards.
        // Nothing is lost for the tests, since LoadWithoutAnyProblem reads what went wrong from
        // problems().
        auto old = debug::setSink([](std::string_view) {});
        registry_->loadDirectory(CORVANA_SOURCE_DIR "/assets");
        debug::setSink(std::move(old));
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
    }
    static AssetRegistry& registry() { return *registry_; }

    test::TestPlatform platform;  // captures the debug output
    static AssetRegistry* registry_;
};
AssetRegistry* AllAssets::registry_ = nullptr;

TEST_F(AllAssets, LoadWithoutAnyProblem) {
    std::string all;
    for (const auto& p : registry().problems()) all += "\n  " + p;
    EXPECT_TRUE(registry().problems().empty())
        << registry().problems().size() << " problems:" << all;
    EXPECT_FALSE(registry().library().classes.empty());
}

TEST_F(AllAssets, EveryClassBuildsCompletely) {
    for (const auto& [name, def] : registry().library().classes) {
        DisplayPtr e = registry().create(name, "x");
        ASSERT_EQ(e->classDef(), def.get()) << name;
        // every class child came out as an element of its class
        e->forEach([&, name = name](DisplayObject& d) {
            // An element without a child definition, or whose definition names no class, has
            // nothing to compare and is passed over.
            const ChildDef* cd = d.childDef();
            if (cd && !cd->className.empty()) {
                EXPECT_EQ(d.className(), cd->className) << name << " > " << d.name();
            }
        });
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform.debugLines.empty()) << platform.debugLines.front();
}

TEST_F(AllAssets, EveryPictureResolvesToASupportedSvg) {
    const auto& svgs = registry().library().svgs;
    for (const auto& [name, def] : registry().library().classes)
        for (std::size_t f = 0; f < def->frames.size(); ++f)
            for (const auto& pic : def->frames[f].pictures)
                EXPECT_TRUE(svgs.count(pic.svgKey))
                    << name << " frame " << f + 1 << ": " << pic.svgKey;
    // The rasteriser draws shapes, paths and gradients only.
    for (const auto& [key, doc] : svgs) {
        // The tags are searched without their closing bracket, so one with attributes is found
        // too.
        for (const char* unsupported :
             {"<text", "<filter", "<mask", "<clipPath", "<style", "<image", "<use"})
            EXPECT_EQ(doc.find(unsupported), std::string::npos)
                << "svg " << key << " uses " << unsupported;
        EXPECT_NE(doc.find("</svg>"), std::string::npos) << "svg " << key << " is not closed";
        EXPECT_TRUE(doc.find("viewBox") != std::string::npos ||
                    doc.find("width") != std::string::npos)
            << "svg " << key << " has no size";
    }
}

TEST_F(AllAssets, EverySoundIsShortAudibleAndUnclipped) {
    ASSERT_FALSE(registry().soundNames().empty());
    for (const auto& name : registry().soundNames()) {
        ClipPtr c = registry().sound(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->sampleRate, 44100) << name;
        EXPECT_GE(c->durationMs(), 20) << name;
        EXPECT_LE(c->durationMs(), 20000) << name;
        int peak = 0;
        std::size_t full = 0;
        for (auto s : c->samples) {
            // Samples are widened to int first, so that the lowest 16-bit value, -32768, has a
            // positive counterpart.
            peak = std::max(peak, std::abs(int(s)));
            full += std::abs(int(s)) >= 32700;
        }
        EXPECT_GT(peak, 2000) << name << " is nearly silent";
        // About one sample in a hundred may sit near full scale: a clip of 44100 samples may have
        // 441 of them. The added 1 lets a clip of fewer than 100 samples pass when it has none.
        EXPECT_LT(full, c->samples.size() / 100 + 1) << name << " is driven into clipping";
    }
    EXPECT_TRUE(platform.debugLines.empty()) << platform.debugLines.front();
}

TEST_F(AllAssets, EveryWavFileDecodes) {
    std::error_code ec;
    // With an error code the iterator reports a failure in ec instead of throwing, and the loop
    // ends at the first one.
    for (std::filesystem::recursive_directory_iterator it(CORVANA_SOURCE_DIR "/assets/sounds", ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".wav") continue;
        // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
        // ends.
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        EXPECT_TRUE(SdlWavDecoder().decode(bytes.str(), "w", error)) << it->path() << ": " << error;
    }
}

}  // namespace
}  // namespace corvana
