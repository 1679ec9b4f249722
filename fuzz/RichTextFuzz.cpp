// Label markup: any text parses into at least one line, and no run is empty.
#include <cstdlib>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Engine::RichText::Document document = Engine::RichText::Parse(Gravelmoor::Fuzz::AsText(data, size));
    if (document.lines.empty()) {
        std::abort();
    }
    for (const auto& line : document.lines) {
        for (const auto& run : line.runs) {
            if (run.text.empty() && !run.IsSprite()) {
                std::abort();
            }
        }
    }
    return 0;
}
