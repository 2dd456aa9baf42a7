#pragma once
#include "engine/base/Log.h"

#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class ConfigAsset;

namespace detail {
template <typename T>
struct IsList : std::false_type {};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, typename T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <typename T>
constexpr bool isConfigPtr() {
    if constexpr (IsShared<T>::value) return std::is_base_of_v<ConfigAsset, typename T::element_type>;
    else return false;
}
template <typename T>
constexpr bool isConfigList() {
    if constexpr (IsList<T>::value) return isConfigPtr<typename T::value_type>();
    else return false;
}

template <typename I>
bool wholeNumber(const nlohmann::json& v, I& out) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(n);
        return true;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (n < 0 || static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        } else {
            if (n < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                n > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        out = static_cast<I>(n);
        return true;
    }
    if (v.is_number_float()) {
        // A float without a fraction (as some exporters write whole numbers) within range.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        const double top = std::ldexp(1.0, std::numeric_limits<I>::digits);  // max + 1, exact
        if (d >= top || d < (std::is_signed_v<I> ? -top : 0.0)) return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}
} // namespace detail

// A short look at a value for a log line: at most `limit` bytes, the top level only (lists and
// objects inside show as [...] and {...}), long texts cut; never walks or copies the whole value.
std::string jsonExcerpt(const nlohmann::json& v, size_t limit = 40);

// "#RRGGBB" or "#RRGGBBAA"; none when malformed.
std::optional<glm::vec4> parseHexColor(std::string_view s);
// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA" (alpha 1 when left out).
bool readColor(const nlohmann::json& v, glm::vec4& out);

// One JSON value as T: true with out set when the value has T's kind, false with out untouched
// otherwise; never throws. The kinds: bool (true, false or a number), whole numbers and
// enumerations (an integer, or a float without a fraction, within range), floats (a finite
// number), text, vectors ([x, y, ...] of exactly their size, or one number for every
// component), JSON as it is, and lists of any of these (one bad item refuses the whole list).
// A type of the game's own is read by an overload `bool readValue(const nlohmann::json&, T&)`
// beside the type.
template <typename T>
bool readValue(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) out = v.get<bool>();
        else if (v.is_number()) out = v.get<double>() != 0;
        else return false;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!detail::wholeNumber(v, n)) return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::wholeNumber(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = v;
        return true;
    } else if constexpr (detail::IsGlmVec<T>::value) {
        using Item = typename T::value_type;
        Item one{};
        if (readValue(v, one)) {
            out = T(one);
            return true;
        }
        if (!v.is_array() || v.size() != static_cast<size_t>(T::length())) return false;
        T r;
        for (glm::length_t i = 0; i < T::length(); ++i)
            if (!readValue(v[static_cast<size_t>(i)], r[i])) return false;
        out = r;
        return true;
    } else if constexpr (detail::IsList<T>::value) {
        if (!v.is_array()) return false;
        T r;
        r.reserve(v.size());
        for (const auto& item : v) {
            typename T::value_type x{};
            if (!readValue(item, x)) return false;
            r.push_back(std::move(x));
        }
        out = std::move(r);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no readValue for this type");
    }
}

// What a field of type T holds, for the log; empty for the game's own types.
template <typename T>
std::string kindName() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return "a whole number";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (detail::IsGlmVec<T>::value) return "a list of " + std::to_string(T::length()) + " numbers";
    else if constexpr (detail::IsList<T>::value) return "a list of items of one kind";
    else return {};
}

// Reads the fields of one JSON object: a configuration asset, a template component or any
// described record. A missing or null field keeps what the caller holds; a field of the wrong
// kind is logged ("<owner>: field <key> has the wrong kind (...)") and keeps it too.
class Fields {
public:
    Fields(const nlohmann::json& j, std::string_view owner) : m_j(j), m_owner(owner) {}
    const nlohmann::json& json() const { return m_j; }
    bool has(const char* key) const { return m_j.is_object() && m_j.contains(key); }
    // The field's value; none when it is missing or null.
    const nlohmann::json* find(const char* key) const {
        if (!m_j.is_object()) return nullptr;
        auto it = m_j.find(key);
        return it == m_j.end() || it->is_null() ? nullptr : &*it;
    }
    const std::string& owner() const { return m_owner; }

    // True when the field was there with the right kind and out took it. Configurations
    // (shared pointers to assets, and lists of them) take an asset name or an inline object
    // with its "type".
    template <typename T>
    bool get(const char* key, T& out) const {
        const nlohmann::json* v = find(key);
        if (!v) return false;
        if constexpr (detail::isConfigPtr<T>()) {
            return getConfig(key, *v, out);
        } else if constexpr (detail::isConfigList<T>()) {
            return getConfigList(key, *v, out);
        } else {
            if (readValue(*v, out)) return true;
            wrongKind(key, kindName<T>(), *v);
            return false;
        }
    }
    // A number held to lo..hi: true when it was there, of its kind and in range; one out of
    // range is logged ("outside <lo> to <hi>; <kept> is used") and out keeps its value.
    template <typename T>
    bool getInRange(const char* key, T& out, T lo, T hi) const {
        T v = out;
        if (!get(key, v)) return false;
        if (v < lo || v > hi) {
            reject(key, fmt::format("outside {} to {}; {} is used", lo, hi, out));
            return false;
        }
        out = v;
        return true;
    }
    // A list of at most `most` items, logged and left as it was when longer.
    template <typename T>
    bool getList(const char* key, std::vector<T>& out, size_t most) const {
        std::vector<T> v;
        if (!get(key, v)) return false;
        if (v.size() > most) {
            reject(key, fmt::format("{} items, more than {}", v.size(), most));
            return false;
        }
        out = std::move(v);
        return true;
    }
    bool getColor(const char* key, glm::vec4& out) const;
    // A value of the right kind that cannot be used: logged like a wrong kind; the caller keeps its value.
    void reject(const char* key, std::string_view why) const;

    // Reads every field a record lists: record.fields(visit) calls visit(key, member) for each.
    template <typename Record>
    void read(Record& record) const {
        record.fields([this](const char* key, auto& member) { this->get(key, member); });
    }

    // An asset name (shared, loaded by name) or an inline object with its "type"; none otherwise.
    std::shared_ptr<ConfigAsset> configFrom(const nlohmann::json& v) const;

private:
    template <typename P>
    bool getConfig(const char* key, const nlohmann::json& v, P& out) const {
        using T = typename P::element_type;
        auto a = configFrom(v);
        if (!a) return false;
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t) {
            logWarning("{}: field {} is not of the expected type", m_owner, key);
            return false;
        }
        out = std::move(t);
        return true;
    }
    template <typename L>
    bool getConfigList(const char* key, const nlohmann::json& v, L& out) const {
        using T = typename L::value_type::element_type;
        if (!v.is_array()) {
            wrongKind(key, "a list", v);
            return false;
        }
        out.clear();
        for (const auto& e : v) {
            auto t = std::dynamic_pointer_cast<T>(configFrom(e));
            if (t) out.push_back(std::move(t));
            else if (!e.is_null()) logWarning("{}: an item of {} is missing or not of the expected type", m_owner, key);
        }
        return true;
    }
    void wrongKind(const char* key, std::string_view expected, const nlohmann::json& found) const;

    const nlohmann::json& m_j;
    std::string m_owner;
};

} // namespace eng
