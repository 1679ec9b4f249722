/*
 * Checks which addresses may be handed to the desktop's opener program, how that program is
 * started and what is logged on a refusal. The fixture replaces the opener with a shell script
 * that records its arguments in a file, so no browser is started. Since the script runs as a
 * separate process, tests that expect a record wait for the file, and a test that expects none
 * gives it a moment to appear.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Engine::UrlOpener;

namespace {

// Puts a recording script in place of the desktop opener: it writes its argument count and arguments,
// one a line, to a file.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script = data.Path() / "record-opener.sh";
        record = data.Path() / "opened.txt";
        // The script writes to a ".part" file and then renames it. The record therefore appears
        // under its final name in one step, and WaitForRecord cannot read it half written.
        TempDataFolder::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.string() +
                                              ".part'\nmv '" + record.string() + ".part' '" +
                                              record.string() + "'\n");
        // The script is started as a program, so it needs the right to execute.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        UrlOpener::SetOpenerCommand(script.string());
    }
    // The command is a static setting, so it is put back for later tests.
    void TearDown() override { UrlOpener::SetOpenerCommand("xdg-open"); }

    // The script's record, waiting a bounded while for the spawned process to write it.
    std::string WaitForRecord() {
        // At most 200 * 25 ms = 5 seconds. After that the missing file reads as "" and the
        // caller's comparison fails instead of hanging.
        for (int i = 0; i < 200 && !std::filesystem::exists(record); i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return TempDataFolder::ReadFile(record);
    }

    TempDataFolder data;
    std::filesystem::path script;
    std::filesystem::path record;
};

}  // namespace

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesWithoutSpacesOrControlsAreAllowed) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/gravelmoor", true},
        {"http://example.org/?a=1&b=2#top", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.example.gravelmoor", true},
        {"itms-apps://itunes.example.com/app/id123", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nsecond", false},
        {"https://example.org/\t", false},
        {std::string("https://example.org/\0x", 21), false},
        {"https://example.org/\x7f", false},
        {"https://exämple.org/", false},
        {" https://example.org/", false},
        {"--help", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UrlOpener::IsAllowedUrl(url), allowed) << url;
    }
}

TEST_F(UrlOpenerTest, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    const std::filesystem::path marker = data.Path() / "shell-ran";
    // ${IFS} stands in for a space, which would get the address refused. If a shell ever expanded
    // this text, touch would create the marker file; the backquotes, semicolon, ampersand and
    // quotes are further characters that a shell would act on.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + marker.string() + ");x=`id`&y='1'";
    ASSERT_TRUE(UrlOpener::Open(url));
    // The leading 1 is the script's argument count, so the address arrived in one piece.
    EXPECT_EQ(WaitForRecord(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerTest, ARefusedAddressStartsNothingAndIsLogged) {
    Engine::Log::Capture capture;
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(capture.Contains("Refused to open the address \"file:///etc/passwd\""));
    // Time for a wrongly started script to write its record; without the pause the check below
    // could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(UrlOpenerTest, AMissingOpenerProgramIsReportedNotFatal) {
    UrlOpener::SetOpenerCommand((data.Path() / "no-such-opener").string());
    Engine::Log::Capture capture;
    // The failed start has to be known by the time Open returns, as it decides the result.
    EXPECT_FALSE(UrlOpener::Open("https://example.org/"));
    EXPECT_TRUE(capture.Contains("did not start"));
}

TEST_F(UrlOpenerTest, ARefusedAddressCannotForgeLogLinesOrFloodTheLog) {
    struct Case {
        const char* what;
        std::string url;
        // The text expected between the quotes in the log line.
        std::string shown;
    };
    const Case cases[] = {
        {"line break", "javascript:x\n[Info] --SAVE-- {}", "javascript:x\\x0A[Info] --SAVE-- {}"},
        {"carriage return and escape", "ftp://a\r\x1b[2J", "ftp://a\\x0D\\x1B[2J"},
        {"backslash stays readable", "file:\\x0A", "file:\\x5Cx0A"},
        {"bytes beyond ASCII", "https://ex\xc3\xa4mple.org", "https://ex\\xC3\\xA4mple.org"},
        {"very long", "gopher://" + std::string(5000, 'a'), "gopher://" + std::string(191, 'a') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Capture capture;
        EXPECT_FALSE(UrlOpener::Open(c.url));
        const std::vector<std::string> lines = capture.Lines();
        // A line break in the address must not produce a second line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"" + c.shown + "\""), std::string::npos) << lines[0];
        for (char ch : lines[0]) {
            // Compared as unsigned because a plain char may be signed, and bytes from 0x80 up
            // would then count as negative.
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "a control character reached the log";
        }
    }
}
