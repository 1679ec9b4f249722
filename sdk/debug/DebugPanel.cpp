/*
 * Keeps named entries in categories, both held in vectors so they show in insertion order and are
 * found by linear search. AddAction and AddReadout go through Place, which finds or creates the
 * slot, while Invoke and Read go through Find. The drawn window and the direct calls share SafeRun
 * and SafeRead, so a std::exception from a callback is logged in either case. BringUp rebuilds the
 * shared panel from the registered source.
 */
#include "sdk/debug/DebugPanel.h"

#include "engine/platform/Log.h"

#include <imgui.h>

#include <algorithm>
#include <exception>

namespace Sdk {

void DebugPanel::AddAction(std::string_view category, std::string_view name, std::function<void()> action) {
    Entry& entry = Place(category, name);
    entry.action = std::move(action);
    // Clearing the other function keeps an entry to one kind, so a name that was a read-out
    // becomes an action.
    entry.readout = nullptr;
}

void DebugPanel::AddReadout(std::string_view category, std::string_view name,
                            std::function<std::string()> readout) {
    Entry& entry = Place(category, name);
    entry.readout = std::move(readout);
    entry.action = nullptr;
}

bool DebugPanel::Invoke(std::string_view category, std::string_view name) {
    const Entry* entry = Find(category, name);
    if (entry == nullptr || !entry->action) {
        Engine::Log::Warning("DebugPanel: no action \"" + std::string(name) + "\" in \"" +
                             std::string(category) + "\"");
        return false;
    }
    SafeRun(*entry);
    // True means the action was found and started; one that threw a std::exception and was logged
    // still counts.
    return true;
}

std::optional<std::string> DebugPanel::Read(std::string_view category, std::string_view name) const {
    const Entry* entry = Find(category, name);
    if (entry == nullptr || !entry->readout) {
        return std::nullopt;
    }
    // A read-out that throws a std::exception still yields a value, the text "(error)", so an
    // empty optional means there is no such read-out.
    return SafeRead(*entry);
}

void DebugPanel::Remove(std::string_view category, std::string_view name) {
    for (Category& group : categories) {
        if (group.name == category) {
            std::erase_if(group.entries, [name](const Entry& entry) { return entry.name == name; });
        }
    }
    // A category left without entries goes too, so no bare header is drawn. Adding to it again
    // later puts it at the end.
    std::erase_if(categories, [](const Category& group) { return group.entries.empty(); });
}

void DebugPanel::DrawImGui(const char* windowTitle) {
    if (ImGui::GetCurrentContext() == nullptr) {
        return;
    }
    if (ImGui::Begin(windowTitle)) {
        for (const Category& group : categories) {
            if (!ImGui::CollapsingHeader(group.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                continue;
            }
            // ImGui identifies buttons by label, so the category name is pushed to keep equal
            // action names in two categories apart.
            ImGui::PushID(group.name.c_str());
            for (const Entry& entry : group.entries) {
                if (entry.readout) {
                    ImGui::Text("%s: %s", entry.name.c_str(), SafeRead(entry).c_str());
                } else if (entry.action && ImGui::Button(entry.name.c_str())) {
                    SafeRun(entry);
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui requires End after each Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
}

namespace {
std::function<void(DebugPanel&)>& OptionsSource() {
    // A function-local static is built on first use, so a source may be registered during static
    // initialisation.
    static std::function<void(DebugPanel&)> source;
    return source;
}
}  // namespace

DebugPanel& DebugPanel::Shared() {
    static DebugPanel panel;
    return panel;
}

void DebugPanel::SetOptionsSource(std::function<void(DebugPanel&)> source) {
    OptionsSource() = std::move(source);
}

void DebugPanel::BringUp() {
    DebugPanel& panel = Shared();
    // Cleared even when no source is set, so options from an earlier bring-up do not linger.
    panel.Clear();
    if (OptionsSource()) {
        OptionsSource()(panel);
    }
}

// Finds the entry or appends an empty one, creating the category if needed. An existing entry
// keeps its position, so replacing it does not reorder the panel. The reference points into a
// vector, so it must be used before entries are added or removed.
DebugPanel::Entry& DebugPanel::Place(std::string_view category, std::string_view name) {
    auto group = std::find_if(categories.begin(), categories.end(),
                              [category](const Category& c) { return c.name == category; });
    if (group == categories.end()) {
        categories.push_back(Category{std::string(category), {}});
        group = std::prev(categories.end());
    }
    auto entry = std::find_if(group->entries.begin(), group->entries.end(),
                              [name](const Entry& e) { return e.name == name; });
    if (entry != group->entries.end()) {
        return *entry;
    }
    group->entries.push_back(Entry{std::string(name), nullptr, nullptr});
    return group->entries.back();
}

const DebugPanel::Entry* DebugPanel::Find(std::string_view category, std::string_view name) const {
    for (const Category& group : categories) {
        if (group.name != category) {
            continue;
        }
        for (const Entry& entry : group.entries) {
            if (entry.name == name) {
                return &entry;
            }
        }
    }
    return nullptr;
}

std::string DebugPanel::SafeRead(const Entry& entry) {
    try {
        return entry.readout();
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
        return "(error)";
    }
}

void DebugPanel::SafeRun(const Entry& entry) {
    // Copied first: an action may replace or remove its own entry.
    const std::function<void()> action = entry.action;
    try {
        action();
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
}

}  // namespace Sdk
