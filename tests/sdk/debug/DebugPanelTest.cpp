/*
 * Fills panels with named actions and readouts and calls them by category and name, without a
 * window. It checks lookup, order, replacement, removal, callbacks that throw and, with a bare
 * ImGui context, drawing. Messages the panel logs are read through a capture opened before the
 * calls.
 */
#include "sdk/debug/DebugPanel.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <stdexcept>

using Sdk::DebugPanel;

TEST(DebugPanel, ActionsAndReadoutsAreFoundByCategoryAndName) {
    DebugPanel panel;
    int money = 0;
    panel.AddAction("Money", "Add 1000", [&] { money += 1000; });
    panel.AddReadout("Money", "Balance", [&] { return std::to_string(money); });
    panel.AddAction("Ads", "Add 1000", [&] { money -= 1; });

    EXPECT_TRUE(panel.Invoke("Money", "Add 1000"));
    EXPECT_EQ(panel.Read("Money", "Balance"), "1000");
    EXPECT_TRUE(panel.Invoke("Ads", "Add 1000"));
    // 1000 - 1 = 999: each category ran its own "Add 1000", once.
    EXPECT_EQ(money, 999);

    Engine::Log::Capture capture;
    EXPECT_FALSE(panel.Invoke("Money", "Balance")) << "a read-out is not an action";
    EXPECT_FALSE(panel.Invoke("Nope", "Add 1000"));
    EXPECT_EQ(capture.Count("DebugPanel: no action"), 2);
    EXPECT_EQ(panel.Read("Money", "Add 1000"), std::nullopt);
    EXPECT_EQ(money, 999);
}

TEST(DebugPanel, KeepsTheOrderOfAddingAndReplacesAnEntryOfTheSameName) {
    DebugPanel panel;
    panel.AddReadout("Ores", "Current", [] { return "Coal"; });
    panel.AddAction("Cheats", "Level up", [] {});
    panel.AddReadout("Ores", "Unlocked", [] { return "3"; });
    // Same category and name as the first entry, so it takes over that place: "Current" stays
    // ahead of "Unlocked" and the category still has two entries.
    panel.AddReadout("Ores", "Current", [] { return "Iron"; });

    ASSERT_EQ(panel.Categories().size(), 2u);
    EXPECT_EQ(panel.Categories()[0].name, "Ores");
    EXPECT_EQ(panel.Categories()[1].name, "Cheats");
    ASSERT_EQ(panel.Categories()[0].entries.size(), 2u);
    EXPECT_EQ(panel.Categories()[0].entries[0].name, "Current");
    EXPECT_EQ(panel.Read("Ores", "Current"), "Iron");

    panel.Remove("Cheats", "Level up");
    EXPECT_EQ(panel.Categories().size(), 1u) << "an empty category goes away";
}

TEST(DebugPanel, AThrowingEntryIsLoggedAndThePanelGoesOn) {
    DebugPanel panel;
    panel.AddAction("Save", "Corrupt", [] { throw std::runtime_error("save failed"); });
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    panel.AddReadout("Save", "Size", []() -> std::string { throw std::runtime_error("no record"); });
    Engine::Log::Capture capture;
    // True means that the action was found, not that it succeeded.
    EXPECT_TRUE(panel.Invoke("Save", "Corrupt"));
    EXPECT_EQ(panel.Read("Save", "Size"), "(error)");
    EXPECT_TRUE(capture.Contains("[Exception] save failed"));
    EXPECT_TRUE(capture.Contains("[Exception] no record"));
}

TEST(DebugPanel, AnActionMayRemoveItselfWhileRunning) {
    DebugPanel panel;
    int runs = 0;
    panel.AddAction("Once", "Run", [&] {
        runs++;
        // Removes the entry while its own callable is running, so Invoke must not rely on the
        // stored entry during the call.
        panel.Remove("Once", "Run");
    });
    EXPECT_TRUE(panel.Invoke("Once", "Run"));
    EXPECT_FALSE(panel.Invoke("Once", "Run"));
    EXPECT_EQ(runs, 1);
}

TEST(DebugPanel, DrawingReadsEveryReadoutInAnImGuiFrame) {
    DebugPanel panel;
    panel.DrawImGui();  // no context: nothing happens

    int reads = 0;
    panel.AddReadout("Ads", "Video loaded", [&] {
        reads++;
        return "no";
    });
    panel.AddAction("Ads", "Load", [] {});
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working folder
    // NewFrame needs a display size and a time step above zero; no platform backend sets them
    // here.
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asking for the pixels builds the font atlas, which must be ready before NewFrame; the pixels
    // themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // A new window measures itself in its first frame and is drawn from the second.
    for (int frame = 0; frame < 2; frame++) {
        ImGui::NewFrame();
        panel.DrawImGui();
        ImGui::Render();
    }
    // One readout over two frames: it is read once in each, the measuring frame included.
    EXPECT_EQ(reads, 2);
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    ImGui::DestroyContext();
}
