/*
 * Reads three kinds of JSON text (art, text tables and sound recipes) into typed definitions.
 * parseArt, parseTexts and parseSounds each parse the text, check its overall shape, then walk the
 * entries through Fields, which returns a value or its default and reports what was wrong. Only
 * broken JSON or a wrong overall shape gives nullopt; a bad entry or field is reported and then
 * skipped, cut short or replaced by a default, and the rest is still read. Reports travel from
 * Fields through a local lambda to problem(), which adds the origin.
 */
#include "platform/ManifestLoader.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace corvana {

using nlohmann::json;

namespace {

// Caps a class's frames, given as a count or as a list, so a few characters of manifest cannot
// make readFrames allocate without bound.
constexpr int kMaxFrames = 10000;

// Typed field access with a default; a wrong type or range is reported with
// the place it was found ("class Foo: children[2]") and the default is kept.
class Fields {
public:
    using Problem = std::function<void(const std::string& where, const std::string& what)>;
    // Keeps references to the object and the problem function, so both must outlive it; `where` is
    // copied, so a temporary string will do.
    Fields(const json& obj, std::string where, const Problem& problem)
        : obj_(obj), where_(std::move(where)), problem_(problem) {}

    const std::string& where() const { return where_; }
    bool has(const char* key) const { return obj_.contains(key); }
    // Gives nullptr for an absent key without a report, which is how the typed readers tell an
    // absent field from a wrong one. A JSON null counts as present, so they report it as the wrong
    // type.
    const json* get(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    void report(const std::string& what) const { problem_(where_, what); }

    double number(const char* key, double def, double min = -1e9, double max = 1e9) const {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_number()) {
            report(std::string("\"") + key + "\" should be a number");
            return def;
        }
        double d = v->get<double>();
        if (d < min || d > max) {
            report(std::string("\"") + key + "\" out of range: " + v->dump());
            return def;
        }
        return d;
    }
    // The default is not checked against the range: readLabels passes 0 with a minimum of 1, so
    // that 0 can only mean absent or rejected. A number written as 3.0 is a float to the JSON
    // library and is rejected.
    int integer(const char* key, int def, int min, int max) const {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_number_integer()) {
            report(std::string("\"") + key + "\" should be a whole number");
            return def;
        }
        // Compared in 64 bits before narrowing: cast to int first, 4294967297 would turn into 1
        // and pass.
        auto i = v->get<std::int64_t>();
        if (i < min || i > max) {
            report(std::string("\"") + key + "\" out of range: " + v->dump());
            return def;
        }
        return int(i);
    }
    bool boolean(const char* key, bool def) const {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_boolean()) {
            report(std::string("\"") + key + "\" should be true or false");
            return def;
        }
        return v->get<bool>();
    }
    std::string string(const char* key, std::string def = {}) const {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_string()) {
            report(std::string("\"") + key + "\" should be a string");
            return def;
        }
        return v->get<std::string>();
    }
    std::uint32_t colour(const char* key, std::uint32_t def) const {
        const json* v = get(key);
        if (!v) return def;
        auto c = v->is_string() ? ManifestLoader::parseColour(v->get_ref<const std::string&>())
                                : std::nullopt;
        if (!c) {
            report(std::string("\"") + key + "\" should be a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return def;
        }
        return *c;
    }
    // The array under key (nullptr, reported, when it is something else).
    const json* array(const char* key) const {
        const json* v = get(key);
        if (v && !v->is_array()) {
            report(std::string("\"") + key + "\" should be a list");
            return nullptr;
        }
        return v;
    }
    // Reports keys this object does not know ("_..." keys are comments).
    void onlyKeys(std::initializer_list<const char*> known) const {
        // An unknown key is only reported and the known fields are still read, so a misspelt key
        // shows up here while its field takes the default.
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            const std::string& k = it.key();
            if (!k.empty() && k[0] == '_') continue;
            bool ok =
                std::any_of(known.begin(), known.end(), [&](const char* n) { return k == n; });
            if (!ok) report("unknown field \"" + k + "\"");
        }
    }

