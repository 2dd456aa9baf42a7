/*
 * Cycles visuals between a live list and free lists keyed by effect name. The public requests all
 * end in request(), which takes a free object or makes one, lists it, places it and activates it.
 * fixedUpdate() ages the live entries and passes those that end to AddToUnActiveObjectDic(), from
 * where takeFree() serves later requests. Common and Empty requests of one name draw on the same
 * free list. An entry belongs to one request, while its object outlives it and keeps whatever
 * state callbacks left on it.
 */
#include "core/pool/PoolBaseMono.h"

#include "core/battle/BattleClock.h"
#include "core/resource/ResourcesManager.h"
#include "core/singleton/KeptComponent.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/Pack.h"

#include <algorithm>
#include <exception>

namespace {
bool exists(eng::Object* go) { return go && !go->destroying(); }

// Callbacks come from effects and clips; a failing one is logged and the pool goes on.
void call(const PoolBaseMono::ObjectCallback& fn, eng::Object* go, const std::string& info) {
    if (!fn) return;
    try {
        fn(go);
    } catch (const std::exception& e) {
        eng::logError("PoolBaseMono callback of {} failed: {}", info, e.what());
    }
}
} // namespace

// Callers must expect null: once the pool has been destroyed, s_quitting stops a late request, for
// instance during shutdown, from making a new one.
PoolBaseMono* PoolBaseMono::Instance() {
    if (!instance && s_quitting) return nullptr;
    return KeptComponent(instance, "_PoolBaseMono_");
}

void PoolBaseMono::ResetStatics() {
    MonoSingleton<PoolBaseMono>::ResetStatics();
    instance.reset();
    s_quitting = false;
}

void PoolBaseMono::onDestroy() {
    // Only the registered pool blocks later creation; destroying some other instance leaves the
    // current one in use.
    if (instance.get() == this) {
        instance.reset();
        s_quitting = true;
    }
    MonoSingleton<PoolBaseMono>::onDestroy();
}

eng::Object* PoolBaseMono::LoadObject(const std::string& info) {
    if (eng::Object* go = ResourcesManager::instance().LoadEffectTemplateSynchronous(info)) return go;
    eng::Log::error("未能成功加载：" + info);
    return eng::Object::create("Fail_" + info);
}

eng::Object* PoolBaseMono::takeFree(const std::string& info) {
    auto it = unActiveObjectDic.find(info);
    if (it == unActiveObjectDic.end() || it->second.empty()) return nullptr;
    eng::Ref<eng::Object> last = it->second.back();
    // Popped before the check, so a destroyed object leaves the list too. The caller then makes a
    // new object, even if older free ones remain below it.
    it->second.pop_back();
    return exists(last.get()) ? last.get() : nullptr;
}

std::shared_ptr<DynamicPoolObject> PoolBaseMono::AddDynamicPoolObjectCommon(const std::string& info, float duration,
                                                                            float scale,
                                                                            const ObjectCallback& initeTransFunc,
                                                                            const ObjectCallback& updateFunc) {
    return request(info, duration, scale, initeTransFunc, updateFunc, Fallback::Load);
}

std::shared_ptr<DynamicPoolObject> PoolBaseMono::AddDynamicPoolObjectEmpty(const std::string& info, float duration,
                                                                           float scale,
                                                                           const ObjectCallback& initeTransFunc,
                                                                           const ObjectCallback& updateFunc) {
    return request(info, duration, scale, initeTransFunc, updateFunc, Fallback::Empty);
}

std::shared_ptr<DynamicPoolObject> PoolBaseMono::AddDynamicPoolObject(eng::Object* target, glm::vec3 offset,
                                                                      const std::string& info, float duration,
                                                                      float scale) {
    eng::Ref<eng::Object> anchor = target;
    // Holds a reference instead of the raw pointer; with no target left the object is not moved.
    ObjectCallback place = [anchor, offset](eng::Object* go) {
        eng::Object* t = anchor.get();
        if (!t) return;
        const eng::Transform& tt = t->transform();
        const glm::vec3 at = tt.position();
        const glm::vec3 flat = at + tt.forward() * offset.z + tt.right() * offset.x;
        go->transform().setRotation(tt.rotation());
        // Height comes from the target's own height plus offset.y, so a tilted forward or right
        // does not raise the visual. With the target at (10, 5, 10), forward (0, 0, 1), right (1,
        // 0, 0) and offset (1, 2, 3), the result is (11, 7, 13).
        go->transform().setPosition({flat.x, at.y + offset.y, flat.z});
    };
    return AddDynamicPoolObjectCommon(info, duration, scale, place, nullptr);
}

