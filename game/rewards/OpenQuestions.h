#pragma once

namespace Stonvik {

// Whether the player is being asked something right now: the confirmation dialog, a chest's reward
// dialog or the rating prompt is open, or a rewarded video plays. What would open by itself (a chest, the
// rating prompt) waits while this holds, so questions never stack.
class OpenQuestions {
  public:
    static bool AnyOpen();
};

}  // namespace Stonvik
