#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Stonvik::Util {

// A float or double as the game's number texts see it: first taken to a fixed count of significant
// decimal digits (7 for a float, 15 for a double), then written with a simple numeric pattern whose
// last shown digit is rounded half away from zero. Done on decimal digits, so the float 1.035 (held as
// 1.03499996...) is 1.035000 and shows as "1.04", not the "1.03" that binary rounding gives. Holds its
// digits in place: making one and appending it to a string that has room allocates nothing.
class DecimalText {
  public:
    static DecimalText FromFloat(float value);
    static DecimalText FromDouble(double value);

    // How the digits are laid out: at least `minIntegerDigits` before the point (0 writes nothing for
    // a zero integer part), between `minDecimals` and `maxDecimals` after it (trailing zeros past
    // minDecimals dropped, and the point with them), "," between groups of three when `grouped`.
    struct Layout {
        int minIntegerDigits = 1;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouped = false;
    };

    std::string Write(const Layout& layout) const;
    // The same text appended to `out`.
    void AppendTo(std::string& out, const Layout& layout) const;

    // Infinity and NaN, written as such by Write.
    bool IsFinite() const { return finite; }

  private:
    // A double's 15 significant digits, and one more for a carry out of the first.
    static constexpr int kMaxDigits = 16;
    struct Digits {
        std::array<char, kMaxDigits + 1> digit{};
        int count = 0;
        // The value is 0.d1d2d3... x 10^point.
        int point = 0;
    };

    DecimalText() = default;
    static DecimalText FromSignificant(double value, int significantDigits);
    static bool FromWholeNumber(double magnitude, int significantDigits, Digits& digits);

    // Digits of the rounded value without leading or trailing zeros.
    Digits digits;
    bool negative = false;
    bool finite = true;
    std::string_view special;
};

}  // namespace Stonvik::Util
