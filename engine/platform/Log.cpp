/*
 * Writes each log line to stderr, to the log file and to the live captures, in the same order for
 * all three. Write composes the line in a buffer of its own thread, then takes the sink's mutex,
 * follows a change of data folder and emits. Asking Paths for the folder can log in turn, so such
 * inner lines are queued per thread and come out first. Emit counts the bytes written and rotates
 * the file before a line would pass the limit.
 */
#include "engine/platform/Log.h"

#include "engine/platform/Paths.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Engine {

namespace {

// One shared sink; all state sits behind one mutex so lines from different threads never interleave.
struct LogSink {
    std::mutex mutex;
    // Not owned: each Capture adds itself when built and removes itself when destroyed.
    std::vector<Log::Capture*> captures;
    std::ofstream file;
    std::filesystem::path filePath;
    std::size_t fileBytes = 0;
    std::size_t fileLimit = Log::DefaultFileLimit;
    // Starts at a value that Paths does not begin with, so the first line logged opens the file.
    uint64_t fileGeneration = UINT64_MAX;
    bool echoToStderr = true;
};

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

// Finding the data folder may itself log (a folder that cannot be created); such a nested line must not
// reopen the file or take the mutex again, so it waits here and is written just before the line that
// caused it.
thread_local bool writingLine = false;
// Lines keep their room between writes, so a warm game's log lines allocate nothing.
thread_local std::string currentLine;
thread_local std::vector<std::string> nestedLines;
// Slots of nestedLines in use; the strings beyond it are kept for their memory.
thread_local std::size_t nestedCount = 0;

std::string& NextNestedLine() {
    if (nestedCount == nestedLines.size()) {
        nestedLines.emplace_back();
    }
    std::string& line = nestedLines[nestedCount++];
    line.clear();
    return line;
}

std::filesystem::path OldFile(const std::filesystem::path& file, int number) {
    std::filesystem::path old = file;
    old += "." + std::to_string(number);
    return old;
}

// gravelmoor.log -> .1 -> .2 -> .3; the oldest falls off.
void RotateFile(LogSink& sink) {
    // The file is closed before it is renamed, and clear drops any stream error so the reopened
    // file starts fresh.
    sink.file.close();
    sink.file.clear();
    std::error_code error;
    std::filesystem::remove(OldFile(sink.filePath, Log::KeptOldFiles), error);
    // Goes from the highest number down, so each name is free before a file moves into it: .2
    // becomes .3, then .1 becomes .2. Errors are ignored because the older files may not exist
    // yet.
    for (int number = Log::KeptOldFiles - 1; number >= 1; --number) {
        std::filesystem::rename(OldFile(sink.filePath, number), OldFile(sink.filePath, number + 1), error);
    }
    std::filesystem::rename(sink.filePath, OldFile(sink.filePath, 1), error);
    sink.file.open(sink.filePath, std::ios::app);
    sink.fileBytes = 0;
}

void Emit(LogSink& sink, const std::string& line) {
    if (sink.echoToStderr) {
        std::cerr << line << '\n';
    }
    if (sink.file.is_open()) {
        // The extra 1 is the newline. With a limit of 100 and 90 bytes written, a line of 9 still
        // fits and a line of 10 rotates first. An empty file is not rotated, so a line longer than
        // the limit is still written.
        if (sink.fileBytes > 0 && sink.fileBytes + line.size() + 1 > sink.fileLimit) {
            RotateFile(sink);
        }
        sink.file << line << '\n';
        // Flushed per line, so lines already logged are not left in the stream's buffer if the
        // game crashes.
        sink.file.flush();
        sink.fileBytes += line.size() + 1;
    }
}

void ReopenFileIfFolderChanged(LogSink& sink) {
    const uint64_t generation = Paths::PersistentDataGeneration();
    if (generation == sink.fileGeneration) {
        return;
    }
    // Noted before anything can fail, so a folder that is missing or refuses the file is tried
    // once per change, not again for every line.
    sink.fileGeneration = generation;
    sink.file.close();
    sink.file.clear();
    std::error_code error;
    const std::filesystem::path folder = Paths::PersistentDataPath();
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    sink.filePath = folder / "gravelmoor.log";
    sink.file.open(sink.filePath, std::ios::app);
    // The file is opened for appending, so what earlier runs wrote counts towards the limit.
    sink.fileBytes = static_cast<std::size_t>(std::filesystem::file_size(sink.filePath, error));
    if (error) {
        sink.fileBytes = 0;
    }
    if (!sink.file.is_open()) {
        // Queued, not logged: the caller holds the sink's mutex and emits the queue right after
        // this returns.
        NextNestedLine()
            .append("[Warning] The log file in ")
            .append(folder.string())
            .append(" cannot be opened; logging to stderr only");
    }
}

void ComposeLine(std::string& line, std::string_view prefix, std::string_view message) {
    const bool cut = message.size() > Log::MaxLineLength;
    line.clear();
    // The 48 leaves room for the note about the cut. A message of 70000 characters keeps its first
    // 65536 and ends with "... (cut, 70000 characters in all)".
    line.reserve(prefix.size() + std::min(message.size(), Log::MaxLineLength) + 48);
    line.append(prefix).append(message.substr(0, cut ? Log::MaxLineLength : message.size()));
    if (cut) {
        line.append("... (cut, ").append(std::to_string(message.size())).append(" characters in all)");
    }
}

}  // namespace

void Log::Info(std::string_view message) {
    Write("[Info] ", message);
}

void Log::Warning(std::string_view message) {
    Write("[Warning] ", message);
}

void Log::Error(std::string_view message) {
    Write("[Error] ", message);
}

void Log::Exception(const std::exception& exception) {
    Write("[Exception] ", exception.what());
}

void Log::SetEchoToStderr(bool enabled) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.echoToStderr = enabled;
}

void Log::SetFileLimit(std::size_t bytes) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.fileLimit = bytes;
}

void Log::Write(std::string_view prefix, std::string_view message) {
    // Reached when this thread is already inside Write, with the mutex possibly held; locking it
    // again would deadlock.
    if (writingLine) {
        ComposeLine(NextNestedLine(), prefix, message);
        return;
    }
    writingLine = true;
    ComposeLine(currentLine, prefix, message);
    LogSink& sink = Sink();
    {
        std::lock_guard lock(sink.mutex);
        // Must come before the loop below, as this is the step that can add nested lines.
        ReopenFileIfFolderChanged(sink);
        const auto emitAndRecord = [&sink](const std::string& line) {
            Emit(sink, line);
            for (Capture* capture : sink.captures) {
                capture->Record(line);
            }
        };
        for (std::size_t i = 0; i < nestedCount; ++i) {
            emitAndRecord(nestedLines[i]);
        }
        // Only the count goes back to zero; the strings stay for reuse.
        nestedCount = 0;
        emitAndRecord(currentLine);
    }
    writingLine = false;
}

Log::Capture::Capture() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogSink& sink = Sink();
    // Waits for a line being recorded on another thread, so no Record can reach this object once
    // it is gone.
    std::lock_guard lock(sink.mutex);
    std::erase(sink.captures, this);
}

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool Log::Capture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int Log::Capture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

void Log::Capture::Record(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
}

}  // namespace Engine
