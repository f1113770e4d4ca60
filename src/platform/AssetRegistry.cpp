/*
 * Loads artwork and sound manifests into a library of class definitions, then builds elements and
 * audio clips from it by name. Loading parses the files, merges them so that the first declaration
 * of a name wins, and checks the references between classes last; translation then swaps in
 * changed copies of definitions, so it belongs after loading and before elements are built.
 * Creation walks a definition's children recursively, while sounds are produced on first request
 * and kept. Bad content does not stop either path: it is reported, and an empty element or a
 * silent clip takes its place.
 */
#include "platform/AssetRegistry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/DebugLog.h"
#include "platform/ManifestLoader.h"
#include "platform/SoundSynth.h"

namespace corvana {

namespace fs = std::filesystem;

namespace {

// Length in milliseconds of the silent clip handed out for a name that has neither a usable file
// nor a recipe.
constexpr int kUnknownSoundMs = 100;

// The file's bytes; nothing when it cannot be read or is larger than `limit`
// (a file of gigabytes under the asset folder must not take the memory).
std::optional<std::string> readFile(const fs::path& path, std::uintmax_t limit) {
    // The size is asked for before opening, so an oversized file is turned away without reading a
    // byte of it. A file of exactly `limit` bytes still passes, and an empty file gives an empty
    // string, which callers must tell apart from nullopt.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

// Files with that extension below dir, in a stable order.
std::vector<fs::path> filesBelow(const fs::path& dir, const char* ext) {
    // The error code overloads keep a missing folder from throwing: the walk starts at its end and
    // the list comes back empty. An error while advancing ends the walk with what was found so
    // far.
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext) out.push_back(it->path());
    // Directory order is unspecified, and callers let the first declaration win, so without the
    // sort the winner among duplicates could differ between machines.
    std::sort(out.begin(), out.end());
    return out;
}

// A picture file named by a manifest stays inside the art folder.
bool safeRelativePath(const std::string& key) {
    // Backslashes are refused because some platforms read them as separators, which would let a
    // key mean different paths on different systems. The ".." test goes by whole path parts, so
    // "a..b.svg" passes while "a/../b.svg" does not.
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos) return false;
    fs::path p(key);
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// The length test has to come first: with a tail longer than `s` the unsigned subtraction would
// wrap and substr would throw.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Runs fn(0..n-1) on a few threads; returns when all are done.
void forEachInParallel(std::size_t n, const std::function<void(std::size_t)>& fn) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. With 3
    // items on a 16-core machine the result is 3, and with 40 items it is 8.
    std::size_t threads =
        std::min<std::size_t>({n, std::max(1u, std::thread::hardware_concurrency()), 8});
    // The shared counter hands each index to exactly one thread, so a thread that drew a short
    // file simply takes the next one and no work is split up beforehand.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < n; i = next++) fn(i);
    };
    // The pool starts at 1 because the calling thread is itself a worker. For n = 0 no thread is
    // started and work() returns at once.
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

// What one worker leaves behind for one art file. `art` stays empty when the file could not be
// read or parsed; the problems wait here until the merging thread reports them.
struct ParsedArt {
    std::string origin;
    std::optional<ManifestLoader::Art> art;
    std::vector<std::string> problems;
};

}  // namespace

// Kept out of the header behind a pointer. A name may have both a recipe and a wav file; sound()
// tries the file first and falls back to the recipe. `cache` holds the finished clips, silent ones
// included.
struct AssetRegistry::SoundRecipes {
    std::map<std::string, SoundRecipe, std::less<>> recipes;
    std::map<std::string, std::string, std::less<>> origin;  // recipe -> file
    std::map<std::string, fs::path, std::less<>> wavFiles;   // name -> file
    std::map<std::string, ClipPtr, std::less<>> cache;
};

AssetRegistry::AssetRegistry() : sounds_(std::make_unique<SoundRecipes>()) {}
// Defaulted here rather than in the header, because the unique_ptr needs the complete SoundRecipes
// type to delete it.
AssetRegistry::~AssetRegistry() = default;

// For faults in the content: the text is logged and also kept in problems_. reportOnce, in
// contrast, only logs.
void AssetRegistry::problem(std::string text) {
    debug::line(text);
    problems_.push_back(std::move(text));
}

