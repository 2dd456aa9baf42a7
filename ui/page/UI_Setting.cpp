/*
 * Applies settings as the player makes them: slider, language and graphics handlers write at once
 * to the profile or the responsible manager, with no separate confirm step. load takes the
 * references named in the template, Create finds the others by path and hooks up the sliders, and
 * SelectPage swaps the visible tab body. onEnable remembers the volumes, and onDisable compares
 * them to decide whether ChangeBgm goes out. Rebinding a key spans several frames: SetButton marks
 * the action, update polls CaptureKey, and RefreshButtonItems redraws the rows and ends the edit.
 * load has to run before Create, which does its work only once.
 */
#include "ui/page/UI_Setting.h"

#include "combat/battle/BattleTool.h"
#include "core/event/GameEventType.h"
#include "core/graphic/GraphicSettingManager.h"
#include "core/input/InputManager.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/profile/PlayerInfoManager.h"
#include "ui/common/ComponentFields.h"
#include "ui/language/LanguageAutoButton.h"
#include "ui/page/UI_EventAgent.h"

#include <charconv>
#include <cmath>

ENG_REGISTER_COMPONENT(UI_Setting, "UI_Setting");
ENG_UI_HANDLER(UI_Setting, "UI_Setting", OnClickClose);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", QuitGame);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", ChangeLanguageToChinese);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", ChangeLanguageToEnglish);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", ChangeLanguageToJapanese);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", ToNextTutorial);
ENG_UI_HANDLER(UI_Setting, "UI_Setting", ToPreviewTutorial);
// Registered by hand because this handler takes the button's argument string, unlike the methods
// above. The variable exists only so that its initializer runs the registration at startup; the
// cast ignores a component of another type.
[[maybe_unused]] static const bool s_setGraphicItem = eng::ui::UiEvent::registerHandler(
    "UI_Setting", "SetGraphicItem", [](eng::Component* c, const std::string& argument) {
        if (auto* page = dynamic_cast<UI_Setting*>(c)) page->SetGraphicItem(argument);
    });

namespace {
// Null is passed through by these lookups, so a missing template part ends as an empty reference
// that the callers skip.
eng::ui::RectTransform* rectAt(eng::Object* root, std::string_view path) {
    return eng::ui::RectTransform::of(root ? root->findChild(path) : nullptr);
}

eng::ui::Text* textAt(eng::Object* root, std::string_view path) {
    eng::Object* o = root ? root->findChild(path) : nullptr;
    return o ? o->getComponent<eng::ui::Text>() : nullptr;
}

void show(eng::Object* o, bool on) {
    if (o) o->setActive(on);
}

// True only if the whole text is one number that fits an int: "12" passes, while "", "12x", "+1"
// and " 1" fail. After a failure out must not be used, since "12x" has already stored 12 in it.
bool parseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
} // namespace

// Traced: 0.3 gives 30.000002, less 0.001 is below 30, and the ceiling is 30. A real fraction
// still goes up: 0.456 gives 45.6 and so 46.
int UI_Setting::Percent(float value) {
    // Float noise (0.3 x 100 = 30.000002) does not round up a whole percent.
    return static_cast<int>(std::ceil(value * 100.f - 1e-3f));
}

