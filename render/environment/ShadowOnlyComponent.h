#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <map>
#include <vector>

namespace ShadowOnlyOptimize {

// Turns shadow-only stand-ins with the sun: each object of objList takes the main light's yaw
// and gets its material's "_Scale" from this component's scale. Template fields: "objList"
// (parts), "IsObjRotateYWithLight".
class ShadowOnlyComponent : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> objList;
    std::map<eng::Object*, int> originObjShadowCasterModeDic;
    bool IsObjRotateYWithLight = false;

    std::vector<eng::Ref<eng::Object>>& ObjList() { return objList; }
    std::map<eng::Object*, int>& OriginObjShadowCasterModeDic() { return originObjShadowCasterModeDic; }

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
};

} // namespace ShadowOnlyOptimize
