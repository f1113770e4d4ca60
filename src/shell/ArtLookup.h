#pragma once

#include <string_view>

#include "platform/DisplayObject.h"

namespace corvana {

// The element at `path` ("a/b/c") below `root`. When the artwork lacks a step
// of the path, an empty element of that name is put in its place and one
// debug line names it, so a page keeps working (showing nothing there)
// instead of failing on incomplete artwork.
DisplayObject& artElement(DisplayObject& root, std::string_view path);

}  // namespace corvana
