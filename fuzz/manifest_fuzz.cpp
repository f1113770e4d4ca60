// The artwork and sound manifests on any text: loading reports problems and
// never crashes, every class it keeps can be created within the nesting and
// element limits, and a sound recipe it keeps makes sound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/AssetRegistry.h"
#include "platform/DebugLog.h"
#include "platform/ManifestLoader.h"

using namespace corvana;

namespace {

// Elements of the tree below `e` and the depth of its class nesting.
void measure(const DisplayObject& e, std::size_t depth, std::size_t& count, std::size_t& deepest) {
    ++count;
    if (e.classDef()) deepest = std::max(deepest, depth);
    for (const auto& c : e.children()) measure(*c, depth + (c->classDef() ? 1 : 0), count, deepest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto quiet = debug::setSink([](std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    AssetRegistry registry;
    registry.loadManifestText(text, "fuzz.json");
    for (const auto& [name, def] : registry.library().classes) {
        fuzz::require(!def->frames.empty(), "every class has a frame");
        std::size_t declared = 0;
        for (const auto& [other, d] : registry.library().classes) declared += d->children.size();
        const DisplayPtr e = registry.create(name, "x");
        std::size_t count = 0, deepest = 0;
        measure(*e, 1, count, deepest);
        fuzz::require(deepest <= AssetRegistry::kMaxDepth, "nesting stays within its limit");
        fuzz::require(count <= AssetRegistry::kMaxElements + AssetRegistry::kMaxDepth * declared,
                      "one create makes a bounded number of elements");
        // Every frame of the timeline can be shown.
        for (int f = 1; f <= e->totalFrames() && f <= 64; ++f) e->gotoAndStop(f);
    }

    ManifestLoader sounds("fuzz.json", [](const std::string&) {});
    if (auto list = sounds.parseSounds(text))
        for (const auto& s : *list)
            fuzz::require(
                s.recipe.durationMs() > 0 && s.recipe.durationMs() <= ManifestLoader::kMaxSoundMs,
                "a kept recipe makes sound, and not for too long");
    return 0;
}
