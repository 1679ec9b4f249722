// The shipped content documents (ores, wheels, achievement definitions) read from any text: bad entries
// are skipped, never a crash.
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzInput.h"
#include "game/achievements/AchievementCollection.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/catalogue/WheelCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Gravelmoor::Fuzz::FuzzGame::Instance();
    const std::string_view text = Gravelmoor::Fuzz::AsText(data, size);
    const auto ores = Stonvik::Core::OreCatalogue::Parse(text, "fuzz");
    (void)Stonvik::Core::WheelCatalogue::Parse(text, "fuzz", ores);
    (void)Stonvik::Core::WheelCatalogue::Parse(text, "fuzz", Stonvik::Core::OreCatalogue::LoadShipped());
    (void)Stonvik::Achievements::AchievementCollection::Parse(text, "fuzz");
    return 0;
}
