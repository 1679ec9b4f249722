/*
 * Hosts the debug panel in its own Dear ImGui context, which lives from Attach to Detach.
 * HandleEvent feeds window events to that context and tells the caller whether the panel consumed
 * them, and Draw builds and renders one ImGui frame. Both do their ImGui work only while a context
 * exists and the overlay is visible, and both make the context current first.
 */
#include "sdk/debug/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace Sdk {

namespace {

bool IsPointerPress(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEWHEEL;
}

bool IsTyping(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

}  // namespace

DebugOverlay::DebugOverlay(DebugPanel& shown) : panel(shown) {}

DebugOverlay::~DebugOverlay() {
    Detach();
}

void DebugOverlay::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    // A second Attach keeps the existing context; moving to another window needs a Detach first.
    if (context != nullptr) {
        return;
    }
    context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

void DebugOverlay::Detach() {
    // Makes a repeated call harmless, which the destructor relies on when Detach has already run.
    if (context == nullptr) {
        return;
    }
    ImGui::SetCurrentContext(context);
    // The backends keep their data in the context, so they shut down before it is destroyed, in
    // the reverse order of Attach.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    context = nullptr;
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    // Checked before the context and visibility tests, or F1 could not open a hidden overlay. Key
    // repeats are skipped so that holding the key toggles once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
        visible = !visible;
        return true;
    }
    if (context == nullptr || !visible) {
        return false;
    }
    ImGui::SetCurrentContext(context);
    NotePointer(event);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // Releases and moves always reach the game too, so a press that started there still ends there.
    return (IsPointerPress(event) && io.WantCaptureMouse) || (IsTyping(event) && io.WantCaptureKeyboard);
}

void DebugOverlay::NotePointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pointerX = static_cast<float>(event.motion.x);
        pointerY = static_cast<float>(event.motion.y);
        pointerKnown = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointerX = static_cast<float>(event.button.x);
        pointerY = static_cast<float>(event.button.y);
        pointerKnown = true;
    }
}

void DebugOverlay::Draw() {
    if (context == nullptr || !visible) {
        return;
    }
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The platform layer reads the mouse only while the window has the focus; otherwise the pointer is
    // where the last event put it.
    ImGuiIO& io = ImGui::GetIO();
    // ImGui marks an unknown mouse position as invalid; the stored one is used just in that case,
    // and only after a pointer event has supplied it.
    if (!ImGui::IsMousePosValid(&io.MousePos) && pointerKnown) {
        io.MousePos = ImVec2(pointerX, pointerY);
    }
    ImGui::NewFrame();
    // Place and size apply on the window's first appearance, so the user can move or resize it
    // afterwards.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    panel.DrawImGui("Debug");
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Sdk
