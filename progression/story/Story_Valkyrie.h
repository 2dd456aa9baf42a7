#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

namespace eng {
class Material;
class MeshRenderer;
class Object;
} // namespace eng

// The Valkyrie's statue in the home room: stone until the trigger "ValkyrieFull" is raised,
// then the stone fades away and her wings fade in over about a second; whole at once once
// "GameStory_TalkToValkyrie_Full" has happened. Her object is the story speaker "Valkyrie",
// so it stands under the battle manager's object while the statue is enabled.
// Template fields: "stoneRender", "valkyrieChiBang" (mesh renderers), "valkyrie" ({"$ref": path}).
class Story_Valkyrie : public eng::Component {
public:
    static constexpr const char* fullKey = "GameStory_TalkToValkyrie_Full";
    static constexpr const char* trigger = "ValkyrieFull";

    eng::Ref<eng::MeshRenderer> stoneRender;
    eng::Ref<eng::Object> valkyrie;
    eng::Ref<eng::MeshRenderer> valkyrieChiBang;

    virtual void OnStoryBegin(EventInfos& objs);
    eng::Material* FadeInMaterial() const { return fadeInMaterial; }
    eng::Material* FadeOutMaterial() const { return fadeOutMaterial; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static eng::Task DoFade(eng::Ref<Story_Valkyrie> self);
    eng::Material* fadeInMaterial = nullptr;
    eng::Material* fadeOutMaterial = nullptr;
};
