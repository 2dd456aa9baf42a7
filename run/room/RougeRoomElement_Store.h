#pragma once
#include "run/room/RougeRoomElement.h"

// A store spot that only withdraws the interact prompt once the player walks away.
class RougeRoomElement_Store : public RougeRoomElement {
public:
    float storeRange = 2.f;
    bool ifEnable = false;
    bool state_Interactive = false;

    void InitializeRoomElement() override { ifEnable = true; }
    void ConfirmFunc() {}

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};