// Keys carry a prefix for the kind of fault ("class:", "nest:", "sound:"), so a class and a sound
// of the same name are reported separately. Without this, an element created again and again would
// fill the log with the same line.
void AssetRegistry::reportOnce(const std::string& key, const std::string& text) {
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), key) != reportedUnknown_.end())
        return;
    reportedUnknown_.push_back(key);
    debug::line(text);
}

// ---------------------------------------------------------------- loading

void AssetRegistry::loadDirectory(const std::string& dir) {
    // Set before anything is loaded, because resolvePicture looks for picture files under this
    // folder during the reference check, and useLanguage finds its tables there later.
    assetDir_ = dir;
    const fs::path root(dir);
    std::error_code ec;
    if (!fs::is_directory(root / "art", ec))
        problem("AssetRegistry->load: no art folder in " + dir);
    // Parsing is most of the start-up cost and each file stands alone, so the
    // files are parsed side by side; they are merged in name order, so the
    // result and the order of the problems never depend on the threads.
    const auto artFiles = filesBelow(root / "art", ".json");
    // Sized in full before the threads start: each index writes its own slot, and the vector does
    // not grow under them, so no lock is needed.
    std::vector<ParsedArt> parsed(artFiles.size());
    forEachInParallel(artFiles.size(), [&](std::size_t i) {
        ParsedArt& out = parsed[i];
        // A local error code, because the outer `ec` would be written by several threads at once.
        std::error_code relativeError;
        out.origin = fs::relative(artFiles[i], root, relativeError).string();
        auto text = readFile(artFiles[i], kMaxManifestBytes);
        if (!text) {
            out.problems.push_back(out.origin + ": cannot be read or larger than " +
                                   std::to_string(kMaxManifestBytes) + " bytes");
            return;
        }
        // Problems go into the slot instead of to problem(), which appends to the shared problems_
        // without a lock.
        ManifestLoader loader(out.origin,
                              [&out](const std::string& m) { out.problems.push_back(m); });
        out.art = loader.parseArt(*text);
    });
    std::vector<std::string> added;
    for (auto& p : parsed) {
        for (auto& m : p.problems) problem("AssetRegistry->load: " + m);
        if (p.art) mergeArt(std::move(*p.art), p.origin, added);
    }
    for (const auto& path : filesBelow(root / "sounds", ".json")) {
        std::string origin = fs::relative(path, root, ec).string();
        if (auto text = readFile(path, kMaxManifestBytes))
            addSounds(*text, origin);
        else
            problem("AssetRegistry->load: " + origin + ": cannot be read or larger than " +
                    std::to_string(kMaxManifestBytes) + " bytes");
    }
    for (const auto& path : filesBelow(root / "sounds", ".wav")) {
        // The sound's name is the file name without folder or extension, so "a/click.wav" and
        // "b/click.wav" both give "click". emplace keeps the first, which is a/click.wav in the
        // sorted order.
        std::string name = path.stem().string();
        if (ManifestLoader::validSoundName(name))
            sounds_->wavFiles.emplace(name, path);
        else
            problem("AssetRegistry->load: " + path.string() + ": not a usable sound name");
    }
    // Left until all art is merged, since a class may name a child class or svg declared in a file
    // that comes later.
    checkReferences(added);
}

void AssetRegistry::loadManifestText(std::string_view json, const std::string& origin) {
    // Only the classes this text adds are checked, but they may refer to classes loaded before.
    std::vector<std::string> added;
    addArt(json, origin, added);
    checkReferences(added);
}

void AssetRegistry::addArt(std::string_view json, const std::string& origin,
                           std::vector<std::string>& added) {
    ManifestLoader loader(origin,
                          [this](const std::string& m) { problem("AssetRegistry->load: " + m); });
    if (auto art = loader.parseArt(json)) mergeArt(std::move(*art), origin, added);
}

