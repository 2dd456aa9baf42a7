#pragma once
#include "core/event/Delegate.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

class SItem_WeaponConfig;
namespace eng {
class Object;
}

// The weapon pickup panel of the battle display: the card of a weapon lying in the world,
// shown while the player is in its range; its button or the "Interactive" key takes it
// (at most once per 0.5 s of battle time). Without a confirm the card only shows the weapon:
// its button is hidden and the key does nothing. The object holds "weaponName", "weaponType",
// "weaponDesc", "weaponValue", "WeaponPic/UserPicture" and "PickButton", which calls Pick.
class UI_WeaponDetial : public eng::Component {
public:
    std::shared_ptr<SItem_WeaponConfig> _config;
    Action m_confirmCallback;
    // The battle frame of the last pick; none before the first.
    std::optional<int32_t> lastClickFrame;

    void RefreshWeaponDetial(std::shared_ptr<SItem_WeaponConfig> config, Action confirmCallback);
    void SetItemInfo(SItem_WeaponConfig* config, eng::Object* card);
    void Pick();
    void Close();

protected:
    void update() override;
};
