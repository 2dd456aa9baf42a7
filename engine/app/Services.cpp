#include "engine/app/Services.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {
struct Entry {
    std::string name;
    Services::Reset reset;
};
// Never destroyed: services register during static initialisation of any file.
std::vector<Entry>& servicesRegistry() {
    static auto& r = *new std::vector<Entry>;
    return r;
}
std::vector<Entry>& defaults() {
    static auto& r = *new std::vector<Entry>;
    return r;
}
bool addOnce(std::vector<Entry>& r, std::string name, Services::Reset fn) {
    if (!fn || std::any_of(r.begin(), r.end(), [fn](const Entry& e) { return e.reset == fn; })) return false;
    r.push_back({std::move(name), fn});
    return true;
}
} // namespace

bool Services::add(std::string name, Reset reset) {
    addOnce(servicesRegistry(), std::move(name), reset);
    return true;
}

bool Services::addDefault(std::string name, Reset install) {
    if (addOnce(defaults(), std::move(name), install)) install();
    return true;
}

void Services::resetAll() {
    // By index: a reset may make (and so register) another service; that one is new already.
    for (size_t i = servicesRegistry().size(); i-- > 0;) {
        Reset reset = servicesRegistry()[i].reset;
        reset();
    }
    for (size_t i = 0; i < defaults().size(); ++i) {
        Reset install = defaults()[i].reset;
        install();
    }
}

std::vector<std::string> Services::names() {
    std::vector<std::string> out;
    for (auto& e : servicesRegistry()) out.push_back(e.name);
    return out;
}

} // namespace eng
