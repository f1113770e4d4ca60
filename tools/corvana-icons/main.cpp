// corvana-icons: draws the application icon from the game's artwork into an
// icon theme folder, as the build installs it:
//
//   corvana-icons ASSETS_DIR OUT_DIR NAME
//
// writes OUT_DIR/hicolor/NxN/apps/NAME.png at the usual sizes and
// OUT_DIR/hicolor/scalable/apps/NAME.svg. Any failure is reported on standard
// error with exit status 1; a bad command line gives status 2.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/AssetRegistry.h"
#include "platform/sdl/SdlIcon.h"

namespace {

namespace fs = std::filesystem;

// The sizes desktops look for in the hicolor theme.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Creates `dir` and its parents; an empty text on success, else the error.
std::string makeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return ec ? "cannot create " + dir.string() + ": " + ec.message() : std::string();
}

std::string writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

int fail(const std::string& error) {
    std::fprintf(stderr, "corvana-icons: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: corvana-icons ASSETS_DIR OUT_DIR NAME\n", stderr);
        return 2;
    }
    const std::string name = argv[3];
    const fs::path theme = fs::path(argv[2]) / "hicolor";

    corvana::AssetRegistry assets;
    assets.loadDirectory(argv[1]);
    const std::string svg = corvana::SdlIcon::document(assets.library());
    if (svg.empty())
        return fail(std::string("the artwork in ") + argv[1] + " has no class " +
                    corvana::SdlIcon::kClassName + " with a picture");

    for (const int size : kSizes) {
        const std::string side = std::to_string(size);
        const fs::path dir = theme / (side + "x" + side) / "apps";
        if (std::string error = makeFolder(dir); !error.empty()) return fail(error);
        const std::string file = (dir / (name + ".png")).string();
        if (std::string error = corvana::SdlIcon::writePng(svg, size, file); !error.empty())
            return fail(error);
    }
    const fs::path scalable = theme / "scalable" / "apps";
    if (std::string error = makeFolder(scalable); !error.empty()) return fail(error);
    if (std::string error = writeText(scalable / (name + ".svg"), svg); !error.empty())
        return fail(error);
    return 0;
}
