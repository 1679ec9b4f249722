/*
 * Turns each named event into a line of JSON, appends it to a file and raises a per-name count
 * held in memory. The text is built before the lock is taken; the mutex then covers both the count
 * and the append, so lines from different threads do not mix. Resetting the counts leaves the file
 * as it is.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <chrono>
#include <fstream>
#include <map>
#include <mutex>

namespace Sdk {

namespace {

std::mutex mutex;
// The transparent comparator lets EventCount look up a string_view without building a string.
std::map<std::string, int, std::less<>> counts;

int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
    LogEvent(name, nlohmann::json::object());
}

void Analytics::LogEvent(std::string_view name, const nlohmann::json& parameters) {
    if (name.empty()) {
        Engine::Log::Warning("Analytics: an event needs a name; it is dropped");
        return;
    }
    nlohmann::json line = {{"event", name}, {"time", UnixMilliseconds()}};
    // Anything other than an object, such as an array or null, is logged as an empty object, so
    // readers of the file can rely on the field's type.
    line["parameters"] = parameters.is_object() ? parameters : nlohmann::json::object();
    // Text that is not valid UTF-8 is replaced rather than throwing inside the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto file = Engine::Paths::PersistentDataPath() / "analytics.jsonl";

    std::lock_guard lock(mutex);
    counts[std::string(name)]++;
    std::ofstream out(file, std::ios::app);
    out << text << '\n';
    // Flushing pushes the buffered line out now, so the check below also sees a failed write and
    // not just a failed open.
    out.flush();
    if (!out) {
        Engine::Log::Warning("Analytics: the event " + std::string(name) + " cannot be written to " +
                             file.string());
    }
}

int Analytics::EventCount(std::string_view name) {
    std::lock_guard lock(mutex);
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

int Analytics::TotalEventCount() {
    std::lock_guard lock(mutex);
    int total = 0;
    for (const auto& [name, count] : counts) {
        total += count;
    }
    return total;
}

void Analytics::ResetCounts() {
    std::lock_guard lock(mutex);
    counts.clear();
}

}  // namespace Sdk
