#include "core/display/SaveNotice.h"

#include "combat/battle/BattleTool.h"
#include "core/language/LanguageConfig.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Text.h"
#include "ui/page/UIManager.h"

namespace {
// What the notice says (a language-table id) and for how long: "UI/SaveNotice".
class SaveNoticeConfig : public eng::ConfigAsset {
public:
    std::string textId = "SaveFailed";
    float seconds = 6.f;
    void read(const eng::Fields& f) override {
        f.get("textId", textId);
        if (f.get("seconds", seconds) && !(seconds > 0.f && seconds <= 600.f)) {
            f.reject("seconds", "more than 0 and at most 600 expected");
            seconds = 6.f;
        }
    }
};

// The notice as the tip dialog of the page manager, in the language of the moment.
class SaveNoticeOfUi : public SaveNotice {
public:
    void ShowSaveFailure() override {
        UIManager* pages = UIManager::Instance();
        if (!pages) return;
        auto config = eng::Resources::load<SaveNoticeConfig>("UI/SaveNotice");
        const SaveNoticeConfig fallback;
        const SaveNoticeConfig& c = config ? *config : fallback;
        m_textId = c.textId;
        m_shown = LanguageConfig::instance().GetText(m_textId);
        pages->ShowUITips(m_shown, c.seconds);
        BattleTool::Instance().m_GameEventGroup.AddEvent(
            GameEventType::LanguageChange, EventCallBack::Bind(pages, "SaveNotice", [this](EventInfos&) { Retext(); }));
    }

private:
    // A language switch while the notice shows says it again in the new language.
    void Retext() {
        UIManager* pages = UIManager::Instance();
        eng::Object* dialog = pages ? pages->dialogTemp.get() : nullptr;
        auto* text = dialog && dialog->activeSelf() ? dialog->getComponentInChildren<eng::ui::Text>(true) : nullptr;
        if (!text || text->text() != m_shown) return;
        m_shown = LanguageConfig::instance().GetText(m_textId);
        text->setText(m_shown);
    }

    std::string m_textId;
    std::string m_shown;
};

SaveNoticeOfUi s_notice;
} // namespace

ENG_REGISTER_CONFIG(SaveNoticeConfig, "SaveNoticeConfig");
INSTALL_SERVICE(SaveNotice, []() -> SaveNotice* { return UIManager::Instance() ? &s_notice : nullptr; })
