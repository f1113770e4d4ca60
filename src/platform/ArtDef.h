#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvana {

// Artwork definitions, loaded from the manifests under assets/. An element
// class is plain data: its size, its timeline, the picture of each frame, its
// named children and, for text fields, the text box. Pages never see these
// structures; they only drive the DisplayObjects built from them.

struct TextStyle {
    double boxWidth = 100;
    double boxHeight = 20;
    double fontSize = 16;
    std::uint32_t colour = 0xFFFFFFFF;  // 0xRRGGBBAA
    enum class Align { Left, Center, Right } align = Align::Left;
    bool bold = false;
    bool multiline = false;
};

// A keyframe of simple motion: at `frame` the child stands at x, y with scale.
// Between keyframes the values are interpolated linearly.
struct MotionKey {
    int frame = 1;
    double x = 0;
    double y = 0;
    double scale = 1;
};

struct ChildDef {
    std::string name;       // instance name, e.g. "status_mc"
    std::string className;  // class to instantiate, or empty for a text field
    double x = 0;
    double y = 0;
    double scale = 1;
    bool visible = true;
    int firstFrame = 1;  // the child exists on the parent's frames [firstFrame, lastFrame]
    int lastFrame = 0;   // 0: up to the parent's last frame
    std::optional<TextStyle> text;  // set for a text field child
    std::string initialText;
    std::vector<MotionKey> motion;  // empty: the child does not move with the timeline
    int startFrame = 1;             // frame the child's own timeline shows at creation
    bool autoPlay = false;          // the child's timeline plays from creation
};

// One picture drawn for a frame: an SVG document and where it stands.
struct PictureDef {
    std::string svgKey;  // key into ArtLibrary::svgs
    double x = 0;
    double y = 0;
    double width = 0;  // drawn size in design units; 0: the class size
    double height = 0;
};

// A fixed text drawn as part of a frame's picture (captions, titles in each
// language state): artwork, not a text field the pages write.
struct StaticTextDef {
    std::string text;
    double x = 0;
    double y = 0;
    TextStyle style;  // boxWidth/boxHeight give the box the text is aligned in
};

struct FrameDef {
    std::vector<PictureDef> pictures;  // drawn bottom to top, below the children
    std::vector<StaticTextDef> texts;  // drawn above the pictures, below the children
};

struct LabelDef {
    std::string name;
    int frame = 1;
    bool loop = false;  // the sequence from this label wraps instead of stopping
};

struct ClassDef {
    std::string name;
    double width = 0;
    double height = 0;
    std::vector<FrameDef> frames;    // at least one
    std::vector<LabelDef> labels;    // ordered by frame
    bool loop = false;               // frames before the first label (or all, without labels) wrap
    bool hitArea = true;             // the box (0,0,width,height) takes pointer events
    std::vector<ChildDef> children;  // bottom to top
    // Its frames are the language states (1 English, 2 Russian, 3 German):
    // each frame's texts are already in that frame's language.
    bool languageStates = false;
};

// The artwork's static texts in one language: each text as the manifests
// hold it (English) to its form in that language. One table per language
// serves every manifest, so the artwork stays one file.
struct TextTable {
    std::string language;  // the device language code it is for ("ru", "de")
    std::map<std::string, std::string, std::less<>> texts;
};

// Everything the manifests declare. Shared, immutable after loading.
struct ArtLibrary {
    std::map<std::string, std::shared_ptr<const ClassDef>, std::less<>> classes;
    std::map<std::string, std::string, std::less<>> svgs;  // key -> SVG document text
};

}  // namespace corvana
