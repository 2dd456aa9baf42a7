#pragma once
#include "engine/resource/ConfigAsset.h"
#include "run/element/GameElementType.h"

#include <functional>
#include <memory>
#include <string>

class GameElementBase;
namespace eng {
class Object;
}

// The asset of a game element kind, under "BattleConfig/GameElement". It makes run-time
// elements: new ones by code (GetInstance) or around a designer-placed object (OnGameElementAwake).
class GameElementConfig : public eng::ConfigAsset {
public:
    using ElementCallBack = std::function<void(GameElementBase*)>;

    // Chosen by the designer; the look-up key within a type.
    int elementID = 0;
    // The element's common item template.
    std::string modePath = "DefaultElement";

    void read(const eng::Fields& f) override;

    virtual GameElementType m_type() const { return m_storedType; }
    // Builds a new element and hands it to callBack (which places and activates it), then adds
    // it to the battle. Nothing in the base.
    virtual void GetInstance(const ElementCallBack& callBack) { (void)callBack; }
    // Wraps a designer-placed object into an element. Nothing in the base.
    virtual void OnGameElementAwake(eng::Object* go) { (void)go; }

protected:
    // The standard factory: the element on a new inactive (or active) instance of modePath,
    // named after the asset and the battle frame, disabled, its kind's fields copied, handed to
    // callBack and handed over to the battle: the element while the battle keeps it. None when
    // the model cannot be loaded or there is no battle.
    template <typename T>
    T* StandardInstance(const ElementCallBack& callBack, bool active = false) {
        auto element = std::make_unique<T>();
        if (!PrepareInstance(*element, active)) return nullptr;
        CopyFields(*element);
        return static_cast<T*>(Finish(std::move(element), callBack));
    }
    // The standard wrap of a placed object: active, named, fields copied, handed to the battle.
    template <typename T>
    T* StandardAwake(eng::Object* go) {
        if (!go) return nullptr;
        auto element = std::make_unique<T>();
        PrepareAwake(*element, go);
        CopyFields(*element);
        return static_cast<T*>(Finish(std::move(element), nullptr));
    }
    // Copies the kind's fields into its element.
    virtual void CopyFields(GameElementBase& element) { (void)element; }
    // The name both factories give: the asset's name and the battle frame.
    std::string InstanceName() const;

    GameElementType m_storedType = GameElementType::adorning;

private:
    bool PrepareInstance(GameElementBase& element, bool active);
    void PrepareAwake(GameElementBase& element, eng::Object* go);
    static GameElementBase* Finish(std::unique_ptr<GameElementBase> element, const ElementCallBack& callBack);
};
