#include "core/display/SaveNotice.h"

#include "core/language/LanguageConfig.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/resource/Resources.h"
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

// The notice as the tip dialog of the page manager.
class SaveNoticeOfUi : public SaveNotice {
public:
    void ShowSaveFailure() override {
        UIManager* pages = UIManager::Instance();
        if (!pages) return;
        auto config = eng::Resources::load<SaveNoticeConfig>("UI/SaveNotice");
        const SaveNoticeConfig fallback;
        const SaveNoticeConfig& c = config ? *config : fallback;
        pages->ShowUITips(LanguageConfig::instance().GetText(c.textId), c.seconds);
    }
};

SaveNoticeOfUi s_notice;
} // namespace

ENG_REGISTER_CONFIG(SaveNoticeConfig, "SaveNoticeConfig");
INSTALL_SERVICE(SaveNotice, []() -> SaveNotice* { return UIManager::Instance() ? &s_notice : nullptr; })
