#pragma once

namespace Stonvik {

// The timed extras of the main screen, as the run's tally counts them.
enum class OfferKind { DoubleIncome, BonusMoney, SpeedUp, Chest, RatingPrompt };

}  // namespace Stonvik