// Called from awake, onEnable and SelectPage, whichever comes first; the flag makes the later
// calls return at once. A second run would add the slider listeners twice.
void UI_Setting::Create() {
    if (m_created) return;
    // Set before the work, not after it: the SelectPage call at the end comes back into Create and
    // would otherwise recurse without end.
    m_created = true;
    eng::Object* root = object();
    eng::Object* popup = root->findChild("Popup");
    auto body = [popup](const char* name) { return popup ? popup->findChild(name) : nullptr; };
    _selectBG = rectAt(popup, "SelectBG");
    languageChechIcon = rectAt(popup, "Language/Check");
    languageButtonChinese = rectAt(popup, "Language/ButtonGroup/Button_LanguageChinese");
    languageButtonEnglish = rectAt(popup, "Language/ButtonGroup/Button_LanguageEnglish");
    languageButtonRussian = rectAt(popup, "Language/ButtonGroup/Button_LanguageRussian");
    languageButtonJapanese = rectAt(popup, "Language/ButtonGroup/Button_LanguageJapanese");
    page_graphic = body("GraphicPage");
    page_voice = body("VoicePage");
    page_system = body("System");
    page_language = body("Language");
    page_buttonSetting = body("ButtonSetting");
    page_Tutorial = body("Tutorial");
    // The bodies are all hidden first because SelectPage hides only currentActivePage; a body left
    // on in the template would stay visible under the chosen tab.
    for (eng::Object* p : {page_graphic.get(), page_voice.get(), page_system.get(), page_language.get(),
                           page_buttonSetting.get(), page_Tutorial.get()})
        show(p, false);
    if (!page_graphic || !page_voice || !page_system || !page_language || !page_buttonSetting || !page_Tutorial)
        eng::logError("UI_Setting: the page template lacks a tab body under Popup");
    currentActivePage = page_language;
    menuButtonList.clear();
    // A tab button that is not found still takes its place as an empty reference, so index i keeps
    // meaning the object named i + 1.
    for (int i = 1; i <= 6; ++i) menuButtonList.emplace_back(rectAt(popup, "Menu_Stage/" + std::to_string(i)));

    // The listeners hold a Ref instead of a bare this and test it on each call, so a slider that
    // outlives the page does not call into a destroyed object.
    eng::Ref<UI_Setting> self(this);
    if (eng::ui::Slider* s = bgmSlider.get())
        s->valueListeners.push_back([self](float v) {
            if (self) self->OnBgmChange(v);
        });
    if (eng::ui::Slider* s = effectSlider.get())
        s->valueListeners.push_back([self](float v) {
            if (self) self->OnEffectVoiceChange(v);
        });
    // The qualified name calls this class's version even if a derived class overrides SelectPage,
    // whose own setup may not be done yet.
    UI_Setting::SelectPage(4);
}

// May be called before awake, hence the Create. Choosing the tab already shown hides and shows the
// same body, which also refreshes the graphics marks or returns the tutorial to its first page.
void UI_Setting::SelectPage(int info) {
    Create();
    // The order is that of the tab buttons and differs from the list in Create: 3 is the key
    // bindings and 4 the language. Tab 4 therefore shows page_language and moves the highlight to
    // "Menu_Stage/5".
    eng::Object* bodies[] = {page_graphic.get(), page_voice.get(),         page_system.get(),
                             page_buttonSetting.get(), page_language.get(), page_Tutorial.get()};
    // Checked before anything is hidden, so a wrong number leaves the current tab in place.
    if (info < 0 || info > 5) {
        eng::logWarning("UI_Setting: no tab {}", info);
        return;
    }
    show(currentActivePage.get(), false);
    eng::Object* next = bodies[info];
    if (info == 0) {
        GraphicSettingManager& graphics = GraphicSettingManager::instance();
        RefreshGraphicPage(resolutionText.get(), graphics.GetGraphicItem(GraphicSettingItem::Resolution));
        RefreshGraphicPage(aaText.get(), graphics.GetGraphicItem(GraphicSettingItem::AntiAliasing));
        RefreshGraphicPage(bloomText.get(), graphics.GetGraphicItem(GraphicSettingItem::Bloom));
        RefreshGraphicPage(dofText.get(), graphics.GetGraphicItem(GraphicSettingItem::Dof));
    }
    if (info == 5) SetTutorialContentPage(0);
    eng::ui::RectTransform* highlight = _selectBG.get();
    eng::ui::RectTransform* tab = static_cast<size_t>(info) < menuButtonList.size() ? menuButtonList[info].get() : nullptr;
    if (highlight && tab) highlight->setPosition(tab->position());
    currentActivePage = next;
    show(next, true);
}

