#pragma once
#include "core/singleton/SingleClass.h"
#include "run/element/GameElementType.h"

#include <map>
#include <memory>
#include <vector>

class GameElementConfig;

// The index of every game element asset under "BattleConfig/GameElement", by kind, in load
// (name) order; built on first use.
class GameElementManager : public Utility::SingleClass<GameElementManager> {
public:
    static constexpr const char* FolderPath = "BattleConfig/GameElement";

    static GameElementManager& Instance() { return instance(); }

    std::map<GameElementType, std::vector<std::shared_ptr<GameElementConfig>>> configDic;
    std::vector<std::shared_ptr<GameElementConfig>> allConfig;

    // The first asset of the type with that id, else the first of the type; none (logged) when
    // the type has no asset.
    std::shared_ptr<GameElementConfig> GetElementWithType(GameElementType type, int id) const;
    // An asset of the type drawn from all but the last (one of one is that one).
    std::shared_ptr<GameElementConfig> GetRandomElementWithType(GameElementType type) const;
    std::shared_ptr<GameElementConfig> GetRandomElement() const;

    // Adds an asset to the index as the folder's assets are.
    void Add(std::shared_ptr<GameElementConfig> config);

private:
    friend class Utility::SingleClass<GameElementManager>;
    // Runs once the instance answers (SingleClass).
    void OnMade();
    static std::shared_ptr<GameElementConfig> Draw(const std::vector<std::shared_ptr<GameElementConfig>>& list);
};
