/*
 * Gives the pages null-tolerant access to their parts and turns values into the text shown there.
 * SetText and SetPicture look up a component through one shared search and do nothing when it is
 * missing, so a page layout may leave parts out. SetInformation writes a tag on the forwarders
 * below an object, and ParseInformation reads such a tag back as a number when an event arrives.
 */
#include "ui/common/PageTools.h"

#include "combat/weapon/WeaponPrototype.h"
#include "core/audio/AudioManager.h"
#include "core/config/GlobalSoundEffectConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/resource/Sprite.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/common/SpriteTexture.h"
#include "ui/page/UI_EventAgent.h"
#include "ui/page/UIManager.h"
#include "ui/page/UI_EventReceiver.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace PageTools {

void PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(clip, PlayerInfoManager::Instance().m_PlayerInfo.effectVolum);
}

void Refuse(const std::string& textId) {
    PlaySound(GlobalSoundEffectConfig::config().buyFail);
    if (UIManager* pages = UIManager::Instance()) pages->ShowRefusal(LanguageConfig::instance().GetText(textId), kRefusalTipTime);
}

namespace {
// A path below root, or a bare name anywhere below it.
eng::Object* find(eng::Object* root, std::string_view path) {
    if (!root) return nullptr;
    // The exact path is tried first, and only a name without '/' is then searched at any depth. So
    // "weaponName" may sit anywhere below root, while "WeaponPic/UserPicture" has to start at root
    // itself.
    if (eng::Object* o = root->findChild(path)) return o;
    return path.find('/') == std::string_view::npos ? root->findDescendant(path) : nullptr;
}
} // namespace

eng::ui::Text* TextAt(eng::Object* root, std::string_view path) {
    eng::Object* o = find(root, path);
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
}

eng::ui::Image* ImageAt(eng::Object* root, std::string_view path) {
    eng::Object* o = find(root, path);
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
}

void SetText(eng::Object* root, std::string_view path, const std::string& text) {
    if (eng::ui::Text* t = TextAt(root, path)) t->setText(text);
}

void SetPicture(eng::Object* root, std::string_view path, const std::optional<Sprite>& sprite) {
    if (eng::ui::Image* image = ImageAt(root, path)) SpriteTexture::apply(*image, sprite);
}

void SetInformation(eng::Object* root, UI_EventReceiver* receiver, const std::string& information) {
    if (!root) return;
    // The true takes in inactive objects, so forwarders on parts that are still hidden are ready
    // when those are shown.
    for (UI_EventAgent* agent : root->getComponentsInChildren<UI_EventAgent>(true)) {
        agent->m_receiver = receiver;
        agent->information = information;
    }
}

std::optional<int> ParseInformation(const EventInfos& objs, std::string_view page) {
    UI_EventAgent* const* agent = GetInfo<UI_EventAgent*>(objs, 1);
    // The event may lack the entry or carry a null agent, and both end here.
    if (!agent || !*agent) return std::nullopt;
    const std::string& text = (*agent)->information;
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole tag has to be one int: "12" and "-3" pass, while "12a", " 3", "+3", an empty tag
    // and a number too large for int are refused.
    if (ec != std::errc() || ptr != end || text.empty()) {
        eng::logWarning("{}: the control's information \"{}\" is not a number", page, text);
        return std::nullopt;
    }
    return value;
}

// Works in one pass from left to right: "Lv {0}/{1}" with "3" and "10" gives "Lv 3/10". Inserted
// arguments are not scanned again, so braces inside them stay as text.
std::string Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            // A place holds one to three digits, so its '}' is looked for that far only: a text of
            // many '{' costs its length, not its length squared.
            const size_t width = std::string_view(pattern).substr(i + 1, 4).find('}');
            if (width != std::string_view::npos && width > 0) {
                const size_t close = i + 1 + width;
                const std::string digits = pattern.substr(i + 1, width);
                // A '{' that fails this test is copied alone and the scan goes on behind it, so
                // "{{0}" gives "{" followed by the first argument.
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    // At most three digits get here, so the number is 999 or less and stoul cannot
                    // throw.
                    const size_t n = std::stoul(digits);
                    if (n < args.size()) {
                        out += args[n];
                        // Stands on the '}', and the loop's own step then moves past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string WithoutLevelMarks(std::string text) {
    std::erase(text, '|');
    return text;
}

std::string GeneralNumber(double value) {
    char buf[32];
    // Seven digits hide the noise of a float widened to double: 0.1f prints as "0.1". From ten
    // million up the form turns to an exponent, "1e+07".
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

std::string WeaponTypeText(WeaponPrototypeType type) {
    const std::string name = WeaponPrototype::PrototypeName(type);
    if (name.empty()) return name;
    const std::string key = "WeaponType_" + name;
    const LanguageConfig& language = LanguageConfig::instance();
    // The key is looked up first so that a missing line shows the plain name.
    return language.find(key) ? language.GetText(key) : name;
}

} // namespace PageTools