// The agent is the second entry of the event's values. An agent whose information is not a plain
// number is ignored, so other agents on the page can share this event.
void UI_Setting::OnPointerUp(EventInfos objs) {
    UI_EventAgent* const* agent = GetInfo<UI_EventAgent*>(objs, 1);
    int tab = 0;
    if (!agent || !*agent || !parseInt((*agent)->information, tab)) return;
    SelectPage(tab);
}

// "2+1" splits at the first plus into item 2 and level 1. A missing plus or an empty half is
// refused, and the item must be 0 to 3 because it is cast to the enum and indexes the rows below.
void UI_Setting::SetGraphicItem(const std::string& itemInfo) {
    const size_t plus = itemInfo.find('+');
    int item = 0, level = 0;
    if (plus == std::string::npos || !parseInt(std::string_view(itemInfo).substr(0, plus), item) ||
        !parseInt(std::string_view(itemInfo).substr(plus + 1), level) || item < 0 || item > 3) {
        eng::logError("UI_Setting: not a graphics option: {}", itemInfo);
        return;
    }
    GraphicSettingManager& graphics = GraphicSettingManager::instance();
    const auto which = static_cast<GraphicSettingItem>(item);
    graphics.SetGraphicItem(which, level);
    eng::ui::Text* rows[] = {resolutionText.get(), aaText.get(), bloomText.get(), dofText.get()};
    // The level is read back from the manager, so the marks show what it holds and not merely what
    // was asked for.
    RefreshGraphicPage(rows[item], graphics.GetGraphicItem(which));
}

// Level 2 marks Part0, since 2 - 0 == 2, and level 0 marks Part2. A level outside 0 to 2 marks
// none. The two sample images lend their sprite and colour, so the look is changed in the template
// alone.
void UI_Setting::RefreshGraphicPage(eng::ui::Text* row, int level) {
    if (!row) return;
    for (int part = 0; part < 3; ++part) {
        eng::Object* mark = row->object()->findChild("SelectGroup/Part" + std::to_string(part));
        auto* image = mark ? mark->getComponent<eng::ui::Image>() : nullptr;
        eng::ui::Image* look = (2 - part == level ? selectImage : unSelectImage).get();
        if (!image || !look) continue;
        image->setSprite(look->sprite());
        image->color = look->color;
    }
}

// The value is read from the slider, not from the argument. The rounded percent is what gets
// stored, so text and profile agree: a slider at 0.456 shows "46%" and stores 0.46.
void UI_Setting::OnBgmChange(float) {
    eng::ui::Slider* slider = bgmSlider.get();
    if (!slider) return;
    const int v = Percent(slider->value());
    if (eng::ui::Text* t = bgmText.get()) t->setText(std::to_string(v) + "%");
    PlayerInfoManager::Instance().m_PlayerInfo.bgmVolum = static_cast<float>(v) / 100.f;
}

void UI_Setting::OnEffectVoiceChange(float) {
    eng::ui::Slider* slider = effectSlider.get();
    if (!slider) return;
    const int v = Percent(slider->value());
    if (eng::ui::Text* t = effectText.get()) t->setText(std::to_string(v) + "%");
    PlayerInfoManager::Instance().m_PlayerInfo.effectVolum = static_cast<float>(v) / 100.f;
}

// The language is switched even if the check mark or the button is missing; only the marker is
// then left where it was.
void UI_Setting::ChangeLanguage(LanguageConfig::LanguageType language, eng::ui::RectTransform* button) {
    LanguageConfig::instance().ChangeLanguage(language);
    eng::ui::RectTransform* check = languageChechIcon.get();
    if (!check || !button) return;
    check->object()->setParent(button->object(), false);
    // Set after the change of parent, because the offset is meant from the new button.
    check->anchoredPosition = glm::vec2(-28.f, -28.f);
}

