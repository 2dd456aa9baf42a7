#pragma once
#include "core/event/EventCallBack.h"
#include "run/element/GameElementConfig.h"

// The start portal: a designer-placed object whose first touch by an avatar asks the game to
// start ("GameElement_BattleEnter_Config"). It makes no run-time element.
class GameElement_BattleEnter_Config : public GameElementConfig {
public:
    GameElementType m_type() const override { return GameElementType::pitfall; }
    void OnGameElementAwake(eng::Object* go) override;
    static void OnAvatarEnter(EventInfos& objs);
};
