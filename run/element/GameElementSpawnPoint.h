#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

class GameElementBase;
class GameElementConfig;
class RougeLikeRoom;

// A spot in a room template where an element made by its asset's factory stands (breakable
// props have no designer-placed form). Each time the spot is enabled it makes a new element
// at its place; when the spot is disabled or destroyed the element goes. The element hears
// the clear of the room the spot stands in.
class GameElementSpawnPoint : public eng::Component {
public:
    // Template field "m_config": the asset's name.
    std::shared_ptr<GameElementConfig> m_config;
    eng::Ref<GameElementBase> m_element;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void OnRoomClear(EventInfos& infos);
    eng::Ref<RougeLikeRoom> m_room;
};