void UI_Setting::ChangeLanguageToChinese() {
    ChangeLanguage(LanguageConfig::LanguageType::Chinese, languageButtonChinese.get());
}
void UI_Setting::ChangeLanguageToEnglish() {
    ChangeLanguage(LanguageConfig::LanguageType::English, languageButtonEnglish.get());
}
void UI_Setting::ChangeLanguageToJapanese() {
    ChangeLanguage(LanguageConfig::LanguageType::Russian, languageButtonJapanese.get());
}

// The old volumes are taken before anything else can change them; onDisable measures against them.
void UI_Setting::onEnable() {
    UI_EventReceiver::onEnable();
    Create();
    const PlayerInfo& profile = PlayerInfoManager::Instance().m_PlayerInfo;
    bgmOld = profile.bgmVolum;
    effectOld = profile.effectVolum;
    BattleTool::Instance().globalAIEnable = false;
    // Set without their listeners: showing the stored volumes changes nothing.
    if (eng::ui::Slider* s = bgmSlider.get()) s->setValueWithoutNotify(bgmOld);
    if (eng::ui::Slider* s = effectSlider.get()) s->setValueWithoutNotify(effectOld);
    if (eng::ui::Text* t = bgmText.get()) t->setText(std::to_string(Percent(bgmSlider ? bgmSlider->value() : bgmOld)) + "%");
    if (eng::ui::Text* t = effectText.get())
        t->setText(std::to_string(Percent(effectSlider ? effectSlider->value() : effectOld)) + "%");
    // The stored language is selected again through the button handlers, which puts the check mark
    // on the right button. Any value other than English and Russian counts as Chinese.
    switch (profile.curLanguage) {
    case LanguageConfig::LanguageType::English: ChangeLanguageToEnglish(); break;
    case LanguageConfig::LanguageType::Russian: ChangeLanguageToJapanese(); break;
    default: ChangeLanguageToChinese(); break;
    }
    // Called directly because the page subscribes to LanguageChange only after this, so the switch
    // above does not reach OnLanguageChange.
    RefreshButtonItems();
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &UI_Setting::OnLanguageChange));
}

void UI_Setting::OnLanguageChange(EventInfos&) { RefreshButtonItems(); }

void UI_Setting::onDisable() {
    UI_EventReceiver::onDisable();
    // The callback is built from the same object and method as in onEnable, which is how the
    // subscription to remove is identified; change both together.
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &UI_Setting::OnLanguageChange));
    BattleTool::Instance().globalAIEnable = true;
    PlayerInfoManager& profile = PlayerInfoManager::Instance();
    profile.SaveData();
    // An exact float comparison is enough: an untouched volume is still the very value copied in
    // onEnable. Closing without a change therefore does not restart the music.
    if (profile.m_PlayerInfo.bgmVolum != bgmOld || profile.m_PlayerInfo.effectVolum != effectOld)
        BattleTool::Instance().m_GameEventGroup.Dispatch(GameEventType::ChangeBgm);
}

// Rows are kept in itemList by action name and reused, so a refresh only rewrites their texts. It
// runs after a key capture, on opening and on a language switch.
void UI_Setting::RefreshButtonItems() {
    // Cleared before the early returns, so an edit in progress ends even if a gamepad is in use
    // and no rows are drawn.
    currentSettingButton.clear();
    InputManager& keys = InputManager::Instance();
    if (keys.IfJoysticks()) return;
    eng::Object* parent = buttonSettingRoot.get();
    if (!parent || !buttonSettingItemTemp.valid()) return;
    LanguageConfig& language = LanguageConfig::instance();
    eng::Ref<UI_Setting> self(this);
    keys.ForeachAllKeys([&](const std::string& action, eng::Key key) {
        eng::Object* row = nullptr;
        if (auto it = itemList.find(action); it != itemList.end()) row = it->second.get();
        // A row is made for a new action, or for one whose object is gone. The click listener is
        // added only here; adding it on each refresh would make one click call SetButton several
        // times.
        if (!row) {
            row = buttonSettingItemTemp.instantiate(parent, true);
            if (!row) return;
            itemList[action] = row;
            // The action name is captured by copy, since the listener lives on after this loop has
            // ended.
            if (eng::Object* b = row->findChild("Button"))
                if (auto* button = b->getComponent<eng::ui::Button>())
                    button->onClick.addListener([self, action] {
                        if (self) self->SetButton(action);
                    });
        }
        row->setName(action);
        row->transform().setLocalScale(glm::vec3(1.f));
        if (eng::ui::Text* t = textAt(row, "text_title")) t->setText(language.GetText(action));
        // The key as the display's key list shows it (arrows as arrows).
        if (eng::ui::Text* t = textAt(row, "text_button")) t->setText(LanguageAutoButton::KeyCodeToStr(key));
        if (eng::ui::Text* t = textAt(row, "Button/text_state")) t->setText(language.GetText("Edit"));
    });
}

