// Number patterns and the number texts built from them: the first 8 bytes are a float and a double, the
// rest is the pattern. A pattern is either refused with std::invalid_argument or formats any number.
#include <cstring>
#include <stdexcept>

#include "engine/BigInteger.h"
#include "fuzz/FuzzInput.h"
#include "game/core/Extensions.h"

using Stonvik::Extensions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) {
        return 0;
    }
    float single = 0;
    double twice = 0;
    std::memcpy(&single, data, 4);
    std::memcpy(&twice, data + 4, 8);
    const std::string_view pattern = Gravelmoor::Fuzz::AsText(data + 12, size - 12);
    try {
        (void)Extensions::Format(single, pattern);
        (void)Extensions::Format(twice, pattern);
    } catch (const std::invalid_argument&) {
    }
    Engine::BigInteger money;
    if (Engine::BigInteger::TryParse(pattern, money)) {
        (void)Extensions::Compact(money);
        (void)Extensions::FullMoney(money);
    }
    (void)Extensions::Tonnage(twice);
    (void)Extensions::Tonnage(single);
    (void)Extensions::ShortestText(single);
    return 0;
}