// The order counts: the parent is set before initeTransFunc, which therefore has the last word on
// position and scale, and activation comes last so that the visual does not appear at its previous
// place.
std::shared_ptr<DynamicPoolObject> PoolBaseMono::request(const std::string& info, float duration, float scale,
                                                         const ObjectCallback& initeTransFunc,
                                                         const ObjectCallback& updateFunc, Fallback fallback) {
    eng::Object* go = takeFree(info);
    if (!go) go = fallback == Fallback::Empty ? eng::Object::create(info) : LoadObject(info);

    auto entry = std::make_shared<DynamicPoolObject>(go, info, duration);
    activeObjectList.push_back(entry);
    go->setParent(object());
    // An empty object skips this, so the scale passed with an Empty request has no effect.
    if (fallback == Fallback::Load) applyScale(go, scale);
    call(initeTransFunc, go, info);
    entry->UpdateFunc = updateFunc;
    go->setActive(true);
    return entry;
}

// The sign selects the reach: 2 sets the object and its active parts to 2, while -2 sets the
// object alone to 2 and leaves its parts untouched.
void PoolBaseMono::applyScale(eng::Object* go, float scale) {
    if (scale > 0.f) {
        // Every part that is active in its own right, also while a reused object is still
        // inactive, so that it takes the size of this request and not of its first one.
        const glm::vec3 s(scale);
        go->transform().setLocalScale(s);
        for (size_t i = 0; i < go->childCount(); ++i)
            go->child(i)->visit(
                [&s](eng::Object& o) {
                    if (!o.activeSelf()) return false;
                    o.transform().setLocalScale(s);
                    return true;
                },
                true);
    } else {
        go->transform().setLocalScale(glm::vec3(-scale));
    }
}

// Does not touch activeObjectList; the caller must take the entry out, or the object would be live
// and free at once.
void PoolBaseMono::AddToUnActiveObjectDic(DynamicPoolObject& info) {
    info.currentTime = 0.f;
    eng::Object* go = info.effGO.get();
    if (!exists(go)) return;
    go->setActive(false);
    unActiveObjectDic[info.info].push_back(go);
}

void PoolBaseMono::fixedUpdate() {
    const float step = BattleClock::battleSyetemFrameRate;
    // Entries handed out by callbacks during this step wait for the next one; a Clear from a
    // callback empties the list under the walk.
    const size_t n = activeObjectList.size();
    std::vector<DynamicPoolObject*> ended;
    for (size_t i = 0; i < n && i < activeObjectList.size(); ++i) {
        // A shared copy keeps the entry alive while its own callback runs, even if that callback
        // clears the list.
        std::shared_ptr<DynamicPoolObject> e = activeObjectList[i];
        e->currentTime += step;
        // The age grows before the test, and an ending entry gets no update in that step. Were the
        // step 0.25 s, a duration of 0.5 would give one update at age 0.25 and the return at 0.5.
        if ((e->duration > 0.f && e->currentTime >= e->duration) || e->ifOver) {
            AddToUnActiveObjectDic(*e);
            ended.push_back(e.get());
        } else {
            try {
                e->Update();
            } catch (const std::exception& ex) {
                eng::logError("PoolBaseMono callback of {} failed: {}", e->info, ex.what());
            }
        }
    }
    if (ended.empty()) return;
    // Removal waits until after the walk so that the indices stay valid; the remaining entries
    // keep their order.
    std::erase_if(activeObjectList, [&ended](const std::shared_ptr<DynamicPoolObject>& e) {
        return std::find(ended.begin(), ended.end(), e.get()) != ended.end();
    });
}

void PoolBaseMono::Clear() {
    for (auto& e : activeObjectList)
        if (eng::Object* go = e->effGO.get(); exists(go)) eng::Object::destroy(go);
    activeObjectList.clear();
    for (auto& [name, list] : unActiveObjectDic)
        for (auto& ref : list)
            if (eng::Object* go = ref.get(); exists(go)) eng::Object::destroy(go);
    unActiveObjectDic.clear();
    // Comes last, after the pool has let go of its objects, so that packs used by them alone can
    // count as unused.
    eng::Pack::unloadUnused();
}

ENG_SERVICE_RESET(PoolBaseMono, PoolBaseMono::ResetStatics)
