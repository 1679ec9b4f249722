#pragma once

namespace Stonvik::UI {

// The interface's signal sounds, each a short clip in assets/Audio.
enum class GameSound { Tap, Purchase, PurchaseRefused, LevelUp, NewOre, Chest, Offer, Count };

}  // namespace Stonvik::UI