private:
    const json& obj_;
    std::string where_;
    const Problem& problem_;
};

// Indexes count from 0 and places nest: the second picture of Foo's first frame is "class Foo:
// frames[0]: pictures[1]".
std::string indexed(const std::string& where, const char* list, std::size_t i) {
    return where + ": " + list + "[" + std::to_string(i) + "]";
}

// Calls fn with the fields of each object in the list under key; entries
// that are not objects are reported and skipped.
template <class Fn>
void eachObject(const Fields& owner, const char* key, const Fields::Problem& problem, Fn fn) {
    const json* list = owner.array(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string at = indexed(owner.where(), key, i);
        const json& item = (*list)[i];
        // The name joins the place when there is one, as in "class Foo: children[2] door".
        // contains() has to come before item["name"], because reading an absent key of a const
        // json object is undefined.
        if (item.is_object() && item.contains("name") && item["name"].is_string())
            at += " " + item["name"].get<std::string>();
        if (!item.is_object()) {
            problem(at, "should be an object");
            continue;
        }
        // The Fields is a temporary that lives for this call, so fn must not keep a reference to
        // it.
        fn(Fields((*list)[i], at, problem));
    }
}

// `style` arrives holding the defaults and each readable field replaces one of them, so an absent
// or wrong field keeps the caller's value.
TextStyle readTextStyle(const Fields& f, TextStyle style) {
    style.boxWidth = f.number("width", style.boxWidth, 0, 100000);
    style.boxHeight = f.number("height", style.boxHeight, 0, 100000);
    style.fontSize = f.number("size", style.fontSize, 1, 1000);
    style.colour = f.colour("colour", style.colour);
    // An absent "align" and one of the wrong type both come back empty and leave the alignment
    // alone; string() has already reported the wrong type, so it is not reported twice.
    std::string align = f.string("align", "");
    if (align == "left")
        style.align = TextStyle::Align::Left;
    else if (align == "center" || align == "centre")
        style.align = TextStyle::Align::Center;
    else if (align == "right")
        style.align = TextStyle::Align::Right;
    else if (!align.empty())
        f.report("\"align\" should be left, center or right, not \"" + align + "\"");
    style.bold = f.boolean("bold", style.bold);
    style.multiline = f.boolean("multiline", style.multiline);
    return style;
}

class ArtReader {
public:
    explicit ArtReader(const Fields::Problem& problem) : problem_(problem) {}

    // Returns a definition with at least one frame whatever the input: a class that is not an
    // object is reported and becomes a single empty frame under its name.
    std::shared_ptr<ClassDef> readClass(const std::string& name, const json& j) {
        auto def = std::make_shared<ClassDef>();
        def->name = name;
        std::string where = "class " + name;
        if (!j.is_object()) {
            problem_(where, "should be an object");
            def->frames.resize(1);
            return def;
        }
        Fields f(j, where, problem_);
        f.onlyKeys({"width", "height", "frames", "picture", "labels", "loop", "hitArea", "children",
                    "languageStates"});
        def->width = f.number("width", 0, 0, 100000);
        def->height = f.number("height", 0, 0, 100000);
        // Frames come first: labels, the children's presence and their motion keys are checked
        // against def.frames.size().
        readFrames(f, *def);
        readLabels(f, *def);
        def->loop = f.boolean("loop", false);
        def->hitArea = f.boolean("hitArea", true);
        def->languageStates = f.boolean("languageStates", false);
        eachObject(f, "children", problem_, [&](const Fields& cf) { readChild(cf, *def); });
        return def;
    }

private:
    // "frames" may be a count, giving that many empty frames, or a list with one object per frame.
    // A count outside 1..10000 is reported and becomes 1; a longer list is reported and cut after
    // 10000 frames.
    void readFrames(const Fields& f, ClassDef& def) {
        const json* frames = f.get("frames");
        if (frames && frames->is_number_integer()) {
            int n = f.integer("frames", 1, 1, kMaxFrames);
            def.frames.resize(std::size_t(n));
        } else if (frames && frames->is_array()) {
            if (frames->size() > std::size_t(kMaxFrames)) f.report("too many frames");
            std::size_t n = std::min(frames->size(), std::size_t(kMaxFrames));
            for (std::size_t i = 0; i < n; ++i)
                def.frames.push_back(readFrame((*frames)[i], indexed(f.where(), "frames", i)));
        } else if (frames) {
            f.report("\"frames\" should be a count or a list of frames");
        }
        // An absent, wrong or empty "frames" ends up here. With at least one frame, the range
        // 1..total used by later checks is never empty.
        if (def.frames.empty()) def.frames.resize(1);
        std::string picture = f.string("picture");
        if (picture.empty()) return;
        PictureDef pic;
        pic.svgKey = picture;
        // The class's "picture" goes in front of each frame's own pictures: "frames": 3 with
        // "picture": "door" gives three frames holding just door.
        for (auto& frame : def.frames) frame.pictures.insert(frame.pictures.begin(), pic);
    }

