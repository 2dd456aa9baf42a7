#include "FairyFixture.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Template.h"
#include "progression/story/Story_Valkyrie.h"
#include "support/SlowFrames.h"

// At five frames a second the fairy's sacrifice fades away and the statue turns into the
// valkyrie each in its own time (counting 0.02 s or 0.01 s a wait, ten and twenty times as long).
TEST_F(FairyFixture, TheFadesOfTheStoryHoldTheirLengthAtFiveFramesASecond) {
    using testing_support::TimedCase;
    eng::Ref<SceneObject_Fairy> sacrificed(spawn());
    eng::Object* statue = eng::Templates::instantiateNode(nlohmann::json::parse(R"({"name": "Statue",
      "components": [{"type": "Story_Valkyrie", "stoneRender": {"$ref": "Stone"}, "valkyrie": {"$ref": "Valkyrie"},
                      "valkyrieChiBang": {"$ref": "Valkyrie/Wings"}}],
      "children": [
        {"name": "Stone", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 1]}, "material": "Models/Materials/Avatar"}]},
        {"name": "Valkyrie", "active": false, "children": [
          {"name": "Wings", "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 1, 0.1]}, "material": "Models/Materials/Avatar"}]}]}]})"));
    auto* valkyrie = statue->getComponent<Story_Valkyrie>();
    ASSERT_NE(valkyrie, nullptr);
    testing_support::expectEachEndsWithinAFrame({
        {"the fairy's sacrifice fades it away", 1.0, [&] { player->m_property->ChangeHp(-10000.f); },
         [&] { return !sacrificed || sacrificed->curState == SceneObjectState::needRemove; }},
        {"the statue fades into the valkyrie", 1.0,
         [] { BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::StoryEvent, EventInfos{std::string("ValkyrieFull")}); },
         [&] { return !valkyrie->stoneRender->enabled() && valkyrie->FadeInMaterial()->getFloat("fadeBlockRange") == 1.f; }},
    });
}
