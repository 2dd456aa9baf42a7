/*
 * Runs what a control is bound to: calls named in template data first, then listeners added in
 * code. Handlers live in one process-wide map under "component.method", while each event holds its
 * own calls and listeners. load() checks a name against that map and resolves the target object,
 * so handlers have to be registered before templates load; invoke() looks both up again at call
 * time.
 */
#include "engine/ui/UiEvent.h"

#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <map>

namespace eng::ui {

namespace {
// Built on first use, because ENG_UI_HANDLER registers from static initialisers, whose order
// between .cpp files is not fixed.
std::map<std::string, UiEvent::Handler, std::less<>>& handlers() {
    static std::map<std::string, UiEvent::Handler, std::less<>> h;
    return h;
}
std::string key(std::string_view c, std::string_view m) { return std::string(c) + "." + std::string(m); }
} // namespace

bool UiEvent::registerHandler(const std::string& component, const std::string& method, Handler h) {
    // Registering the same pair again replaces the earlier handler.
    handlers()[key(component, method)] = std::move(h);
    return true;
}

bool UiEvent::hasHandler(std::string_view component, std::string_view method) {
    return handlers().count(key(component, method)) != 0;
}

int UiEvent::addListener(std::function<void()> fn) {
    // Ids are not handed out twice, even after clear(), so a stale id cannot remove a newer
    // listener.
    const int id = m_next++;
    m_listeners.emplace_back(id, std::move(fn));
    return id;
}

void UiEvent::removeListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [id](auto& l) { return l.first == id; }),
                      m_listeners.end());
}

void UiEvent::clear() {
    m_listeners.clear();
    m_calls.clear();
}

void UiEvent::invoke() {
    // Iterates over a copy, since a handler may change this event's calls while they run.
    const auto calls = m_calls;
    for (const Call& c : calls) {
        Object* o = c.target.get();
        if (!o) continue;
        auto it = handlers().find(key(c.component, c.method));
        if (it == handlers().end()) continue;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* comp = o->componentAt(i);
            if (comp->typeName() != c.component) continue;
            // The first component of that type takes the call.
            it->second(comp, c.argument);
            break;
        }
    }
    // Copied only after the bound calls, so a listener they add runs in this same invoke. One
    // removed by another listener during the loop still runs this time.
    const auto listeners = m_listeners;
    for (const auto& [id, fn] : listeners)
        if (fn) fn();
}

// Appends to the calls already held; a bad entry is skipped without dropping the rest.
void UiEvent::load(const nlohmann::json& calls, TemplateContext& ctx) {
    if (!calls.is_array()) return;
    for (const auto& c : calls) {
        if (!c.is_object()) continue;
        Call call;
        const Fields fields(c, ctx.name);
        fields.get("component", call.component);
        fields.get("method", call.method);
        fields.get("argument", call.argument);
        if (!hasHandler(call.component, call.method)) {
            logError("ui: {} binds {}.{}, which is not a handler", ctx.name, call.component, call.method);
            continue;
        }
        Object* target = c.contains("target") ? ctx.object(c["target"]) : ctx.root();
        if (!target) {
            logError("ui: {} binds {}.{} to a missing object", ctx.name, call.component, call.method);
            continue;
        }
        call.target = target;
        m_calls.push_back(std::move(call));
    }
}

} // namespace eng::ui