    FrameDef readFrame(const json& j, const std::string& where) {
        FrameDef frame;
        // A bad frame still yields an empty one, so the frames after it keep their numbers.
        if (!j.is_object()) {
            problem_(where, "a frame should be an object");
            return frame;
        }
        Fields f(j, where, problem_);
        f.onlyKeys({"pictures", "texts"});
        if (const json* pics = f.array("pictures")) {
            for (std::size_t i = 0; i < pics->size(); ++i) {
                const json& p = (*pics)[i];
                std::string at = indexed(where, "pictures", i);
                // A bare string is the svg key itself; position and size stay as PictureDef sets
                // them.
                if (p.is_string()) {
                    PictureDef pic;
                    pic.svgKey = p.get<std::string>();
                    frame.pictures.push_back(std::move(pic));
                    continue;
                }
                if (!p.is_object()) {
                    problem_(at, "a picture should be an object or an svg key");
                    continue;
                }
                Fields pf(p, at, problem_);
                pf.onlyKeys({"svg", "x", "y", "width", "height"});
                PictureDef pic;
                pic.svgKey = pf.string("svg");
                if (pic.svgKey.empty()) {
                    pf.report("picture without \"svg\"");
                    continue;
                }
                pic.x = pf.number("x", 0);
                pic.y = pf.number("y", 0);
                pic.width = pf.number("width", 0, 0, 100000);
                pic.height = pf.number("height", 0, 0, 100000);
                frame.pictures.push_back(std::move(pic));
            }
        }
        eachObject(f, "texts", problem_, [&](const Fields& tf) {
            tf.onlyKeys({"text", "x", "y", "width", "height", "size", "colour", "align", "bold",
                         "multiline"});
            StaticTextDef t;
            t.text = tf.string("text");
            t.x = tf.number("x", 0);
            t.y = tf.number("y", 0);
            t.style = readTextStyle(tf, t.style);
            frame.texts.push_back(std::move(t));
        });
        return frame;
    }

    void readLabels(const Fields& f, ClassDef& def) {
        const int total = int(def.frames.size());
        eachObject(f, "labels", problem_, [&](const Fields& lf) {
            lf.onlyKeys({"name", "frame", "loop"});
            LabelDef l;
            l.name = lf.string("name");
            // Frames count from 1, so 0 marks an absent or rejected frame. With 5 frames, "frame":
            // 6 is reported by integer(), comes back as 0, and the label is dropped with a second
            // report.
            l.frame = lf.integer("frame", 0, 1, total);
            l.loop = lf.boolean("loop", false);
            if (l.name.empty() || l.frame == 0) {
                lf.report("a label needs a name and a frame within 1.." + std::to_string(total));
                return;
            }
            // The first label in the list wins; a later one sharing its name or its frame is
            // dropped. After the sort below, labels therefore run in strictly rising frame order.
            bool clash = std::any_of(def.labels.begin(), def.labels.end(), [&](const LabelDef& o) {
                return o.name == l.name || o.frame == l.frame;
            });
            if (clash) {
                lf.report("label \"" + l.name + "\" repeats a name or a frame");
                return;
            }
            def.labels.push_back(std::move(l));
        });
        std::stable_sort(def.labels.begin(), def.labels.end(),
                         [](const LabelDef& a, const LabelDef& b) { return a.frame < b.frame; });
    }

