#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The name of where an exit leads, shown over it while the player walks up to it: on a trigger
// before the exit, the text of textKey floats at anchor for `duration` seconds each time the
// player comes in. Template fields: "textKey", "anchor" ({"$ref": path}), "duration".
class ExitPrompt : public eng::Component {
public:
    std::string textKey;
    eng::Ref<eng::Object> anchor;
    float duration = 2.5f;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    void onTriggerEnter(const eng::Contact& contact) override;
};
