#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// zlib's deflate format, for texts the player copies around (a save exported as one line).
class Compression {
  public:
    static std::string Compress(std::string_view bytes);
    // The inflated bytes, or nothing when `compressed` is not one whole zlib stream (damaged, cut short,
    // followed by extra bytes) or would inflate to more than `maxBytes` (a small text must not be able
    // to fill the memory).
    static std::optional<std::string> Decompress(std::string_view compressed, size_t maxBytes);
    // CRC-32 as zlib computes it (the polynomial of PNG and gzip).
    static uint32_t Crc32(std::string_view bytes);
};

}  // namespace Engine
