#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/SoundSynth.h"

namespace corvana {

// Reads one manifest's text into artwork and sound definitions. Checks every
// field's type and range; each problem is reported (naming the manifest, the
// class or sound, and the field) and the field falls back to its default, so
// one slip never loses the rest of the file. References between manifests
// (child classes, picture keys) are checked by the registry once all are in.
class ManifestLoader {
public:
    using Report = std::function<void(const std::string&)>;

    struct Art {
        std::vector<std::shared_ptr<ClassDef>> classes;
        std::vector<std::pair<std::string, std::string>> svgs;  // key, document
    };
    struct Sound {
        std::string name;
        SoundRecipe recipe;
    };

    ManifestLoader(std::string origin, Report report);

    // Largest SVG document taken, in a manifest or as a file; the shipped
    // ones are below 50 KB, and the rasteriser's time grows with the text.
    static constexpr std::size_t kMaxSvgBytes = 1u << 20;
    // Longest sound recipe taken: the shipped ones last at most 20 s, and a
    // recipe is rendered whole into memory when it is first played.
    static constexpr double kMaxSoundMs = 60000;

    // Nothing when the text is not JSON of the right shape at all.
    std::optional<Art> parseArt(std::string_view text);
    std::optional<std::vector<Sound>> parseSounds(std::string_view text);
    // A language's text table: {"language": "ru", "texts": {english: form}};
    // an entry whose form is not a text is reported and left out.
    std::optional<TextTable> parseTexts(std::string_view text);

    // Names a sound asset may have: letters, digits, '_' and '-' (names
    // become file names of WAV overrides).
    static bool validSoundName(std::string_view name);
    // "#rrggbb" or "#rrggbbaa" -> 0xRRGGBBAA.
    static std::optional<std::uint32_t> parseColour(std::string_view text);

private:
    void problem(const std::string& where, const std::string& what);

    std::string origin_;
    Report report_;
};

}  // namespace corvana
