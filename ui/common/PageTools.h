#pragma once
#include "combat/weapon/WeaponPrototypeType.h"
#include "core/event/EventCallBack.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace eng

class UI_EventReceiver;
struct Sprite;

// Small helpers the reward, store and upgrade pages share.
namespace PageTools {

// A sound of the sound table at the profile's effect volume (nothing for an empty name).
void PlaySound(const std::string& clip);
// Seconds a refusal's tip stays on screen.
inline constexpr float kRefusalTipTime = 1.5f;
// A refused purchase: the buyFail sound and the language text of textId in the tip dialog,
// which stands above the pages (a record line of the display would be hidden beneath them).
void Refuse(const std::string& textId);
// The text or image component at a child path of root (a bare name is also looked for at any
// depth); none when missing.
eng::ui::Text* TextAt(eng::Object* root, std::string_view path);
eng::ui::Image* ImageAt(eng::Object* root, std::string_view path);
void SetText(eng::Object* root, std::string_view path, const std::string& text);
// The picture of the image at the path (cleared for none).
void SetPicture(eng::Object* root, std::string_view path, const std::optional<Sprite>& sprite);
// Every pointer forwarder under root (inactive ones too) takes the page and the tag.
void SetInformation(eng::Object* root, UI_EventReceiver* receiver, const std::string& information);
// The forwarder's tag of a pointer event ([event, UI_EventAgent*]) as a whole number; none
// (logged) when there is no forwarder or its tag is not a number.
std::optional<int> ParseInformation(const EventInfos& objs, std::string_view page);
// "{0}", "{1}", ... of a language text replaced by the arguments; anything else (stray
// braces, places without an argument) stands as it is.
std::string Format(const std::string& pattern, const std::vector<std::string>& args);
// An effect's text without the '|' marks around its level values (as weapon cards show it).
std::string WithoutLevelMarks(std::string text);
// A decimal in the general form with up to seven significant digits ("0.35", "35", "1.5").
std::string GeneralNumber(double value);
// The weapon kind as the player reads it: the language text "WeaponType_" + the kind's name
// ("WeaponType_StraightSword"); the bare name when the table has no such line.
std::string WeaponTypeText(WeaponPrototypeType type);

} // namespace PageTools
