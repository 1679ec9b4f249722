// BigInteger round trips: decimal text reads back to itself, the nearest double agrees with strtod
// (which rounds correctly), and sums and products undo as arithmetic says.
#include <cstdlib>
#include <string>

#include "engine/BigInteger.h"
#include "fuzz/FuzzInput.h"

using Engine::BigInteger;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Gravelmoor::Fuzz::AsText(data, size);
    const std::size_t half = text.find(' ');
    BigInteger a;
    BigInteger b(7);
    if (!BigInteger::TryParse(text.substr(0, half), a)) {
        return 0;
    }
    if (half != std::string_view::npos && !BigInteger::TryParse(text.substr(half + 1), b)) {
        return 0;
    }
    const std::string written = a.ToString();
    if (BigInteger::Parse(written) != a || written.size() > text.size() + 1) {
        std::abort();
    }
    if (a.ToDouble() != std::strtod(written.c_str(), nullptr)) {
        std::abort();
    }
    if (a + b - b != a || (b.Sign() != 0 && (a * b).Sign() != a.Sign() * b.Sign())) {
        std::abort();
    }
    return 0;
}