    void readChild(const Fields& f, ClassDef& def) {
        f.onlyKeys({"name", "class", "text", "initial", "x", "y", "scale", "visible", "frames",
                    "startFrame", "autoPlay", "motion"});
        ChildDef c;
        c.name = f.string("name");
        c.className = f.string("class");
        c.x = f.number("x", 0);
        c.y = f.number("y", 0);
        c.scale = f.number("scale", 1, 0, 1000);
        c.visible = f.boolean("visible", true);
        c.startFrame = f.integer("startFrame", 1, 1, kMaxFrames);
        c.autoPlay = f.boolean("autoPlay", false);
        if (const json* t = f.get("text")) {
            if (!c.className.empty())
                f.report("a child is either a class or a text field, not both");
            if (t->is_object()) {
                Fields tf(*t, f.where() + ": text", problem_);
                tf.onlyKeys({"width", "height", "size", "colour", "align", "bold", "multiline"});
                c.text = readTextStyle(tf, TextStyle{});
            } else {
                f.report("\"text\" should be an object with the text field's style");
            }
            // Runs whenever "text" is present, even with the wrong type, so a child given both
            // loses its class.
            c.className.clear();
        }
        c.initialText = f.string("initial");
        readPresence(f, c, int(def.frames.size()));
        // x, y and scale left out of a key fall back to the child's own values, not to the
        // previous key's: with the child at x 10, a key giving only "frame": 5 and "y": 20 has x
        // 10. The child's own fields therefore have to be read before this.
        eachObject(f, "motion", problem_, [&](const Fields& mf) {
            mf.onlyKeys({"frame", "x", "y", "scale"});
            MotionKey k;
            k.frame = mf.integer("frame", 1, 1, int(def.frames.size()));
            k.x = mf.number("x", c.x);
            k.y = mf.number("y", c.y);
            k.scale = mf.number("scale", c.scale, 0, 1000);
            c.motion.push_back(k);
        });
        // Repeated frames are not rejected; the stable sort keeps two keys on the same frame in
        // the order of the list.
        std::stable_sort(c.motion.begin(), c.motion.end(),
                         [](const MotionKey& a, const MotionKey& b) { return a.frame < b.frame; });
        def.children.push_back(std::move(c));
    }

    // "frames": [first, last], [first] or first: the parent frames it is on.
    void readPresence(const Fields& f, ChildDef& c, int total) {
        const json* fr = f.get("frames");
        if (!fr) return;
        std::vector<std::int64_t> v;
        if (fr->is_number_integer()) {
            // A plain number means just that frame: 5 becomes first 5, last 5. The list [5]
            // differs, as it leaves last at 0.
            v = {fr->get<std::int64_t>(), fr->get<std::int64_t>()};
        } else if (fr->is_array() && (fr->size() == 1 || fr->size() == 2) &&
                   std::all_of(fr->begin(), fr->end(),
                               [](const json& e) { return e.is_number_integer(); })) {
            for (const auto& e : *fr) v.push_back(e.get<std::int64_t>());
        } else {
            f.report("\"frames\" of a child should be [first, last], [first] or a frame number");
            return;
        }
        // 0 stands for no last frame given, so the test below lets it pass although it is less
        // than first. With 10 frames, [3, 7] and [3] are accepted, while [4, 2] and [3, 11] are
        // reported and c keeps its defaults.
        std::int64_t first = v[0], last = v.size() > 1 ? v[1] : 0;
        if (first < 1 || first > total || last < 0 || last > total || (last != 0 && last < first)) {
            f.report("\"frames\" of a child should lie within 1.." + std::to_string(total));
            return;
        }
        c.firstFrame = int(first);
        c.lastFrame = int(last);
    }

