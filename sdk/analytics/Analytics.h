#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Sdk {

// App-event analytics stand-in: each event is one JSON line appended to "analytics.jsonl" in the
// persistent data folder ({"event": name, "time": unix milliseconds, "parameters": {...}}), and counted.
// Safe to call from any thread; a file that cannot be written is logged and the event still counts.
class Analytics {
  public:
    static void LogEvent(std::string_view name);
    // parameters: a JSON object of the event's values, e.g. {{"seconds", 600}}.
    static void LogEvent(std::string_view name, const nlohmann::json& parameters);
    // Events of that name logged since the last reset.
    static int EventCount(std::string_view name);
    static int TotalEventCount();
    static void ResetCounts();
};

}  // namespace Sdk
