#pragma once

#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The game's debug log. Every line is a level prefix ("[Info] ", "[Warning] ", "[Error] ",
// "[Exception] ") followed by the message exactly as given, so fixed texts such as "--SAVE--" can be
// searched for. Lines go to stderr and are appended to "gravelmoor.log" in the persistent data folder.
// The file is rotated before it passes a few megabytes ("gravelmoor.log.1" is the previous one, up to
// ".3"), and a message longer than MaxLineLength is cut with its length, so the log never fills a disk.
// Safe to call from any thread; a log file that cannot be opened never stops the game.
class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs the exception's what() text.
    static void Exception(const std::exception& exception);

    static constexpr std::size_t MaxLineLength = 64 * 1024;
    static constexpr std::size_t DefaultFileLimit = 4 * 1024 * 1024;
    static constexpr int KeptOldFiles = 3;

    // Stderr echo is on by default; tests that log thousands of lines may silence it.
    static void SetEchoToStderr(bool enabled);
    // Size at which the log file is rotated (tests use a small one).
    static void SetFileLimit(std::size_t bytes);

    // Records every line logged while it lives (any thread), for tests. Captures may nest; each sees
    // the lines logged during its own lifetime.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        // Full lines, prefix included, in the order they were logged.
        std::vector<std::string> Lines() const;
        // True when any captured line contains the text.
        bool Contains(std::string_view text) const;
        // How many captured lines contain the text.
        int Count(std::string_view text) const;
        void Clear();

      private:
        friend class Log;
        void Record(const std::string& line);

        mutable std::mutex mutex;
        std::vector<std::string> lines;
    };

  private:
    static void Write(std::string_view prefix, std::string_view message);
};

}  // namespace Engine
