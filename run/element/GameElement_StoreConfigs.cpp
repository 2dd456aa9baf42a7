/*
 * Registers the store stand assets and makes their stands, by code through GetInstance or from a
 * placed object through OnGameElementAwake. In the weapon store's asset m_awaking tells CopyFields
 * which of these is running, since it receives nothing but the element.
 */
#include "run/element/GameElement_StoreConfigs.h"

#include "core/config/ConfigBase.h"
#include "run/element/GameElement_FinalStore.h"
#include "run/element/GameElement_MagicCoreStore.h"
#include "run/element/GameElement_Store.h"

ENG_REGISTER_CONFIG(GameElement_Store_Config, "GameElement_Store_Config");
ENG_REGISTER_CONFIG(GameElement_MagicCoreStore_Config, "GameElement_MagicCoreStore_Config");
ENG_REGISTER_CONFIG(GameElement_FinalStore_Config, "GameElement_FinalStore_Config");

void GameElement_Store_Config::read(const eng::Fields& f) {
    GameElementConfig::read(f);
    f.get("uiPath", uiPath);
    f.get("playerPosOffset", playerPosOffset);
}

void GameElement_Store_Config::CopyFields(GameElementBase& element) {
    auto* store = dynamic_cast<GameElement_Store*>(&element);
    if (!store) return;
    store->uiPath = uiPath;
    // A stand made by code keeps its zero offset, and OnAvatarEnter then leaves the player in
    // place.
    if (m_awaking) store->playerPosOffset = playerPosOffset;
}

void GameElement_Store_Config::GetInstance(const ElementCallBack& callBack) {
    m_awaking = false;
    StandardInstance<GameElement_Store>(callBack);
}

void GameElement_Store_Config::OnGameElementAwake(eng::Object* go) {
    // Raised just for the StandardAwake call, so the fields must be copied inside it; a flag left
    // up would mark later copies as designer-placed.
    m_awaking = true;
    auto store = StandardAwake<GameElement_Store>(go);
    m_awaking = false;
    // A stand of a room goes with the visit: at the next room change or map entry.
    if (store) store->OnElementAwake();
}

void GameElement_MagicCoreStore_Config::GetInstance(const ElementCallBack& callBack) {
    StandardInstance<GameElement_MagicCoreStore>(callBack);
}

void GameElement_FinalStore_Config::GetInstance(const ElementCallBack& callBack) {
    StandardInstance<GameElement_FinalStore>(callBack);
}

void GameElement_FinalStore_Config::OnGameElementAwake(eng::Object* go) {
    if (auto store = StandardAwake<GameElement_FinalStore>(go)) store->OnElementAwake();
}