void AssetRegistry::useLanguage(const std::string& language, const TextWidth& width) {
    // A missing table is no problem to report: without the file the artwork simply keeps the texts
    // it has.
    if (assetDir_.empty() || language.empty()) return;
    const fs::path file = fs::path(assetDir_) / "texts" / (language + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    const std::string origin = "texts/" + language + ".json";
    auto text = readFile(file, kMaxManifestBytes);
    if (!text) {
        problem("AssetRegistry->useLanguage: " + origin + ": cannot be read or larger than " +
                std::to_string(kMaxManifestBytes) + " bytes");
        return;
    }
    ManifestLoader loader(
        origin, [this](const std::string& m) { problem("AssetRegistry->useLanguage: " + m); });
    if (auto table = loader.parseTexts(*text)) applyTexts(*table, width);
}

namespace {

// The font size at which every line of `text` fits the style's box with a
// margin: its own size, or smaller down to three fifths of it (a box that
// wraps by itself keeps its size).
double fittingSize(const std::string& text, const TextStyle& style,
                   const AssetRegistry::TextWidth& width) {
    // Without a way to measure, or without a width to fit into, the manifest's size stands.
    if (!width || style.multiline || style.boxWidth <= 0) return style.fontSize;
    const int own = static_cast<int>(std::lround(style.fontSize));
    // Three fifths rounded up, and not below 6: 16 gives (48 + 4) / 5 = 10, and 20 gives 64 / 5 =
    // 12.
    const int smallest = std::max(6, (own * 3 + 4) / 5);
    // Boxes are often as wide as the plate they stand on, and a plate's rim
    // and inner line take its outer few pixels: a form keeps clear of them
    // by the air every caption keeps beside its plate, and on a wide plate
    // by a sixteenth of it each side, as the English texts do.
    const double room = std::min(style.boxWidth * 0.88,
                                 style.boxWidth - 2 * AssetRegistry::plateAir(style.boxWidth));
    // Goes down one pixel at a time, so the largest fitting whole size wins. A box 100 wide leaves
    // at most 88 for the widest line.
    for (int px = own; px >= smallest; --px) {
        bool fits = true;
        std::istringstream lines(text);
        std::string line;
        while (fits && std::getline(lines, line)) {
            // A negative width counts as not fitting, so a line that cannot be measured leads to
            // the smallest size.
            const int w = width(line, style.bold, px);
            fits = w >= 0 && w <= room;
        }
        // At its own size the original value is returned, not the rounded one, so a size of 16.4
        // stays 16.4.
        if (fits) return px == own ? style.fontSize : px;
    }
    // Nothing fitted, so the text may still be wider than the room at this size; shrinking stops
    // here to keep it legible.
    return smallest;
}

}  // namespace

// Returns how many texts were changed. The lookup goes by the text the library holds now, and the
// table is keyed by English, so it has to run while the texts are still English; once a text is
// replaced, its English key no longer finds it.
int AssetRegistry::applyTexts(const TextTable& table, const TextWidth& width) {
    int replaced = 0, missing = 0;
    std::string firstMissing;
    for (auto& [name, def] : library_.classes) {
        // Translating by class would put one language into all the frames, whereas here the frame
        // number selects the language.
        if (def->languageStates) continue;
        std::shared_ptr<ClassDef> copy;
        for (std::size_t f = 0; f < def->frames.size(); ++f) {
            for (std::size_t t = 0; t < def->frames[f].texts.size(); ++t) {
                const std::string& english = def->frames[f].texts[t].text;
                const auto form = table.texts.find(english);
                if (form == table.texts.end()) {
                    // Counts occurrences, not distinct texts: the same caption in three frames
                    // adds three. The first is kept as a sample, so the log gets one line however
                    // many are missing.
                    if (missing++ == 0) firstMissing = name + ": \"" + english + "\"";
                    continue;
                }
                if (form->second == english) continue;
                // Definitions are shared by the elements made from them:
                // the class is replaced by a translated copy, never edited.
                if (!copy) copy = std::make_shared<ClassDef>(*def);
                StaticTextDef& shown = copy->frames[f].texts[t];
                shown.text = form->second;
                shown.style.fontSize = fittingSize(shown.text, shown.style, width);
                ++replaced;
            }
        }
        // Swapped in only after the loops, because `english` refers into the old definition.
        // Elements built earlier hold that definition themselves and go on showing the old texts.
        if (copy) def = std::move(copy);
    }
    if (missing > 0)
        debug::line("AssetRegistry->applyTexts: " + std::to_string(missing) +
                    " texts have no form in \"" + table.language + "\" and stay as they are, " +
                    "the first " + firstMissing);
    return replaced;
}

void AssetRegistry::mergeArt(ManifestLoader::Art art, const std::string& origin,
                             std::vector<std::string>& added) {
    for (auto& [key, doc] : art.svgs) {
        if (library_.svgs.count(key)) {
            problem("AssetRegistry->load: " + origin + ": svg " + key + " is declared twice");
            continue;
        }
        library_.svgs.emplace(key, std::move(doc));
    }
    for (auto& def : art.classes) {
        // The first declaration stays and the later one is dropped whole. It is not put in `added`
        // either, so the reference check does not visit the class a second time on its account.
        if (auto it = classOrigin_.find(def->name); it != classOrigin_.end()) {
            problem("AssetRegistry->load: " + origin + ": class " + def->name +
                    " is already declared in " + it->second);
            continue;
        }
        // The name is recorded before the definition is moved into the library, since `def` is
        // empty afterwards.
        classOrigin_.emplace(def->name, origin);
        added.push_back(def->name);
        library_.classes.emplace(def->name, std::move(def));
    }
}

void AssetRegistry::addSounds(std::string_view json, const std::string& origin) {
    ManifestLoader loader(origin,
                          [this](const std::string& m) { problem("AssetRegistry->load: " + m); });
    auto list = loader.parseSounds(json);
    if (!list) return;
    for (auto& s : *list) {
        if (auto it = sounds_->origin.find(s.name); it != sounds_->origin.end()) {
            problem("AssetRegistry->load: " + origin + ": sound " + s.name +
                    " is already declared in " + it->second);
            continue;
        }
        sounds_->origin.emplace(s.name, origin);
        sounds_->recipes.emplace(s.name, std::move(s.recipe));
    }
}

// Looks for a picture declared in a manifest first, then for a file below the art folder. A file
// that is found joins library_.svgs under its key, so later references to it do not read the disk
// again.
bool AssetRegistry::resolvePicture(const std::string& key) {
    if (library_.svgs.count(key)) return true;
    if (!endsWith(key, ".svg") || assetDir_.empty() || !safeRelativePath(key)) return false;
    auto doc = readFile(fs::path(assetDir_) / "art" / key, ManifestLoader::kMaxSvgBytes);
    if (!doc || doc->find("<svg") == std::string::npos) return false;
    library_.svgs.emplace(key, std::move(*doc));
    return true;
}

void AssetRegistry::checkReferences(const std::vector<std::string>& classNames) {
    for (const auto& name : classNames) {
        // Not tested for null: the names come from mergeArt, which has just put these classes into
        // the library.
        auto def = classDef(name);
        const std::string where =
            "AssetRegistry->load: " + originOf(name) + ": class " + name + ": ";
        // Frames count from 1 in the manifests and from 0 in the vector, hence f + 1 in the
        // message.
        for (std::size_t f = 0; f < def->frames.size(); ++f)
            for (const auto& pic : def->frames[f].pictures)
                if (!resolvePicture(pic.svgKey))
                    problem(where + "frame " + std::to_string(f + 1) + ": unknown svg \"" +
                            pic.svgKey + "\"");
        for (const auto& c : def->children) {
            if (c.className.empty()) continue;
            auto child = classDef(c.className);
            if (!child) {
                problem(where + "child " + c.name + ": unknown class " + c.className);
                continue;
            }
            if (c.startFrame > int(child->frames.size()))
                problem(where + "child " + c.name + ": startFrame " + std::to_string(c.startFrame) +
                        " past the last frame of " + c.className);
        }
    }
    // A class that contains itself, directly or through others, cannot be built.
    // The walk keeps its own stack: a chain of classes as long as a manifest
    // can declare must not take the process's stack with it.
    struct Step {
        // A raw pointer is enough, as the library owns the definitions and this check adds
        // pictures but leaves the classes alone.
        const ClassDef* def;
        std::size_t nextChild = 0;
    };
    // Classes whose whole subtree has been walked. Skipping them keeps the walk short when many
    // classes share a child, and a shared child is not taken for a cycle because it has already
    // left onPath.
    std::set<std::string, std::less<>> done;
    std::vector<Step> path;
    // The same classes as in `path`, kept as a set so that the test for a cycle does not scan a
    // long chain.
    std::set<const ClassDef*> onPath;
    auto enter = [&](const ClassDef* def) {
        path.push_back({def});
        onPath.insert(def);
    };
    for (const auto& name : classNames) {
        if (done.count(name)) continue;
        enter(classDef(name).get());
        while (!path.empty()) {
            Step& top = path.back();
            if (top.nextChild == top.def->children.size()) {
                done.insert(top.def->name);
                onPath.erase(top.def);
                path.pop_back();
                continue;
            }
            // The index moves on before the child is entered, so the walk resumes at the next
            // sibling on coming back. `top` must not be used after enter(), whose push_back may
            // move the steps; `c` lies in the definition and stays valid.
            const ChildDef& c = top.def->children[top.nextChild++];
            auto child = c.className.empty() ? nullptr : classDef(c.className);
            if (!child || done.count(child->name)) continue;
            // A child still open on the path closes a ring. With A holding B and B holding A, the
            // path is A, B when A turns up again, and the message reads "A > B > A".
            if (onPath.count(child.get())) {
                auto on = std::find_if(path.begin(), path.end(),
                                       [&](const Step& s) { return s.def == child.get(); });
                std::string cycle;
                const auto length = path.end() - on;
                for (auto it = on; it != path.end(); ++it) {
                    // A long ring is named by its ends; the message stays a line.
                    if (length > 12 && it - on == 6) {
                        cycle += "... (" + std::to_string(length - 12) + " more) > ";
                        // Jumps to the last six names. A ring of 20 shows six, then "(8 more)",
                        // then six.
                        it = path.end() - 6;
                    }
                    cycle += it->def->name + " > ";
                }
                problem("AssetRegistry->load: " + originOf(child->name) + ": class " + child->name +
                        " contains itself (" + cycle + child->name + ")");
                // The ring is reported but not entered, which is what lets the walk end. The class
                // stays in the library, so buildChild has to stop at the same ring again.
                continue;
            }
            enter(child.get());
        }
    }
}

std::string AssetRegistry::originOf(std::string_view className) const {
    auto it = classOrigin_.find(className);
    return it == classOrigin_.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- elements

bool AssetRegistry::hasClass(std::string_view className) const {
    return library_.classes.find(className) != library_.classes.end();
}

// The caller shares ownership, so a definition in use outlives its replacement by applyTexts.
std::shared_ptr<const ClassDef> AssetRegistry::classDef(std::string_view className) const {
    auto it = library_.classes.find(className);
    return it == library_.classes.end() ? nullptr : it->second;
}

DisplayPtr AssetRegistry::create(std::string_view className, std::string instanceName) {
    auto def = classDef(className);
    if (!def) {
        // The caller gets a named empty element instead of null, so it can go on working with the
        // result.
        reportOnce("class:" + std::string(className),
                   "AssetRegistry->create: unknown class " + std::string(className));
        return std::make_shared<DisplayObject>(std::move(instanceName));
    }
    // One Building serves the whole recursion: the chain of classes being built and the count of
    // elements made so far.
    Building building{std::string(className), {}, 0};
    return build(def, std::move(instanceName), building);
}

DisplayPtr AssetRegistry::build(const std::shared_ptr<const ClassDef>& def,
                                std::string instanceName, Building& building) {
    auto obj = std::make_shared<DisplayObject>(std::move(instanceName), def);
    ++building.elements;
    // Pushed for the time the children are built and popped afterwards, so the chain holds
    // ancestors only. Two siblings of the same class are therefore fine, while a class inside
    // itself is caught.
    building.chain.push_back(def.get());
    for (const ChildDef& cd : def->children) {
        DisplayPtr c = buildChild(cd, building);
        if (!c->classDef()) ++building.elements;  // a class's element counted itself
        c->setChildDef(&cd);  // the ChildDef lives in def, which obj keeps alive
        c->x_ = cd.x;
        c->y_ = cd.y;
        c->scale_ = cd.scale;
        c->visible_ = cd.visible;
        if (c->classDef()) {
            // The frame is set before play(), so a child that plays by itself starts from its
            // startFrame. Text fields and empty layers have no class timeline and are passed over.
            if (cd.startFrame != 1) c->gotoAndStop(cd.startFrame);
            if (cd.autoPlay) c->play();
        }
        c->parent_ = obj.get();
        obj->children_.push_back(std::move(c));
    }
    building.chain.pop_back();
    // Has to follow the loop, since it works on the children already attached and overrides the
    // resting positions set there.
    obj->applyFrameContent();  // motion keys place the children for frame 1
    return obj;
}

DisplayPtr AssetRegistry::buildChild(const ChildDef& cd, Building& building) {
    const auto& chain = building.chain;
    if (cd.text) {
        auto t = std::make_shared<DisplayObject>(cd.name);
        t->makeTextField(*cd.text);
        t->setText(cd.initialText);
        return t;
    }
    if (cd.className.empty()) return std::make_shared<DisplayObject>(cd.name);  // a plain layer
    auto def = classDef(cd.className);
    if (!def) {
        reportOnce("class:" + cd.className, "AssetRegistry->create: unknown class " + cd.className);
        return std::make_shared<DisplayObject>(cd.name);
    }
    // Needed although loading reports rings, because the classes concerned remain available and
    // would recurse here without end.
    if (std::find(chain.begin(), chain.end(), def.get()) != chain.end()) {
        reportOnce("nest:" + cd.className, "AssetRegistry->create: class " + cd.className +
                                               " contains itself; the inner copy stays empty");
        return std::make_shared<DisplayObject>(cd.name);
    }
    // The chain includes the outermost class, so at most kMaxDepth classes are open at once. This
    // bounds the recursion on the process's stack.
    if (chain.size() >= kMaxDepth) {
        reportOnce("deep:" + cd.className, "AssetRegistry->create: class " + cd.className +
                                               " nested deeper than " + std::to_string(kMaxDepth) +
                                               " levels stays empty");
        return std::make_shared<DisplayObject>(cd.name);
    }
    // Depth alone does not bound the size: ten children per class over six levels already make a
    // million elements. Only class children are refused here; text fields and empty elements are
    // still made, so the total can pass the limit somewhat.
    if (building.elements >= kMaxElements) {
        reportOnce("many:" + building.topClass, "AssetRegistry->create: class " +
                                                    building.topClass + " makes more than " +
                                                    std::to_string(kMaxElements) +
                                                    " elements; the child classes left stay empty");
        return std::make_shared<DisplayObject>(cd.name);
    }
    return build(def, cd.name, building);
}

// ---------------------------------------------------------------- sounds

bool AssetRegistry::hasSound(std::string_view name) const {
    return sounds_->recipes.find(name) != sounds_->recipes.end() ||
           sounds_->wavFiles.find(name) != sounds_->wavFiles.end();
}

std::vector<std::string> AssetRegistry::soundNames() const {
    // The set merges names that have both a file and a recipe, and gives the list in sorted order.
    std::set<std::string> names;
    for (const auto& [n, r] : sounds_->recipes) names.insert(n);
    for (const auto& [n, p] : sounds_->wavFiles) names.insert(n);
    return {names.begin(), names.end()};
}

// Tries the cache, the wav file, the recipe and finally silence, so the caller gets a clip even
// for an unknown name.
ClipPtr AssetRegistry::sound(std::string_view name) {
    if (auto it = sounds_->cache.find(name); it != sounds_->cache.end()) return it->second;
    const std::string key(name);
    ClipPtr clip;
    if (auto w = sounds_->wavFiles.find(name); w != sounds_->wavFiles.end()) {
        // Starts out as the message for a failed read, the one case below that sets no text of its
        // own; a missing reader or the decoder replaces it.
        std::string error = "cannot be read or larger than " +
                            std::to_string(SoundFileDecoder::kMaxFileBytes) + " bytes";
        auto bytes = readFile(w->second, SoundFileDecoder::kMaxFileBytes);
        std::optional<SoundClip> decoded;
        if (!soundFiles_)
            error = "no reader of sound files on this device";
        else if (bytes)
            decoded = soundFiles_->decode(*bytes, key, error);
        if (decoded)
            clip = std::make_shared<const SoundClip>(std::move(*decoded));
        else
            problem("AssetRegistry->sound: " + w->second.string() + ": " + error +
                    (sounds_->recipes.count(key) ? "; playing the recipe" : ""));
    }
    // Reached with no clip both when there is no wav file and when the file failed, so a recipe of
    // the same name covers for a broken file.
    if (!clip) {
        if (auto r = sounds_->recipes.find(name); r != sounds_->recipes.end())
            clip = std::make_shared<const SoundClip>(SoundSynth::render(r->second, key));
    }
    if (!clip) {
        reportOnce("sound:" + key, "AssetRegistry->sound: unknown sound " + key);
        clip = std::make_shared<const SoundClip>(SoundSynth::silence(key, kUnknownSoundMs));
    }
    // Silence is cached as well: a failed file is neither read nor reported again, and the name
    // keeps this clip even if a recipe for it is loaded later.
    sounds_->cache.emplace(key, clip);
    return clip;
}

}  // namespace corvana
