#pragma once
#include "engine/object/Ref.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Component;
class Object;
class TemplateContext;
}

namespace eng::ui {

// What a control does when used: listeners added in code, and calls bound by name in
// template data: [{"target": {"$ref": "Path"} (default: the template root), "component":
// "RegisteredType", "method": "Name", "argument": "text"}]. A method is callable by name once
// registered with ENG_UI_HANDLER. Calls whose object or component is gone are skipped.
class UiEvent {
public:
    using Handler = std::function<void(Component*, const std::string& argument)>;
    static bool registerHandler(const std::string& component, const std::string& method, Handler h);
    static bool hasHandler(std::string_view component, std::string_view method);

    int addListener(std::function<void()> fn);
    void removeListener(int id);
    void clear();
    void invoke();
    // Reads the bound calls; unknown methods are logged and left out.
    void load(const nlohmann::json& calls, TemplateContext& ctx);
    size_t boundCount() const { return m_calls.size(); }

private:
    struct Call {
        Ref<Object> target;
        std::string component, method, argument;
    };
    std::vector<Call> m_calls;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_next = 1;
};

#define ENG_UI_CAT2(a, b) a##b
#define ENG_UI_CAT(a, b) ENG_UI_CAT2(a, b)
// Makes Type::Method() callable from template data as "Name"."Method" (in a .cpp file).
#define ENG_UI_HANDLER(Type, Name, Method)                                                          \
    [[maybe_unused]] static const bool ENG_UI_CAT(eng_ui_handler_, __COUNTER__) =                  \
        ::eng::ui::UiEvent::registerHandler(Name, #Method, [](::eng::Component* c, const std::string&) { \
            if (auto* t = dynamic_cast<Type*>(c)) t->Method();                                      \
        })

} // namespace eng::ui
