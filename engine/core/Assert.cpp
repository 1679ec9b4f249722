/*
 * Reports a failed ENGINE_ASSERT and ends the process, so code after the check can rely on its
 * condition.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace Engine {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::string text = std::string("Engine assertion failed: ") + message + " (" + condition + " at " + file +
                       ":" + std::to_string(line) + ")";
    Log::Error(text);
    // abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine
