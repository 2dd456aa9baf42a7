#pragma once
#include "core/singleton/ClassName.h"
#include "engine/app/Services.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/task/Task.h"

// Base of services that are components, one instance per T (T derives MonoSingleton<T>).
// Instance() finds or makes it under the kept object "Boot". Once the instance has been
// destroyed, Instance() answers nothing until Engine::reset() (which resets every service). A
// derived class that overrides awake or onDestroy calls the base's.
template <typename T>
class MonoSingleton : public eng::Component {
public:
    static T* Instance() {
        registerReset();
        if (mApplicationIsQuitting) return nullptr;
        if (!mInstance) {
            if (T* found = eng::Scene::current().findObjectOfType<T>()) {
                mInstance = found;
                static_cast<MonoSingleton*>(found)->m_isInstance = true;
            }
        }
        if (!mInstance) {
            eng::Object* go = eng::Object::create(ClassNameOf<T>());
            T* made = go->addComponent<T>();
            mInstance = made;
            eng::Object* boot = eng::Object::find("Boot");
            if (!boot) boot = eng::Object::create("Boot");
            boot->keepAcrossLoads();
            go->setParent(boot);
        }
        return mInstance.get();
    }

    // Empty hooks of the derived service.
    virtual void Init() {}
    virtual void Dispose() {}
    // Clean-up as a task; the base waits one frame.
    virtual eng::Task CoDispose() { co_await eng::nextFrame(); }

    // Runs Dispose, forgets the instance and destroys the object.
    void DestroySelf() {
        Dispose();
        forget();
        eng::Object::destroy(object());
    }
    // Waits for CoDispose, then forgets the instance and destroys the object.
    void CoDestroySelf() { tasks().start(coDestroy(this)); }
    void Startup() {}

    // Back to the state of a new process (Engine::reset()).
    static void ResetStatics() {
        mInstance.reset();
        mApplicationIsQuitting = false;
    }

protected:
    void awake() override {
        registerReset();
        if (!mInstance) {
            mInstance = static_cast<T*>(this);
            m_isInstance = true;
        } else if (mInstance.get() == this) {
            m_isInstance = true;
        }
        object()->keepAcrossLoads();
        Init();
    }
    void onDestroy() override {
        // Only the service itself going away ends it; a stray duplicate does not.
        if (m_isInstance) mApplicationIsQuitting = true;
        if (mInstance.get() == this) mInstance.reset();
    }

private:
    static void registerReset() {
        static const bool registered = eng::Services::add(ClassNameOf<T>(), &MonoSingleton::ResetStatics);
        (void)registered;
    }
    void forget() {
        if (m_isInstance) mApplicationIsQuitting = true;
        if (mInstance.get() == this) mInstance.reset();
    }
    static eng::Task coDestroy(MonoSingleton* self) {
        eng::Task dispose = self->CoDispose();
        co_await dispose;
        self->forget();
        eng::Object::destroy(self->object());
    }

    bool m_isInstance = false;
    static inline eng::Ref<T> mInstance;
    static inline bool mApplicationIsQuitting = false;
};