    const Fields::Problem& problem_;
};

// Only the parse itself runs inside the try. Later reads have to test a value's type before taking
// it, as the readers here do, because a type mismatch throws and nothing in these methods catches
// it.
bool parseJson(std::string_view text, json& out,
               const std::function<void(const std::string&)>& fail) {
    try {
        out = json::parse(text.begin(), text.end());
        return true;
    } catch (const json::exception& e) {
        fail(std::string("not valid JSON: ") + e.what());
        return false;
    }
}

std::optional<Wave> waveNamed(const std::string& s) {
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    return std::nullopt;
}

}  // namespace

ManifestLoader::ManifestLoader(std::string origin, Report report)
    : origin_(std::move(origin)), report_(std::move(report)) {}

// With origin "art.json", where "class Foo" and what "should be an object", the report reads
// "art.json: class Foo: should be an object". An empty `where` is left out together with its
// colon, and without a report function problems are dropped silently.
void ManifestLoader::problem(const std::string& where, const std::string& what) {
    if (report_) report_(origin_ + ": " + (where.empty() ? what : where + ": " + what));
}

std::optional<ManifestLoader::Art> ManifestLoader::parseArt(std::string_view text) {
    // Declared before the readers that use it: Fields and ArtReader hold references to this
    // function object, so it has to live until the parse ends.
    Fields::Problem problem = [this](const std::string& w, const std::string& m) {
        this->problem(w, m);
    };
    json j;
    if (!parseJson(text, j, [&](const std::string& m) { problem("", m); })) return std::nullopt;
    if (!j.is_object()) {
        problem("", "a manifest should be an object with \"svg\" and \"classes\"");
        return std::nullopt;
    }
    Fields top(j, "", problem);
    top.onlyKeys({"svg", "classes"});
    Art art;
    if (const json* svgs = top.get("svg")) {
        if (!svgs->is_object()) {
            problem("", "\"svg\" should be an object of key: SVG document");
        } else {
            // Entries come out sorted by key, not in file order, because nlohmann's default json
            // keeps an object in a std::map.
            for (auto it = svgs->begin(); it != svgs->end(); ++it) {
                if (!it->is_string()) {
                    problem("svg " + it.key(), "should be an SVG document as a string");
                    continue;
                }
                const std::string& doc = it->get_ref<const std::string&>();
                if (doc.size() > kMaxSvgBytes) {
                    problem("svg " + it.key(),
                            "larger than " + std::to_string(kMaxSvgBytes) + " bytes");
                    continue;
                }
                if (doc.find("<svg") == std::string::npos) {
                    problem("svg " + it.key(), "has no <svg> element");
                    continue;
                }
                art.svgs.emplace_back(it.key(), doc);
            }
        }
    }
    if (const json* classes = top.get("classes")) {
        if (!classes->is_object()) {
            problem("", "\"classes\" should be an object of class name: definition");
        } else {
            ArtReader reader(problem);
            for (auto it = classes->begin(); it != classes->end(); ++it)
                art.classes.push_back(reader.readClass(it.key(), *it));
        }
    }
    return art;
}

std::optional<TextTable> ManifestLoader::parseTexts(std::string_view text) {
    Fields::Problem problem = [this](const std::string& w, const std::string& m) {
        this->problem(w, m);
    };
    json j;
    if (!parseJson(text, j, [&](const std::string& m) { problem("", m); })) return std::nullopt;
    // On a json that is not const, operator[] adds a null for an absent key, so an absent and a
    // wrongly typed "texts" both fail the test below. The is_object test has to come first, since
    // a string key on an array or a number would throw.
    const json* texts = j.is_object() ? &j["texts"] : nullptr;
    if (!texts || !texts->is_object()) {
        problem("", "a text table should be an object with \"texts\": {english: form}");
        return std::nullopt;
    }
    Fields f(j, "", problem);
    f.onlyKeys({"language", "texts"});
    TextTable table;
    table.language = f.string("language");
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (!it->is_string()) {
            problem("text \"" + it.key() + "\"", "its form should be a text");
            continue;
        }
        table.texts.emplace(it.key(), it->get<std::string>());
    }
    return table;
}

