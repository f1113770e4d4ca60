#pragma once

// Running the built programs (and other tools) from a test, and reading what
// they leave behind: their output, the trees a script dumped, PNG shots.

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace corvana::test {

// The whole content of a file; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// How a command ended: its exit status (-1 when it did not exit) and all it printed.
struct CommandRun {
    int status = -1;
    std::string output;
};

// Runs `command` with the shell, standard output and error both into
// `outputFile`, and waits for its end.
inline CommandRun runCommand(const std::string& command, const std::string& outputFile) {
    const int raw = std::system((command + " >" + outputFile + " 2>&1").c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = slurp(outputFile);
    return run;
}

// The first element of that name in a dumped display tree, or nullptr.
inline const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const auto& child : *children)
        if (const nlohmann::json* found = findNode(child, name)) return found;
    return nullptr;
}

// A PNG's size, its pixels as RGBA words, and how many distinct colours it has
// (counted up to 4096).
struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    std::vector<Uint32> pixels;

    // The alpha of the pixel at (x, y).
    int alpha(int x, int y) const {
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixels[static_cast<std::size_t>(y * width + x)], format(), &r, &g, &b, &a);
        return a;
    }
    static const SDL_PixelFormat* format() {
        static SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
        return rgba;
    }
};

// The picture in a PNG file; an empty one (width 0) when it cannot be read.
inline Picture loadPicture(const std::string& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            p.pixels.push_back(row[x]);
            if (seen.size() < 4096) seen.insert(row[x]);
        }
    }
    p.colours = seen.size();
    SDL_FreeSurface(s);
    return p;
}

}  // namespace corvana::test
