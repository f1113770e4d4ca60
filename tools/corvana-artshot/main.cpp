// corvana-artshot: draws elements of the artwork on a sheet and writes it as
// a PNG, so the artwork can be looked at without a page that uses it:
//
//   corvana-artshot ASSETS_DIR SHEET_FILE
//
// The sheet file has one command a line (`#` starts a comment):
//   size W H                 the sheet's size (default 1024 768), before any place
//   language CODE            shows the artwork's texts in that language ("ru", "de"),
//                            before any place
//   place CLASS X Y [SCALE]  adds an element of the class; later commands act on it
//   frame N|LABEL            gotoAndStop on the element
//   play N|LABEL             gotoAndPlay on the element
//   add PATH CLASS NAME X Y  adds an element of the class, named NAME, into the
//                            element's child PATH (a reel's symbols, a page's layers)
//   child PATH frame|play N|LABEL, child PATH show|hide, child PATH text TEXT...
//                            the same on an element below it
//   show, hide               the element's own visibility
//   text TEXT...             the element's own text, when it is a text field
//   tick N                   advances every playing timeline N display frames
//   shot FILE.png            draws the sheet (on black) into FILE.png
// An unknown command, a class the artwork lacks or a path that finds nothing
// ends the run with a message naming the line and exit status 2.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/Stage.h"
#include "platform/native/TextMeasure.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using corvana::DisplayObject;

bool isNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// gotoAndStop or gotoAndPlay by frame number or label.
void seek(DisplayObject& d, const std::string& how, const std::string& where) {
    const bool play = how == "play";
    if (isNumber(where)) {
        const int frame = std::atoi(where.c_str());
        play ? d.gotoAndPlay(frame) : d.gotoAndStop(frame);
    } else {
        play ? d.gotoAndPlay(where) : d.gotoAndStop(where);
    }
}

std::string rest(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Applies an element command (frame, play, show, hide, text); false when the
// word is none of them.
bool apply(DisplayObject& d, const std::string& word, std::istringstream& in) {
    if (word == "frame" || word == "play") {
        std::string where;
        in >> where;
        seek(d, word, where);
    } else if (word == "show" || word == "hide") {
        d.setVisible(word == "show");
    } else if (word == "text") {
        d.setText(rest(in));
    } else {
        return false;
    }
    return true;
}

struct Sheet {
    int width = 1024, height = 768;
    std::unique_ptr<corvana::Stage> stage;
    SDL_Window* window = nullptr;
    std::unique_ptr<corvana::SdlRenderer> renderer;
    corvana::DisplayPtr current;
};

int fail(int line, const std::string& text) {
    std::fprintf(stderr, "corvana-artshot: line %d: %s\n", line, text.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: corvana-artshot ASSETS_DIR SHEET_FILE\n", stderr);
        return 2;
    }
    std::ifstream file(argv[2]);
    if (!file) {
        std::fprintf(stderr, "corvana-artshot: cannot read %s\n", argv[2]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "corvana-artshot: %s\n", SDL_GetError());
        return 1;
    }
    corvana::AssetRegistry assets;
    assets.loadDirectory(argv[1]);

    Sheet sheet;
    auto ready = [&]() -> bool {
        if (sheet.stage) return true;
        sheet.stage = std::make_unique<corvana::Stage>(sheet.width, sheet.height);
        sheet.window =
            SDL_CreateWindow("artshot", 0, 0, sheet.width, sheet.height, SDL_WINDOW_HIDDEN);
        if (!sheet.window) return false;
        sheet.renderer = std::make_unique<corvana::SdlRenderer>(sheet.window, assets.library(),
                                                                corvana::RendererChoice::Software);
        return sheet.renderer->ok();
    };

    std::string text;
    int line = 0;
    int status = 0;
    while (status == 0 && std::getline(file, text)) {
        ++line;
        if (text.find('#') == 0) continue;
        std::istringstream in(text);
        std::string word;
        if (!(in >> word)) continue;
        if (word == "size") {
            if (sheet.stage) {
                status = fail(line, "size comes before the first place");
                break;
            }
            in >> sheet.width >> sheet.height;
        } else if (word == "language") {
            std::string code;
            in >> code;
            if (sheet.stage) {
                status = fail(line, "language comes before the first place");
                break;
            }
            corvana::TextMeasure measure;
            assets.useLanguage(code, [&measure](const std::string& l, bool bold, int px) {
                return measure.width(l, bold, px);
            });
        } else if (word == "place") {
            std::string cls;
            double x = 0, y = 0, scale = 1;
            in >> cls >> x >> y;
            if (!(in >> scale)) scale = 1;
            if (!ready()) {
                status = fail(line, std::string("no renderer: ") + SDL_GetError());
                break;
            }
            if (!assets.hasClass(cls)) {
                status = fail(line, "the artwork has no class " + cls);
                break;
            }
            sheet.current = assets.create(cls, cls);
            sheet.current->setPosition(x, y);
            sheet.current->setScale(scale);
            sheet.stage->addChild(sheet.current);
        } else if (word == "add") {
            std::string path, cls, name;
            double x = 0, y = 0;
            in >> path >> cls >> name >> x >> y;
            DisplayObject* into = sheet.current ? sheet.current->find(path) : nullptr;
            if (!into) {
                status = fail(line, "no element " + path);
                break;
            }
            if (!assets.hasClass(cls)) {
                status = fail(line, "the artwork has no class " + cls);
                break;
            }
            corvana::DisplayPtr added = assets.create(cls, name);
            added->setPosition(x, y);
            into->addChild(added);
        } else if (word == "child") {
            std::string path, what;
            in >> path >> what;
            DisplayObject* d = sheet.current ? sheet.current->find(path) : nullptr;
            if (!d) {
                status = fail(line, "no element " + path);
                break;
            }
            if (!apply(*d, what, in)) status = fail(line, "unknown child command " + what);
        } else if (word == "tick") {
            int n = 0;
            in >> n;
            if (sheet.stage)
                for (int i = 0; i < n; ++i) sheet.stage->tick();
        } else if (word == "shot") {
            std::string out;
            in >> out;
            if (!ready()) {
                status = fail(line, std::string("no renderer: ") + SDL_GetError());
                break;
            }
            sheet.renderer->invalidate();
            if (std::string error = sheet.renderer->screenshot(*sheet.stage, out); !error.empty())
                status = fail(line, error);
        } else if (!sheet.current || !apply(*sheet.current, word, in)) {
            status = fail(line, "unknown command " + word);
        }
    }
    sheet.current.reset();
    sheet.renderer.reset();
    sheet.stage.reset();
    if (sheet.window) SDL_DestroyWindow(sheet.window);
    SDL_Quit();
    return status;
}
