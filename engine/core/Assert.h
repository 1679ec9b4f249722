#pragma once

// Checks a precondition of an engine entry point in every build. The message names the mistake and
// the cure, e.g. ENGINE_ASSERT(current, "No Runtime exists. Create an Engine::Runtime first.").
#define ENGINE_ASSERT(condition, message)                                       \
    do {                                                                        \
        if (!(condition)) {                                                     \
            ::Engine::AssertionFailed(#condition, message, __FILE__, __LINE__); \
        }                                                                       \
    } while (false)

namespace Engine {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace Engine
