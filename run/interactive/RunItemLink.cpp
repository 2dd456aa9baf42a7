#include "run/interactive/RunItemLink.h"

#include "engine/base/Log.h"
#include "engine/resource/ConfigAsset.h"

namespace {
const std::string& nameOf(const eng::ConfigAsset* item) {
    static const std::string none = "none";
    return item ? item->name() : none;
}
} // namespace

RunItemLink::Handlers& RunItemLink::handlers() {
    static Handlers h;
    return h;
}

bool RunItemLink::AddItem(const Item& item) {
    if (!item) return false;
    if (!handlers().addItem) {
        eng::logError("run inventory missing->{}", nameOf(item.get()));
        return false;
    }
    handlers().addItem(item);
    return true;
}

std::optional<int> RunItemLink::ItemID(const eng::ConfigAsset& item) {
    if (!handlers().itemID) return std::nullopt;
    return handlers().itemID(item);
}

std::string RunItemLink::ModelPath(const eng::ConfigAsset& item) {
    if (!handlers().modelPath) {
        eng::logError("run inventory missing->{}", item.name());
        return {};
    }
    return handlers().modelPath(item);
}

void RunItemLink::InstanceReward(const Item& item, glm::vec3 pos, float force, float size) {
    if (!item) return;
    if (!handlers().instanceReward) {
        eng::logError("reward system missing->{}", nameOf(item.get()));
        return;
    }
    handlers().instanceReward(item, pos, force, size);
}
