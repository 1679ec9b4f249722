/*
 * Wraps zlib for whole strings held in memory. Compressing is one call into a buffer of worst-case
 * size; inflating goes chunk by chunk, since the final size is unknown and has to stay under the
 * caller's limit. Failure to compress throws, while input that does not inflate gives an empty
 * optional.
 */
#include "engine/platform/Compression.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace Engine {

std::string Compression::Compress(std::string_view bytes) {
    // An upper bound going in; compress2 replaces it with the real length, to which the string is
    // then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    const int result =
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) {
        throw std::runtime_error("zlib could not compress " + std::to_string(bytes.size()) + " bytes");
    }
    out.resize(size);
    return out;
}

std::optional<std::string> Compression::Decompress(std::string_view compressed, size_t maxBytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = chunk.size() - stream.avail_out;
        // Checked before appending, so the output never grows past the limit; exactly maxBytes is
        // still accepted.
        if (out.size() + produced > maxBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        out.append(chunk.data(), produced);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the input ended before the stream did
        }
    }
    // Input left over after the end of the stream means extra bytes, which are refused.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) {
        return std::nullopt;
    }
    return out;
}

uint32_t Compression::Crc32(std::string_view bytes) {
    // The inner call returns zlib's starting value, so empty input gives 0.
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                                       static_cast<uInt>(bytes.size())));
}

}  // namespace Engine