// Only one action is edited at a time: the row edited before goes back to "Edit" first. Clicking
// the same row again just leaves it in edit. The key itself is taken later by CaptureKey.
void UI_Setting::SetButton(const std::string& buttonName) {
    LanguageConfig& language = LanguageConfig::instance();
    if (!currentSettingButton.empty() && currentSettingButton != buttonName)
        if (auto it = itemList.find(currentSettingButton); it != itemList.end())
            if (eng::ui::Text* t = textAt(it->second.get(), "Button/text_state")) t->setText(language.GetText("Edit"));
    currentSettingButton = buttonName;
    if (auto it = itemList.find(buttonName); it != itemList.end())
        if (eng::ui::Text* t = textAt(it->second.get(), "Button/text_state")) t->setText(language.GetText("OnEdit"));
}

bool UI_Setting::CaptureKey() {
    if (currentSettingButton.empty()) return false;
    InputManager& keys = InputManager::Instance();
    if (keys.IfJoysticks()) return false;
    // The click that started the edit is no key.
    if (eng::Input::pressed(eng::Key::Mouse0) || eng::Input::pressed(eng::Key::Mouse1)) return false;
    std::optional<eng::Key> k = eng::Input::firstPressed();
    if (!k) return false;
    // The other action must get the edited action's old key before that key is overwritten. With A
    // on J and B on K, editing A and pressing K gives B the J and then A the K. In the reverse
    // order both would end up on K.
    if (std::optional<std::string> other = keys.GetKeyCodeInfo(*k))
        keys.SetKey(*other, keys.GetKey(currentSettingButton));
    keys.SetKey(currentSettingButton, *k);
    keys.SaveKeyBindings();
    // Besides showing the new keys this clears currentSettingButton, so the next frame's
    // CaptureKey stops at its first line.
    RefreshButtonItems();
    return true;
}

int UI_Setting::TutorialCount() const {
    eng::ui::RectTransform* content = tutorialContent.get();
    return content ? static_cast<int>(content->object()->childCount()) : 0;
}

// The content's width covers the way from the first page to the last, which is one step fewer than
// there are pages: 5 pages and a width of 4000 give 1000. With fewer than two pages it is 0, which
// also avoids dividing by zero.
float UI_Setting::TutorialStep() const {
    eng::ui::RectTransform* content = tutorialContent.get();
    const int n = TutorialCount();
    return content && n > 1 ? content->width() / static_cast<float>(n - 1) : 0.f;
}

// Does the work for all tutorial moves, so position, page number and visible page stay in
// agreement. With a step of 1000, x = -2000 is page index 2, shown as "3/5". A step of 0 means
// page 0.
void UI_Setting::PlaceTutorial(float x) {
    eng::ui::RectTransform* content = tutorialContent.get();
    if (!content) return;
    content->anchoredPosition.x = x;
    const float step = TutorialStep();
    const int n = TutorialCount();
    // A tiny margin keeps float noise in the sums from falling to the page before.
    const int page = step > 0.f ? static_cast<int>(std::abs(x) / step + 1e-3f) : 0;
    if (eng::ui::Text* t = PageTips.get()) t->setText(std::to_string(page + 1) + "/" + std::to_string(n));
    // Only the page in view is drawn.
    for (int i = 0; i < n; ++i) content->object()->child(static_cast<size_t>(i))->setActive(i == page);
}

