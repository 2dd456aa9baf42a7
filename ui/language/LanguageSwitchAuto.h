#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Shows the variant of a group for the profile's language and hides the other two
// ("LanguageSwitchAuto", fields "go_Chinese", "go_English", "go_Japanese": {"$ref": path}).
class LanguageSwitchAuto : public eng::Component {
public:
    eng::Ref<eng::Object> go_Chinese, go_English, go_Japanese;
    void ResetState(EventInfos& objs);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
};
