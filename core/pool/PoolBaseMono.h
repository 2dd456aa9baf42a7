#pragma once
#include "core/pool/DynamicPoolObject.h"
#include "core/singleton/MonoSingleton.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Reuses visual effects by effect name. A request hands out a live object (a free one of that
// name, last in first out, else a new instance of the effect template) wrapped in a new
// DynamicPoolObject; every fixed physics step, also while the battle is locked, ages the live
// entries by seconds per battle frame and takes back those whose lifetime is over or whose
// owner set ifOver. Lives on the kept object "_PoolBaseMono_"; its fixed-step call runs in
// component creation order like every other.
class PoolBaseMono : public MonoSingleton<PoolBaseMono> {
public:
    using ObjectCallback = std::function<void(eng::Object*)>;

    // Made on first access on a new kept object "_PoolBaseMono_"; none once it has been
    // destroyed (for the rest of the process).
    static PoolBaseMono* Instance();
    // Tests: back to the state of a new process.
    static void ResetStatics();

    static inline eng::Ref<PoolBaseMono> instance;
    // Free (inactive) objects by effect name; no size limit.
    std::unordered_map<std::string, std::vector<eng::Ref<eng::Object>>> unActiveObjectDic;
    // Live entries in the order they were handed out.
    std::vector<std::shared_ptr<DynamicPoolObject>> activeObjectList;

    // The visual `info` for `duration` seconds (0 or less: until ifOver). Scale above 0 goes on
    // the object and on every part below it that is active in its own right, otherwise -scale
    // on the object alone. initeTransFunc places the object before it is activated; updateFunc
    // (may be empty) runs with it in every pool step while it lives.
    std::shared_ptr<DynamicPoolObject> AddDynamicPoolObjectCommon(const std::string& info, float duration, float scale,
                                                                  const ObjectCallback& initeTransFunc,
                                                                  const ObjectCallback& updateFunc = nullptr);
    // Placed relative to target: its rotation; target position + forward * offset.z + right *
    // offset.x on the ground plane, target height + offset.y. No update callback.
    std::shared_ptr<DynamicPoolObject> AddDynamicPoolObject(eng::Object* target, glm::vec3 offset,
                                                            const std::string& info, float duration, float scale);
    // As the general request, but with no free object of that name it makes an empty object
    // named `info` instead of loading a template, and it applies no scale.
    std::shared_ptr<DynamicPoolObject> AddDynamicPoolObjectEmpty(const std::string& info, float duration, float scale,
                                                                 const ObjectCallback& initeTransFunc,
                                                                 const ObjectCallback& updateFunc = nullptr);
    // A new instance of the effect template (effect-path table, asset pack); when that fails,
    // logs "未能成功加载：" + info and answers a new empty object "Fail_" + info.
    eng::Object* LoadObject(const std::string& info);
    // The entry's object back to the free list of its name (deactivated); dropped when it has
    // been destroyed meanwhile.
    void AddToUnActiveObjectDic(DynamicPoolObject& info);
    // Destroys every live and free object and empties the pool.
    void Clear();

protected:
    void fixedUpdate() override;
    void onDestroy() override;

private:
    enum class Fallback { Load, Empty };
    std::shared_ptr<DynamicPoolObject> request(const std::string& info, float duration, float scale,
                                               const ObjectCallback& initeTransFunc, const ObjectCallback& updateFunc,
                                               Fallback fallback);
    // Pops the last free object of that name; none when there is none or it has been destroyed.
    eng::Object* takeFree(const std::string& info);
    static void applyScale(eng::Object* go, float scale);

    static inline bool s_quitting = false;
};
