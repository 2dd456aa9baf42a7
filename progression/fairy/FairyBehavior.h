#pragma once
#include <functional>

class SceneObject_Fairy;

// One state of the fairy's own small state machine. The fairy calls the current behaviour's
// update once per battle frame; true ends it, and its end starts the next one.
class FairyBehavior {
public:
    using Callback = std::function<void()>;

    FairyBehavior(Callback onBehaviorEnd, SceneObject_Fairy* fairy)
        : OnBehaviorEndCallback(std::move(onBehaviorEnd)), m_fairy(fairy) {}
    virtual ~FairyBehavior() = default;

    virtual void OnBehaviorStart() {}
    // True when finished.
    virtual bool OnBehaviorUpdate() { return false; }
    virtual void OnBehaviorEnd() {
        if (OnBehaviorEndCallback) OnBehaviorEndCallback();
    }

protected:
    // The shot is due: fireIntervel < seconds per battle frame x frames since the last attempt.
    bool IfFireDue() const;

    Callback OnBehaviorEndCallback;
    SceneObject_Fairy* m_fairy;
};
