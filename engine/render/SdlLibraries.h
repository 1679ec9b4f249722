#pragma once

namespace Engine {

// Keeps SDL's picture and font libraries open while anything that draws exists. Renderers, caches and
// screenshots each hold one; the libraries start with the first holder and close with the last, so
// tests can make and drop renderers in any order.
class SdlLibraries {
  public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False when the font library failed to start (text then draws nothing; the log says why).
    bool FontsReady() const { return fontsReady; }

  private:
    bool fontsReady = false;
};

}  // namespace Engine
