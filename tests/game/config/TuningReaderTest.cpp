/*
 * Checks how TuningReader turns members of a JSON section into integers, floating-point numbers,
 * flags and rows of three integers, reading either the shared kValues or small sections built in
 * the test. The rule behind the cases is that a single value never stops the reading, since a
 * missing or wrongly typed one becomes zero or false, while a table that is present but misshapen
 * throws.
 */
#include "game/config/TuningReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Log.h"

using Stonvik::Config::TuningReader;

namespace {

const nlohmann::json kValues = nlohmann::json::parse(R"({
    "yes": true, "no": false, "one": 1, "textTrue": "true",
    "whole": 120, "almost60": 59.9, "negative": -2.7, "huge": 1e12, "hugeNegative": -1e12,
    "half": 2.5, "text": "12"
})");

TEST(TuningReaderTest, NumbersAreTruncatedTowardZeroAndHeldInThe32BitRange) {
    struct Case {
        const char* key;
        int32_t asInt;
        double asDouble;
    };
    // Truncation drops the fraction, so -2.7 gives -2 where rounding down would give -3. 1e12 does
    // not fit 32 bits and stops at 2147483647, while the double keeps it. Neither the text "12"
    // nor the flag true is converted to a number.
    const Case cases[] = {
        {"whole", 120, 120.0}, {"almost60", 59, 59.9},     {"negative", -2, -2.7},
        {"half", 2, 2.5},      {"huge", 2147483647, 1e12}, {"hugeNegative", -2147483648, -1e12},
        {"missing", 0, 0.0},   {"text", 0, 0.0},           {"yes", 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TuningReader::Int(kValues, c.key), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(TuningReader::Double(kValues, c.key), c.asDouble) << c.key;
        EXPECT_FLOAT_EQ(TuningReader::Float(kValues, c.key), static_cast<float>(c.asDouble)) << c.key;
    }
}

// Neither the number 1 nor the text "true" is converted.
TEST(TuningReaderTest, OnlyTheLiteralTrueReadsAsTrue) {
    EXPECT_TRUE(TuningReader::Bool(kValues, "yes"));
    for (const char* key : {"no", "one", "textTrue", "missing"}) {
        EXPECT_FALSE(TuningReader::Bool(kValues, key)) << key;
    }
}

TEST(TuningReaderTest, AValueOfTheWrongKindIsLoggedAndAMissingOneIsNot) {
    Engine::Log::Capture log;
    TuningReader::Int(kValues, "text");
    TuningReader::Bool(kValues, "one");
    EXPECT_TRUE(log.Contains("\"text\" is not a number; read as 0"));
    EXPECT_TRUE(log.Contains("\"one\" is not true or false; read as false"));
    // Drops the two lines logged above, so that the empty log below speaks only for the missing
    // keys.
    log.Clear();
    TuningReader::Int(kValues, "missing");
    TuningReader::Bool(kValues, "missing");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TuningReaderTest, AMissingOrNonObjectSectionReadsEveryValueAsZeroOrFalse) {
    for (const nlohmann::json& section :
         {nlohmann::json(), nlohmann::json::array({1, 2}), nlohmann::json(5)}) {
        EXPECT_EQ(TuningReader::Int(section, "whole"), 0) << section.dump();
        EXPECT_FALSE(TuningReader::Bool(section, "yes")) << section.dump();
        EXPECT_TRUE(TuningReader::Rows(section, "rows").empty()) << section.dump();
    }
}

TEST(TuningReaderTest, RowsTakeTheFirstThreeNumbersOfEachInnerArray) {
    const nlohmann::json section = nlohmann::json::parse(R"({
        "short": [[1, 2]], "long": [[1, 2, 3, 4, 5], [6.9, -7.9, 8]], "empty": [], "emptyRow": [[]]
    })");
    using Rows = std::vector<std::array<int32_t, 3>>;
    // A short row is filled up with 0; in the long ones the fourth and fifth numbers are dropped
    // and 6.9 and -7.9 become 6 and -7. An empty inner array still makes a row of zeros, while an
    // empty or missing table has no rows.
    EXPECT_EQ(TuningReader::Rows(section, "short"), (Rows{{1, 2, 0}}));
    EXPECT_EQ(TuningReader::Rows(section, "long"), (Rows{{1, 2, 3}, {6, -7, 8}}));
    EXPECT_EQ(TuningReader::Rows(section, "empty"), Rows{});
    EXPECT_EQ(TuningReader::Rows(section, "emptyRow"), (Rows{{0, 0, 0}}));
    EXPECT_EQ(TuningReader::Rows(section, "missing"), Rows{});
}

TEST(TuningReaderTest, ARowOrTableThatIsNotAnArrayCannotBeApplied) {
    const nlohmann::json section = nlohmann::json::parse(R"({
        "badRow": [[1, 2, 3], 4], "objectRow": [{"a": 1}], "notTable": 7, "objectTable": {"a": [1]}
    })");
    // One bad row spoils the whole table: "badRow" throws although its first row is fine.
    for (const char* key : {"badRow", "objectRow", "notTable", "objectTable"}) {
        EXPECT_THROW(TuningReader::Rows(section, key), std::runtime_error) << key;
    }
}

}  // namespace
