/*
 * Shared ground for tests that draw or need a running scene: a fixture with a runtime and
 * generated sprites, a drawing target in memory, and a picture type for reading pixels back. A
 * typical test adds a camera and sprites to the scene, creates a SoftwareTarget, lets a renderer
 * draw on it and compares pixels from Read with the expected colours. The camera should exist
 * before the target, because the target passes its size on to the main camera only while it is
 * being constructed.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Camera2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace RenderTesting {

// An asset folder of its own per test with flat one-colour sprites, so a pixel read back tells exactly
// which sprite is on top.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-render-XXXXXX").string();
        // mkdtemp fills in the X characters of `pattern` in place, so afterwards the string holds
        // the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Engine::Paths::SetAssetPath(folder);
        WriteSprite("Flat/Red", "#ff0000");
        WriteSprite("Flat/Blue", "#0000ff");
        WriteSprite("Flat/White", "#ffffff");
        WriteSprite("coin", "#ffd700");
        // Built last, when the asset path and the sprites are in place.
        runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override {
        // The runtime goes first, while the settings and files that its objects may use are still
        // there.
        runtime.reset();
        Engine::Application::ResetToDefaults();
        Engine::Paths::ResetAssetPath();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The rectangle fills the whole view box, so the sprite has no transparent edge. The name may
    // contain folders: "Flat/Red" becomes sprites/Flat/Red.svg.
    void WriteSprite(const std::string& name, const std::string& colour) {
        WriteFile(
            "sprites/" + name + ".svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
            "<rect width=\"10\" height=\"10\" fill=\"" +
                colour + "\"/></svg>\n");
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::path file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Looked up on each call, so it follows a change of the active scene. The reference must not
    // be kept beyond the runtime.
    Engine::Scene& Scene() { return runtime->SceneManager().ActiveScene(); }

    // A camera at the origin showing 10 world units of height.
    Engine::Camera2D* AddCamera() {
        Engine::SceneObject* object = Scene().CreateObject("Main Camera");
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<Engine::Camera2D>();
        // The orthographic size is half the visible height, hence 5 for 10 units.
        camera->OrthographicSize = 5;
        return camera;
    }

    // The object takes the name of its sprite, so two objects with the same sprite share a name.
    // The scene owns the result.
    Engine::SpriteRenderer* AddSprite(const std::string& sprite, Engine::Vector2 position,
                                      Engine::Vector2 size, int order = 0,
                                      Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Scene().CreateObject(sprite, parent);
        object->Transform().SetPosition(position);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSize(size);
        renderer->SetSortingOrder(order);
        return renderer;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Runtime> runtime;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    // Compares red, green and blue separately and ignores alpha. The limit is inclusive: with the
    // default of 12, a red of 243 passes for 255 and 242 does not.
    bool Near(int red, int green, int blue, int tolerance = 12) const {
        return std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance &&
               std::abs(b - blue) <= tolerance;
    }
};

// GoogleTest finds this by name and argument type and uses it to show colours in failure messages.
inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A picture read back in RGBA, for asking what colour a pixel is.
class Picture {
  public:
    // Makes a converted copy and leaves `source` to the caller. A null source or a failed
    // conversion gives a picture that is not Valid.
    explicit Picture(SDL_Surface* source) {
        if (source != nullptr) {
            surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
        }
    }
    static Picture Load(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        Picture picture(loaded);
        // The picture has its own copy by now. SDL_FreeSurface accepts null, so a file that failed
        // to load needs no special case.
        SDL_FreeSurface(loaded);
        return picture;
    }
    ~Picture() { SDL_FreeSurface(surface); }
    // The other picture is left with null, so the surface is freed once.
    Picture(Picture&& other) noexcept : surface(other.surface) { other.surface = nullptr; }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Valid() const { return surface != nullptr; }
    // The size and the pixels may be asked for only when Valid is true.
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    // Rows are `pitch` bytes apart, which can be more than width * 4. RGBA32 names the byte order,
    // so the four bytes are r, g, b, a on any machine. The coordinates are not checked and must
    // lie inside the picture.
    Rgba At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    bool SameAsBackground(int x, int y, const Rgba& background) const {
        // A tolerance of 2 instead of 12, so that a faint tint over the dark background still
        // counts as a difference.
        return At(x, y).Near(background.r, background.g, background.b, 2);
    }

  private:
    SDL_Surface* surface = nullptr;
};

// The renderer's default background, as it lands in a PNG.
inline Rgba Background() {
    // A fixed copy of the colour, to be changed together with the renderer's default.
    return {28, 31, 38, 255};
}

}  // namespace RenderTesting

namespace RenderTesting {

// A memory surface with SDL's software renderer on it: what a Renderer draws there can be read back.
class SoftwareTarget {
  public:
    SoftwareTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        Engine::Application::SetScreenSize(width, height);
        // Without a main camera this step is skipped, and a camera added later does not get the
        // size from here.
        if (Engine::Camera2D* camera = Engine::Camera2D::Main()) {
            camera->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        }
    }
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    // Returns a copy, so the picture stays as it is when more is drawn or the target is destroyed.
    Picture Read() const { return Picture(surface); }

  private:
    // Declared before `renderer` because members are initialised in this order and the renderer is
    // created from the surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

}  // namespace RenderTesting
