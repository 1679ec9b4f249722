#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace Sdk {
class DebugPanel;
}

namespace Stonvik {

// The developers' cheats, listed by the debug panel as buttons and read-outs grouped by category. Each
// one changes the game directly, past the rules that normally guard it; nothing is undone, and the next
// save keeps the result like any other change.
class DebugOptions {
  public:
    static constexpr std::string_view MoneyCategory = "Money";
    static constexpr std::string_view CrushedCategory = "CrushedOre";
    static constexpr std::string_view AdvancedCategory = "Advanced";
    static constexpr std::string_view CanvasCategory = "Debug Canvas";
    static constexpr std::string_view ChestsCategory = "Chests";
    static constexpr std::string_view AdsCategory = "Ads";
    static constexpr std::string_view LogsCategory = "Logs";
    static constexpr std::string_view CanvasResource = "DebugCanvas";

    // The one options object of the process.
    static DebugOptions& Current();

    // (sender, property name); the panel listens. No option raises it today.
    Engine::Event<DebugOptions&, const std::string&> PropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    void Add1k();
    void Add10k();
    void Add100k();
    void Add100000k();
    // Kilograms added straight to the tonnage: not held at the level's target.
    void Add1k_Crushed();
    void Add10k_Crushed();
    void Add100k_Crushed();
    void Add100000k_Crushed();
    // The press before the tenth ore; the turbo button and bar before the sixth.
    void UnlockPress();
    void UnlockTurbo();
    // A new debug canvas from its template resource.
    void OpenDebugCanvas();
    // A chest at once; the double-income offer and a random bonus offer made due.
    void DropChest();
    void Display_Incomex2();
    void Display_BonusAd();
    // Whether a rewarded video is ready.
    bool Available_Incomex2() const;
    bool Available_IdleIncome() const;
    // Writes every tuning value to the log, one "Label : value" line each.
    void LogBasicConsts();

    // Lists every option under its category.
    void RegisterWith(Sdk::DebugPanel& panel);

  private:
    DebugOptions() = default;
    static void AddMoney(long long amount);
    static void AddCrushed(double kilograms);
};

}  // namespace Stonvik
