#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// SDL keeps per-thread state (its error text) until it is shut down; shutting it down once all render
// tests are done lets the leak checker tell that state from a real leak.
class SdlShutdown : public ::testing::Environment {
  public:
    void TearDown() override { SDL_Quit(); }
};

const ::testing::Environment* const shutdown = ::testing::AddGlobalTestEnvironment(new SdlShutdown);

}  // namespace
