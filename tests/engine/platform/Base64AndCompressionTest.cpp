/*
 * Checks the text and byte conversions both ways: what is encoded or compressed must come back
 * unchanged, and damaged input must give nullopt and not a partial result. The clipboard is tested
 * here as well, in a process without a window.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Base64.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Compression.h"

namespace {

using Engine::Base64;
using Engine::Compression;

TEST(Base64, KnownTextsAndEveryByteRoundTrip) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last entry states its length because a plain C string would stop at the zero byte. It
    // also brings in the slash of the Base64 alphabet.
    const Case cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(everyByte)), everyByte);
}

TEST(Base64, TextsThatAreNotExactlyPaddedBase64AreRefused) {
    // Zh== and Zm9= have correct length and padding, but their last character carries bits that
    // belong to no byte. Refusing them leaves one valid text for each byte string.
    for (const char* text :
         {"Zg=", "Zg", "Zm9v!A==", "Zg==Zm8=", "=Zm8", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

TEST(Compression, RoundTripsAndRefusesDamagedShortLongAndOversizedStreams) {
    const std::string text(5000, 'a');
    const std::string packed = Compression::Compress(text + "tail");
    EXPECT_LT(packed.size(), 200u);
    EXPECT_EQ(Compression::Decompress(packed, 1 << 20), text + "tail");

    // Cuts into the checksum that ends a zlib stream, so the data alone being complete is not
    // enough.
    EXPECT_EQ(Compression::Decompress(packed.substr(0, packed.size() - 3), 1 << 20), std::nullopt);
    EXPECT_EQ(Compression::Decompress(packed + "x", 1 << 20), std::nullopt);
    EXPECT_EQ(Compression::Decompress("not zlib at all", 1 << 20), std::nullopt);
    EXPECT_EQ(Compression::Decompress("", 1 << 20), std::nullopt);
    // Fits exactly, one byte less does not.
    EXPECT_TRUE(Compression::Decompress(packed, text.size() + 4).has_value());
    EXPECT_EQ(Compression::Decompress(packed, text.size() + 3), std::nullopt);
    std::string flipped = packed;
    // One flipped bit keeps the length the same, so only the content can give the damage away.
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x10);
    EXPECT_EQ(Compression::Decompress(flipped, 1 << 20), std::nullopt);
}

TEST(Compression, Crc32IsZlibsChecksum) {
    EXPECT_EQ(Compression::Crc32(""), 0u);
    EXPECT_EQ(Compression::Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32
}

TEST(Clipboard, WithoutAWindowTheProcessKeepsItsOwnClipboard) {
    ASSERT_TRUE(Engine::Clipboard::SetText("GM1:abc"));
    EXPECT_EQ(Engine::Clipboard::GetText(), "GM1:abc");
}

}  // namespace