std::optional<std::vector<ManifestLoader::Sound>> ManifestLoader::parseSounds(
    std::string_view text) {
    Fields::Problem problem = [this](const std::string& w, const std::string& m) {
        this->problem(w, m);
    };
    json j;
    if (!parseJson(text, j, [&](const std::string& m) { problem("", m); })) return std::nullopt;
    const json* sounds = j.is_object() ? &j["sounds"] : nullptr;
    if (!sounds || !sounds->is_object()) {
        problem("", "a sound file should be an object with \"sounds\": {name: recipe}");
        return std::nullopt;
    }
    Fields(j, "", problem).onlyKeys({"sounds"});
    std::vector<Sound> out;
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        std::string where = "sound " + it.key();
        if (!validSoundName(it.key())) {
            problem(where, "a sound name has only letters, digits, '_' and '-'");
            continue;
        }
        if (!it->is_object()) {
            problem(where, "should be an object with \"parts\"");
            continue;
        }
        Fields sf(*it, where, problem);
        sf.onlyKeys({"parts"});
        Sound sound{it.key(), {}};
        eachObject(sf, "parts", problem, [&](const Fields& pf) {
            pf.onlyKeys({"wave", "notes", "gain", "attack", "release", "start"});
            SoundPart part;
            std::string wave = pf.string("wave", "sine");
            // An absent "wave" means sine; an unknown name is reported and the part keeps
            // SoundPart's default wave.
            if (auto w = waveNamed(wave))
                part.wave = *w;
            else
                pf.report("unknown wave \"" + wave + "\" (sine, square, triangle, saw, noise)");
            part.gain = pf.number("gain", part.gain, 0, 2);
            part.attackMs = pf.number("attack", part.attackMs, 0, 60000);
            part.releaseMs = pf.number("release", part.releaseMs, 0, 60000);
            part.startMs = pf.number("start", 0, 0, 600000);
            eachObject(pf, "notes", problem, [&](const Fields& nf) {
                nf.onlyKeys({"f", "ms", "to"});
                SoundNote note;
                note.frequency = nf.number("f", 0, 0, 20000);
                note.toFrequency = nf.number("to", 0, 0, 20000);
                note.ms = nf.number("ms", 0, 0, 600000);
                // The note is reported but still kept, with a length of 0.
                if (!nf.has("ms")) nf.report("a note needs \"ms\"");
                part.notes.push_back(note);
            });
            if (part.notes.empty()) pf.report("a part without notes");
            sound.recipe.parts.push_back(std::move(part));
        });
        if (sound.recipe.durationMs() <= 0) {
            sf.report("the recipe makes no sound");
            continue;
        }
        out.push_back(std::move(sound));
    }
    return out;
}

// The length is 1 to 128 bytes. Spelling out the ranges keeps the locale out of it: "door_open-2"
// passes, while "door.wav", "a/b" and anything outside ASCII fail.
bool ManifestLoader::validSoundName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               ch == '_' || ch == '-';
    });
}

// Packs the digits as 0xRRGGBBAA. The accepted sizes 7 and 9 include the '#', and letter case does
// not matter.
std::optional<std::uint32_t> ManifestLoader::parseColour(std::string_view t) {
    if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return std::nullopt;
    std::uint32_t v = 0;
    for (char ch : t.substr(1)) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return std::nullopt;
        v = v << 4 | std::uint32_t(d);
    }
    // Six digits get full alpha: "#ff8000" is 0xFF8000 after the loop and 0xFF8000FF here. Eight
    // digits bring their own: "#ff800080" stays 0xFF800080.
    return t.size() == 7 ? (v << 8 | 0xFF) : v;
}

}  // namespace corvana