void UI_Setting::SetTutorialContentPage(int index) {
    // The lookup is done once, on the first visit to the tab, and is not repeated if it fails; the
    // tutorial methods then find empty references and do nothing.
    if (!m_tutorialFound) {
        m_tutorialFound = true;
        eng::Object* body = page_Tutorial.get();
        tutorialContent = rectAt(body, "Scroll View/Viewport/Content");
        PageTips = textAt(body, "Scroll View/PageTips");
    }
    // The page and index are parameters, not captures: a coroutine keeps its parameters across the
    // wait, while captures would be gone with the lambda when this function returns.
    auto place = [](eng::Ref<UI_Setting> page, int i) -> eng::Task {
        auto wait = eng::frames(2);
        co_await wait;
        // The step is worked out only after the two frames, from the width the content has by
        // then, and the page is tested again because it may have been destroyed meanwhile.
        if (UI_Setting* p = page.get()) p->PlaceTutorial(p->TutorialStep() * static_cast<float>(i));
    };
    tasks().start(place(this, index));
}

// Moving on goes towards negative x and wraps: with width 4000 and step 1000, the last page at
// -4000 would go to -5000, which is past the end, so x becomes 0.
void UI_Setting::ToNextTutorial() {
    eng::ui::RectTransform* content = tutorialContent.get();
    if (!content) return;
    float x = content->anchoredPosition.x - TutorialStep();
    // The small slack lets the last page be reached when repeated subtraction lands slightly
    // beyond the width, such as -4000.0002.
    if (x < -content->width() - 1e-3f) x = 0.f;
    PlaceTutorial(x);
}

// The mirror of ToNextTutorial: going back from the first page would give a positive x, so it
// jumps to minus the width, the last page.
void UI_Setting::ToPreviewTutorial() {
    eng::ui::RectTransform* content = tutorialContent.get();
    if (!content) return;
    float x = content->anchoredPosition.x + TutorialStep();
    if (x > 1e-3f) x = -content->width();
    PlaceTutorial(x);
}

// Saves before asking the app to quit, so the settings do not depend on the page still being
// closed in the normal way.
void UI_Setting::QuitGame() {
    PlayerInfoManager::Instance().SaveData();
    if (eng::App* app = eng::App::instance()) app->requestQuit();
}

// The save comes last so that it also covers anything the close actions changed in the profile.
void UI_Setting::OnClickClose() {
    UI_EventReceiver::OnClickClose();
    PlayerInfoManager::Instance().SaveData();
}

// Only parts that the template names by field are read here; tabs, language buttons and tutorial
// parts are found by path later. A missing field leaves its reference empty, and without
// buttonSettingItemTemp or buttonSettingRoot no key rows are built.
void UI_Setting::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    const ComponentFields text(f, ctx);
    text("resolutionText", resolutionText);
    text("aaText", aaText);
    text("bloomText", bloomText);
    text("dofText", dofText);
    text("bgmText", bgmText);
    text("effectText", effectText);
    if (auto it = f.find("selectImage"); it != f.end()) selectImage = ctx.component<eng::ui::Image>(*it);
    if (auto it = f.find("unSelectImage"); it != f.end()) unSelectImage = ctx.component<eng::ui::Image>(*it);
    if (auto it = f.find("bgmSlider"); it != f.end()) bgmSlider = ctx.component<eng::ui::Slider>(*it);
    if (auto it = f.find("effectSlider"); it != f.end()) effectSlider = ctx.component<eng::ui::Slider>(*it);
    if (auto it = f.find("buttonSettingRoot"); it != f.end()) buttonSettingRoot = ctx.object(*it);
    buttonSettingItemTemp = UiTemplateNode::read(f, "buttonSettingItemTemp");
}
