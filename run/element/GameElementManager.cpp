/*
 * Indexes the element assets twice, by kind and in one flat list, and answers look-ups by id or by
 * random draw. Both lists are filled through Add, which keeps them in step, and they share
 * ownership of the assets.
 */
#include "run/element/GameElementManager.h"

#include "combat/battle/BattleTool.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"
#include "run/element/GameElementConfig.h"

void GameElementManager::OnMade() {
    for (auto& config : eng::Resources::loadAll<GameElementConfig>(FolderPath)) Add(std::move(config));
}

void GameElementManager::Add(std::shared_ptr<GameElementConfig> config) {
    if (!config) return;
    // Copied here and moved on the next line; the order matters, since a moved-from pointer could
    // no longer give its type.
    configDic[config->m_type()].push_back(config);
    allConfig.push_back(std::move(config));
}

std::shared_ptr<GameElementConfig> GameElementManager::GetElementWithType(GameElementType type, int id) const {
    auto it = configDic.find(type);
    if (it == configDic.end() || it->second.empty()) {
        eng::logError("GameElementManager has no element of type->{}", static_cast<int>(type));
        return nullptr;
    }
    for (auto& config : it->second)
        if (config->elementID == id) return config;
    // An unknown id falls back without a log, so the caller may get an asset whose elementID
    // differs from the one asked for.
    return it->second.front();
}

std::shared_ptr<GameElementConfig> GameElementManager::Draw(const std::vector<std::shared_ptr<GameElementConfig>>& list) {
    if (list.empty()) return nullptr;
    // The upper bound of the draw is exclusive of count - 1: the last asset is never drawn.
    int count = static_cast<int>(list.size());
    // With four assets this is range(0, 3), which gives index 0, 1 or 2.
    return list[static_cast<size_t>(BattleTool::rng.range(0, count - 1))];
}

std::shared_ptr<GameElementConfig> GameElementManager::GetRandomElementWithType(GameElementType type) const {
    auto it = configDic.find(type);
    // An unknown type and an empty list both end as null, so one log covers them.
    auto found = it == configDic.end() ? nullptr : Draw(it->second);
    if (!found) eng::logError("GameElementManager has no element of type->{}", static_cast<int>(type));
    return found;
}

std::shared_ptr<GameElementConfig> GameElementManager::GetRandomElement() const {
    // Draws over assets and not over kinds, so a kind with many assets comes up more often.
    auto found = Draw(allConfig);
    if (!found) eng::logError("GameElementManager has no element");
    return found;
}

