#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {
class Button;
class GridLayout;
class Image;
class Label;
class SceneObject;
class Slider;
}  // namespace Engine

namespace Stonvik {

// Small widget recipes for the screens built in code (ore and wheel screens, covering panels, the event).
// Positions are the top-left corner inside the parent's rectangle, in canvas reference pixels, y down.
class UiBuilder {
  public:
    static Engine::SceneObject* Box(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                    Engine::Vector2 size);
    static Engine::SceneObject* Stretched(Engine::SceneObject& parent, std::string name);
    static Engine::Label* Text(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size, float fontSize, Engine::TextAlignment alignment,
                               std::string text = {});
    // A picture that lets taps through to whatever it sits on (icons on buttons, marks on slots).
    static Engine::Image* Picture(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                  Engine::Vector2 size, std::string sprite);
    // A flat coloured plate that lets taps through.
    static Engine::Image* Plate(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                Engine::Vector2 size, Engine::Color color);
    static Engine::Button* ButtonBox(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                     Engine::Vector2 size, std::string sprite);
    // A progress bar only the game moves: it takes no drags.
    // A slot screen in a covering panel's content: a line of help at the top ("Hint"), then a scrolling
    // window ("List") whose content is a grid ("Grid") that grows with its slots. Returns the grid.
    static Engine::GridLayout* ScrollingGrid(Engine::SceneObject& content, std::string hint);
    // A progress bar only the game moves: it takes no drags.
    static Engine::Slider* Bar(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size);
};

}  // namespace Stonvik
