/*
 * Walks a slash-separated path one name at a time from the root, adding a child wherever a step is
 * missing, so the walk can go on to the last name.
 */
#include "shell/ArtLookup.h"

#include <memory>
#include <string>

#include "platform/DebugLog.h"

namespace corvana {

DisplayObject& artElement(DisplayObject& root, std::string_view path) {
    DisplayObject* at = &root;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty names are skipped: "a//b/" resolves like "a/b", and an empty path gives root
        // itself.
        if (!name.empty()) {
            DisplayObject* next = at->child(name);
            if (next == nullptr) {
                debug::line("artwork: " + root.className() + " has no element \"" +
                            std::string(path) + "\"; an empty one stands in");
                auto stand = std::make_shared<DisplayObject>(std::string(name));
                // The raw pointer is taken before the move, which leaves stand null.
                next = stand.get();
                at->addChild(std::move(stand));
            }
            at = next;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return *at;
}

}  // namespace corvana
