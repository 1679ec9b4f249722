#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every fuzz target's entry point, as libFuzzer calls it; the replay driver calls it for each kept input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Gravelmoor::Fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Gravelmoor::Fuzz
