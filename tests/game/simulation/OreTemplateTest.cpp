/*
 * Walks the break chain of the ores in both shipped lists, ordinary and event, inside a running
 * main scene. The lump's template is found through the ore's bigOre, and the templates in an
 * OreBreak's remains lead from lump to medium and from medium to small. Each piece is
 * instantiated, its sprite name compared with the one built from the ore's sprite, and then
 * destroyed. Small pieces end the chain and must carry the OreDebris of the same ore.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/OreTemplates.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

class OreTemplateTest : public MainSceneFixture {
  protected:
    std::string SpriteOf(Engine::SceneObject& object) {
        auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
        // A missing renderer gives a text that matches no expected name, so the comparison fails
        // readably instead of dereferencing null.
        return renderer != nullptr ? renderer->Sprite() : std::string("<no renderer>");
    }
    bool PictureShipped(const std::string& sprite) {
        // Sprite names carry no folder or extension: a sprite "X" is looked up as sprites/X.svg
        // under the asset path.
        return std::filesystem::exists(Engine::Paths::AssetPath() / "sprites" / (sprite + ".svg"));
    }
};

// Each piece of an ore wears its own picture: the lump the ore's own, then its medium and small shards.
TEST_F(OreTemplateTest, EveryPieceOfEveryOreWearsThePictureOfItsSize) {
    StartMainScene();
    const Core::OreCatalogue ores = Core::OreCatalogue::LoadShipped();
    for (const auto* list : {&ores.Ores(), &ores.EventOres()}) {
        for (const auto& ore : *list) {
            // Adds the ore's name to failures inside the loop, which would otherwise not tell
            // which ore was being checked.
            SCOPED_TRACE(ore->name);
            const Engine::Template* lumpTemplate = OreTemplates::Find(ore->bigOre);
            ASSERT_NE(lumpTemplate, nullptr);
            Engine::SceneObject* lump = Scene().Instantiate(*lumpTemplate);
            EXPECT_EQ(SpriteOf(*lump), ore->sprite);
            EXPECT_TRUE(PictureShipped(SpriteOf(*lump)));
            auto* lumpBreak = lump->GetComponent<OreBreak>();
            ASSERT_NE(lumpBreak, nullptr);
            // With empty remains the loop below would run zero times and the test would pass
            // without checking a medium piece.
            ASSERT_FALSE(lumpBreak->remains.empty());
            for (const Engine::Template* mediumTemplate : lumpBreak->remains) {
                Engine::SceneObject* medium = Scene().Instantiate(*mediumTemplate);
                EXPECT_EQ(SpriteOf(*medium), ore->sprite + "Medium");
                EXPECT_TRUE(PictureShipped(SpriteOf(*medium))) << SpriteOf(*medium);
                auto* mediumBreak = medium->GetComponent<OreBreak>();
                ASSERT_NE(mediumBreak, nullptr);
                ASSERT_FALSE(mediumBreak->remains.empty());
                for (const Engine::Template* smallTemplate : mediumBreak->remains) {
                    Engine::SceneObject* small = Scene().Instantiate(*smallTemplate);
                    EXPECT_EQ(SpriteOf(*small), ore->sprite + "Small");
                    EXPECT_TRUE(PictureShipped(SpriteOf(*small))) << SpriteOf(*small);
                    ASSERT_NE(small->GetComponent<OreDebris>(), nullptr);
                    EXPECT_EQ(small->GetComponent<OreDebris>()->currentOre->name, ore->name);
                    Scene().Destroy(small);
                }
                Scene().Destroy(medium);
            }
            Scene().Destroy(lump);
            Runtime().RunFrames(1);
        }
    }
}

}  // namespace
}  // namespace Stonvik::Testing
