#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

// Developer panel: read-outs (a name and a function giving its text) and actions (a name and a
// function to run), grouped by category in the order they were added. DrawImGui shows them in a Dear
// ImGui window; everything else works headless.
class DebugPanel {
  public:
    struct Entry {
        std::string name;
        std::function<void()> action;          // set for actions
        std::function<std::string()> readout;  // set for read-outs
    };
    struct Category {
        std::string name;
        std::vector<Entry> entries;
    };

    // Adding a name again in the same category replaces that entry.
    void AddAction(std::string_view category, std::string_view name, std::function<void()> action);
    void AddReadout(std::string_view category, std::string_view name, std::function<std::string()> readout);
    // Runs the action; false (logged) when there is no such action. An action that throws is logged.
    bool Invoke(std::string_view category, std::string_view name);
    // The read-out's present text, or nothing when there is no such read-out.
    std::optional<std::string> Read(std::string_view category, std::string_view name) const;
    void Remove(std::string_view category, std::string_view name);
    void Clear() { categories.clear(); }
    const std::vector<Category>& Categories() const { return categories; }

    // Draws the panel as a window in the current ImGui frame; does nothing without an ImGui context.
    void DrawImGui(const char* windowTitle = "Debug");

    // The panel of the running game, which the window's overlay shows.
    static DebugPanel& Shared();
    // What fills the shared panel when the panel is brought up (the game's options object).
    static void SetOptionsSource(std::function<void(DebugPanel&)> source);
    // Empties the shared panel and fills it from the options source.
    static void BringUp();

  private:
    Entry& Place(std::string_view category, std::string_view name);
    const Entry* Find(std::string_view category, std::string_view name) const;
    static std::string SafeRead(const Entry& entry);
    static void SafeRun(const Entry& entry);

    std::vector<Category> categories;
};

}  // namespace Sdk
