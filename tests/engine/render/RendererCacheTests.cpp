/*
 * Draws small scenes over several frames and checks what the renderer rasterises, keeps in its
 * caches and writes to the log. A test fills the fixture's scene, makes its own renderer on an
 * off-screen software target, and calls DrawFrame as often as it needs. LastFrame describes only
 * the latest frame, so the counts are read or copied between draws. The final test needs no scene
 * and checks only how sprite names become file paths.
 */
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

class RendererCacheTest : public RenderTest {
  protected:
    // The first call creates the canvas and later calls reuse it, so all labels of one test share
    // a single canvas.
    Engine::Label* AddLabel(const std::string& text, Engine::Vector2 position) {
        if (canvas == nullptr) {
            canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        }
        Engine::SceneObject* object = Scene().CreateObject("Label", &canvas->GameObject());
        object->AddComponent<Engine::RectTransform>()->Place({0.5f, 0}, position, {900, 120});
        auto* label = object->AddComponent<Engine::Label>();
        label->SetText(text);
        return label;
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(RendererCacheTest, SecondFrameOfAnUnchangedSceneRasterisesNothing) {
    AddCamera();
    // At 48 pixels per unit the 270-pixel target shows x from about -2.81 to 2.81. The squares run
    // from -2.75 to 2.5, so all 20 are in view and must be counted as drawn.
    for (int i = 0; i < 20; ++i) {
        AddSprite(i % 2 == 0 ? "Flat/Red" : "Flat/Blue", {-2.5f + 0.25f * i, 0}, {0.5f, 0.5f}, i);
    }
    // Far outside the camera's view: neither drawn nor rasterised.
    AddSprite("Flat/White", {40, 0}, {0.5f, 0.5f});
    AddLabel("Money <b>1,234</b> <sprite=coin>", {0, 200});
    AddLabel("<size=70%>Level</size> 3", {0, 400});
    SoftwareTarget target(270, 480);
    Engine::Renderer renderer(target.Renderer());

    renderer.DrawFrame();
    // Copied by value, so the next DrawFrame cannot change the numbers it is compared with.
    const Engine::Renderer::FrameStats first = renderer.LastFrame();
    renderer.DrawFrame();
    const Engine::Renderer::FrameStats second = renderer.LastFrame();

    EXPECT_EQ(first.spritesDrawn, 20);
    EXPECT_GT(first.rasterised, 0);
    // A fourth texture here would mean that the white sprite at x 40 was rasterised although it is
    // out of view.
    EXPECT_EQ(renderer.Sprites().TextureCount(), 3) << "red, blue and the label's coin";
    // The markup and the spaces between differently styled runs give at least "Money", "1,234",
    // "Level" and "3", so more than three pieces are due.
    EXPECT_GT(first.textPiecesDrawn, 3);
    EXPECT_EQ(second.spritesDrawn, 20);
    EXPECT_EQ(second.textPiecesDrawn, first.textPiecesDrawn);
    EXPECT_EQ(second.rasterised, 0);
}

TEST_F(RendererCacheTest, OnlyWhatChangedIsRasterisedAgain) {
    AddCamera();
    auto* sprite = AddSprite("Flat/Red", {0, 0}, {1, 1});
    Engine::Label* label = AddLabel("100", {0, 200});
    SoftwareTarget target(270, 480);
    Engine::Renderer renderer(target.Renderer());
    renderer.DrawFrame();

    label->SetColor({1, 0, 0, 1});  // text is tinted when drawn, not rasterised per colour
    renderer.DrawFrame();
    EXPECT_EQ(renderer.LastFrame().rasterised, 0) << "colour change";

    label->SetText("101");
    renderer.DrawFrame();
    EXPECT_EQ(renderer.LastFrame().rasterised, 1) << "new text";

    sprite->SetSize({2, 2});
    renderer.DrawFrame();
    EXPECT_EQ(renderer.LastFrame().rasterised, 1) << "new sprite size";

    // The one-unit texture has gone unused for just one frame, the one drawn at size two, so it
    // has not yet expired.
    sprite->SetSize({1, 1});
    renderer.DrawFrame();
    EXPECT_EQ(renderer.LastFrame().rasterised, 0) << "back to a size still cached";
}

TEST_F(RendererCacheTest, TexturesNoLongerDrawnAreLetGo) {
    AddCamera();
    auto* sprite = AddSprite("Flat/Red", {0, 0}, {1, 1});
    Engine::Label* label = AddLabel("0", {0, 200});
    SoftwareTarget target(270, 480);
    Engine::Renderer renderer(target.Renderer());
    // A counter that changes every frame.
    for (int frame = 0; frame < 3 * Engine::TextCache::kKeepFrames; ++frame) {
        // Each new number leaves the previous text unused. Without expiry the cache would end with
        // about 3 * kKeepFrames textures, well over the limit checked below.
        label->SetText(std::to_string(frame));
        renderer.DrawFrame();
    }
    EXPECT_LE(renderer.Texts().TextureCount(), Engine::TextCache::kKeepFrames + 2);

    sprite->GameObject().SetActive(false);
    // The bounds are inclusive, so this draws kKeepFrames + 2 frames, enough for the hidden
    // sprite's texture to expire.
    for (int frame = 0; frame <= Engine::SpriteCache::kKeepFrames + 1; ++frame) {
        renderer.DrawFrame();
    }
    EXPECT_EQ(renderer.Sprites().TextureCount(), 0);
}

TEST_F(RendererCacheTest, MissingSpriteIsLoggedOnceAndDrawnAsAMagentaSquare) {
    AddCamera();
    AddSprite("Ores/NoSuchOre", {0, 0}, {2, 2});
    Engine::Log::Capture log;
    SoftwareTarget target(270, 480);
    Engine::Renderer renderer(target.Renderer());

    // Three frames with one log entry show that the failed lookup is remembered and not reported
    // each time.
    for (int frame = 0; frame < 3; ++frame) {
        renderer.DrawFrame();
    }

    EXPECT_EQ(log.Count("Ores/NoSuchOre"), 1);
    EXPECT_EQ(renderer.LastFrame().spritesDrawn, 1);
    // The sprite is 96 pixels square around the picture's centre at (135, 240), so this pixel lies
    // well inside it.
    EXPECT_TRUE(target.Read().At(135, 240).Near(255, 0, 255));
}

TEST_F(RendererCacheTest, BrokenSvgIsLoggedOnceAndDrawnAsThePlaceholder) {
    WriteFile("sprites/Broken.svg", "this is not a picture <<<");
    AddCamera();
    AddSprite("Broken", {0, 0}, {2, 2});
    Engine::Log::Capture log;
    SoftwareTarget target(270, 480);
    Engine::Renderer renderer(target.Renderer());

    renderer.DrawFrame();
    renderer.DrawFrame();

    // The quotes are part of the text counted, so a bare path ending in Broken.svg would not
    // match.
    EXPECT_EQ(log.Count("\"Broken\""), 1);
    EXPECT_TRUE(target.Read().At(135, 240).Near(255, 0, 255));
}

TEST(SpriteCacheFiles, NamesThatLeaveTheSpriteFolderHaveNoFile) {
    // Covers an empty name, a parent step at the start and in the middle, an absolute path and a
    // backslash. FileOf answers each with an empty path.
    for (const char* name : {"", "../secret", "Ores/../../JSON/Ores", "/etc/passwd", "a\\b"}) {
        EXPECT_TRUE(Engine::SpriteCache::FileOf(name).empty()) << name;
    }
    EXPECT_EQ(Engine::SpriteCache::FileOf("Wheels/DefaultShield").filename(), "DefaultShield.svg");
    // Dots inside a name are allowed, and ".svg" is appended to the whole name; replacing an
    // extension would damage a name like this one.
    EXPECT_EQ(Engine::SpriteCache::FileOf("Ores/U.B.U.").filename(), "U.B.U..svg");
}

}  // namespace
