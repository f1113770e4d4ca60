#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Reading the small files of the data folder as data: a file must be a regular
// file of bounded size (a FIFO, a device or a folder under the name is refused
// at once instead of blocking the start), and JSON text is parsed only when its
// nesting is bounded (a deeply nested text would exhaust the stack).
namespace corvana::boundedfile {

enum class Read { Done, Missing, Refused };

// Reads the whole of `path` into `text` when it is a regular file of at most
// `maxBytes`. Missing: there is no file; Refused: anything else, with the reason
// in `error`.
Read readRegular(const std::string& path, std::size_t maxBytes, std::string& text,
                 std::string& error);

// Whether no array or object of `text` lies deeper than `maxDepth` (strings are
// skipped, so brackets inside them do not count).
bool nestingWithin(std::string_view text, int maxDepth);

// The JSON of `text`, or a discarded value when it is not JSON or nests deeper
// than `maxDepth`.
nlohmann::json parse(std::string_view text, int maxDepth);

}  // namespace corvana::boundedfile
