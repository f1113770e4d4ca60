#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ArtDef.h"
#include "platform/AudioBackend.h"
#include "platform/DisplayObject.h"
#include "platform/ManifestLoader.h"
#include "platform/SoundFileDecoder.h"

namespace corvana {

// Creates elements by class name from the artwork manifests, and sounds by
// asset name (a WAV file of that name, else its synthesised recipe).
// Unknown names and broken manifests give a debug line that names them and an
// empty element or silence: never a crash.
class AssetRegistry {
public:
    AssetRegistry();
    ~AssetRegistry();

    // Loads every *.json manifest below dir/art and the sound recipes in
    // dir/sounds. Problems are reported as debug lines and collected in
    // problems(); loading goes on with the next manifest.
    void loadDirectory(const std::string& dir);
    // Loads one manifest given as text (tests); `origin` names it in messages.
    void loadManifestText(std::string_view json, const std::string& origin);
    // Width in pixels of one line of text at a font size; -1 when it cannot
    // be measured.
    using TextWidth = std::function<int(const std::string& line, bool bold, int px)>;
    // Shows the artwork in a language: reads texts/<language>.json of the
    // folder loadDirectory read (nothing to do when there is none, as for
    // English) and applies it with applyTexts. Call before creating elements.
    void useLanguage(const std::string& language, const TextWidth& width = {});
    // Puts the table's form in place of every static text of every class
    // except those of language states; a text the table lacks stays as it
    // is (one debug line counts them). With `width`, a form wider than its
    // box less plateAir on either side (and never less than an eighth of the
    // box in all) is set smaller until it fits, down to three fifths of its
    // size.
    // Returns the number of texts replaced.
    int applyTexts(const TextTable& table, const TextWidth& width = {});
    // The room a caption keeps free on either side of a plate (or box) that
    // wide: clear of the plate's rim and inner line, a tenth of narrow plates.
    static double plateAir(double plateWidth) { return std::min(plateWidth / 10, 12.0); }
    const std::vector<std::string>& problems() const { return problems_; }

    bool hasClass(std::string_view className) const;
    std::shared_ptr<const ClassDef> classDef(std::string_view className) const;
    // A new element of that class with its children, named `instanceName`.
    // An unknown class gives an empty element (and one debug line per name).
    DisplayPtr create(std::string_view className, std::string instanceName = {});

    const ArtLibrary& library() const { return library_; }
    ArtLibrary& mutableLibrary() { return library_; }

    // Reads the WAV files of the sounds folder (the device's, set at start;
    // it must outlive the registry). Without one a WAV file is reported and
    // its recipe plays.
    void setSoundFileDecoder(const SoundFileDecoder* decoder) { soundFiles_ = decoder; }
    bool hasSound(std::string_view name) const;
    // The clip for a sound asset, made once and cached; an unknown name gives
    // a silent clip of 100 ms (and one debug line per name).
    ClipPtr sound(std::string_view name);
    std::vector<std::string> soundNames() const;

    // Where a class was declared (a manifest's file name or origin), "" if unknown.
    std::string originOf(std::string_view className) const;

    // Deepest nesting of classes create() builds; deeper copies stay empty.
    static constexpr std::size_t kMaxDepth = 64;
    // Most elements one create() makes: classes nested within the depth limit
    // can still multiply (ten children of ten children ...); past this count
    // the child classes left stay empty layers. The largest class of the
    // shipped artwork makes a few dozen.
    static constexpr std::size_t kMaxElements = 20000;
    // Largest manifest file read; the shipped ones are below half a megabyte.
    static constexpr std::uintmax_t kMaxManifestBytes = 16u << 20;

private:
    struct SoundRecipes;
    // What one create() has built so far: the classes being built, outermost
    // first, and the number of elements made.
    struct Building {
        std::string topClass;
        std::vector<const ClassDef*> chain;
        std::size_t elements = 0;
    };
    DisplayPtr build(const std::shared_ptr<const ClassDef>& def, std::string instanceName,
                     Building& building);
    DisplayPtr buildChild(const ChildDef& cd, Building& building);
    void addArt(std::string_view json, const std::string& origin, std::vector<std::string>& added);
    void mergeArt(ManifestLoader::Art art, const std::string& origin,
                  std::vector<std::string>& added);
    void addSounds(std::string_view json, const std::string& origin);
    // Child classes, pictures and nesting of the given classes, once all
    // manifests they may refer to are in.
    void checkReferences(const std::vector<std::string>& classNames);
    bool resolvePicture(const std::string& key);
    void reportOnce(const std::string& key, const std::string& text);
    void problem(std::string text);

    ArtLibrary library_;
    std::unique_ptr<SoundRecipes> sounds_;
    const SoundFileDecoder* soundFiles_ = nullptr;
    std::vector<std::string> problems_;
    std::vector<std::string> reportedUnknown_;
    std::map<std::string, std::string, std::less<>> classOrigin_;
    std::string assetDir_;
};

}  // namespace corvana
