#pragma once

#include "engine/render/WindowOverlay.h"
#include "sdk/debug/DebugPanel.h"

struct ImGuiContext;

namespace Sdk {

// The debug panel drawn with Dear ImGui over the game in the window. F1 shows and hides it; while it is
// shown it takes the clicks, wheel turns and typing that land on it, and the game gets everything else.
class DebugOverlay : public Engine::WindowOverlay {
  public:
    explicit DebugOverlay(DebugPanel& panel);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }

    void Attach(SDL_Window* window, SDL_Renderer* renderer) override;
    void Detach() override;
    bool HandleEvent(const SDL_Event& event) override;
    void Draw() override;

  private:
    void NotePointer(const SDL_Event& event);

    DebugPanel& panel;
    float pointerX = 0;
    float pointerY = 0;
    bool pointerKnown = false;
    ImGuiContext* context = nullptr;
    bool visible = false;
};

}  // namespace Sdk
