/*
 * Stores the window's size, position and fullscreen flag as one JSON object and checks them again
 * on the way back in. recall() is all or nothing: one bad value discards the whole placement, so a
 * caller gets either a complete one or nothing. remember() writes the same keys that recall()
 * looks for, so a change to one needs the matching change in the other.
 */
#include "platform/WindowPlacement.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/DebugLog.h"
#include "platform/SettingsFile.h"

namespace corvana {

namespace {

using nlohmann::json;

constexpr const char* kFileName = "window.json";

// The whole number under `key` when it lies within lo..hi.
std::optional<int> whole(const json& doc, const char* key, int lo, int hi) {
    // A missing key, a string and a fraction such as 1280.5 all give nothing, and so does 1280.0,
    // which JSON parsing keeps as a floating-point number.
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    // Compared as long long before narrowing: 5000000000 is refused here, where an int could not
    // hold it.
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::string WindowMemory::settingsFileIn(const std::string& dataDirectory) {
    return (std::filesystem::path(dataDirectory) / kFileName).string();
}

std::optional<WindowPlacement> WindowMemory::recall() const {
    const SettingsFile::Contents file = SettingsFile(file_).read();
    if (file.found == SettingsFile::Found::Missing) return std::nullopt;  // first run
    const auto unusable = [this](const std::string& why) -> std::optional<WindowPlacement> {
        debug::line("WindowMemory: the window setting " + file_ + " " + why +
                    "; the window opens at its default place and size");
        return std::nullopt;
    };
    if (file.found == SettingsFile::Found::Unusable) return unusable(file.why);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const json doc = json::parse(file.text, nullptr, false);
    if (!doc.is_object()) return unusable("is damaged (not a JSON object)");
    const auto width = whole(doc, "width", kMinWidth, kMaxWidth);
    const auto height = whole(doc, "height", kMinHeight, kMaxHeight);
    // Equal sides pass: 600x600 is accepted, 600x800 is not.
    if (!width || !height || *width < *height)
        return unusable("is damaged (want a landscape \"width\" and \"height\" from " +
                        std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + " to " +
                        std::to_string(kMaxWidth) + "x" + std::to_string(kMaxHeight) + ")");
    WindowPlacement p;
    p.width = *width;
    p.height = *height;
    // The position is optional but comes as a pair: an "x" without a "y" makes the whole file
    // unusable, its size included.
    if (doc.contains("x") || doc.contains("y")) {
        const auto x = whole(doc, "x", -kMaxCoordinate, kMaxCoordinate);
        const auto y = whole(doc, "y", -kMaxCoordinate, kMaxCoordinate);
        if (!x || !y)
            return unusable("is damaged (want whole numbers \"x\" and \"y\" within " +
                            std::to_string(kMaxCoordinate) + " of 0)");
        p.position = WindowPlacement::Position{*x, *y};
    }
    const auto fullscreen = doc.find("fullscreen");
    if (fullscreen != doc.end() && !fullscreen->is_boolean())
        return unusable("is damaged (want \"fullscreen\" true or false)");
    p.fullscreen = fullscreen != doc.end() && fullscreen->get<bool>();
    return p;
}

// Nothing is checked against the bounds here: a width of 400 is written as given, and the next
// recall() refuses the file.
void WindowMemory::remember(const WindowPlacement& placement) const {
    json doc{{"width", placement.width},
             {"height", placement.height},
             {"fullscreen", placement.fullscreen}};
    // Without a position both keys stay out, which recall() reads back as no position.
    if (placement.position) {
        doc["x"] = placement.position->x;
        doc["y"] = placement.position->y;
    }
    const std::string why = SettingsFile(file_).write(doc.dump() + "\n");
    if (!why.empty())
        debug::line("WindowMemory: cannot save the window setting to " + file_ + ": " + why +
                    "; the window opens at its default next time");
}

}  // namespace corvana
