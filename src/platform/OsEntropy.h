#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvana {

// Fills `out` with bytes from the operating system's entropy source
// (getrandom), waiting for it to be initialised. Returns nothing when every
// byte was filled, else a sentence saying why it could not be read.
[[nodiscard]] std::optional<std::string> readOsEntropy(std::span<std::uint8_t> out);

}  // namespace corvana
