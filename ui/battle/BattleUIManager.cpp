#include "ui/battle/BattleUIManager.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "ui/battle/BattleUITextInfo.h"

BattleUIManager::~BattleUIManager() = default;

glm::vec3 BattleUIManager::TransWorldToUICameraPos(const glm::vec3& pos) {
    const glm::vec3 s = eng::ui::Screen::worldToScreen(pos);
    return {s.x - static_cast<float>(eng::ui::Screen::width()) * 0.5f,
            s.y - static_cast<float>(eng::ui::Screen::height()) * 0.5f, 0.f};
}

void BattleUIManager::AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                                  float duration) {
    eng::ui::Text* templet = m_DigitTemplet.get();
    if (!templet) return;
    std::shared_ptr<BattleUITextInfo> rec;
    while (!textObjectPool.empty() && !rec) {
        rec = textObjectPool.front();
        textObjectPool.pop_front();
        if (!rec->m_text) rec.reset();  // its object was destroyed with its canvas
    }
    if (!rec) {
        eng::Object* parent = avatarInfoRoot ? avatarInfoRoot.get() : object();
        eng::Object* copy = eng::Templates::instantiateNode(nlohmann::json{{"name", "FloatingText"}}, parent);
        // The copy takes the template's look and rectangle.
        auto* rt = copy->addComponent<eng::ui::RectTransform>();
        if (auto* from = eng::ui::RectTransform::of(templet->object())) {
            rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
            rt->pivot = from->pivot;
            rt->sizeDelta = from->size();
        }
        auto* text = copy->addComponent<eng::ui::Text>();
        text->setFont(templet->font());
        text->setFontSize(templet->fontSize());
        text->setAlignment(templet->alignment());
        text->setWrap(false);
        text->raycastTarget = false;
        rec = std::make_shared<BattleUITextInfo>();
        rec->m_text = text;
        rec->rectTrans = rt;
    }
    rec->SetBattleUITextInfo(target, info, textType, duration, ifBaoJi);
    const glm::vec4 colours[] = {physicsDamageColor, magicDamageColor,    realDamageColor,
                                 toPlayerDamageColor, healInfoDamageColor, commonTipsColor};
    const int kind = static_cast<int>(textType);
    if (kind >= 0 && kind < 6) rec->m_text->color = colours[kind];
    BattleUITextInfo* raw = rec.get();
    if (textType == TextInfoType::commonTips) rec->RefreshTransformFunc = [this, raw] { FixedPlacement(*raw); };
    else rec->RefreshTransformFunc = [this, raw] { RandomPlacement(*raw); };
    rec->RefreshTransformFunc();
    (queueIndex ? textObjectPoolActiveB : textObjectPoolActive).push_back(rec);
    rec->m_text->object()->setActive(true);
}

void BattleUIManager::RandomPlacement(BattleUITextInfo& t) {
    eng::Object* target = t.target.get();
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    KernoAgentSpace::KernoAvatarAgent* agent = player ? player->agent() : nullptr;
    eng::Object* front = agent ? agent->m_bodyFront.get() : nullptr;
    if (!target || !front) return;
    const glm::vec3 tp = target->transform().position();
    const glm::vec3 d = eng::safeNormalize(tp - front->transform().position());
    const float rx = BattleTool::rng.range(-rendomRange.x, rendomRange.x);
    const float rz = BattleTool::rng.range(-rendomRange.y, rendomRange.y);
    t.worldPos = tp + d + glm::vec3(rx, 0.f, rz);
    if (eng::ui::RectTransform* rt = t.rectTrans.get()) {
        rt->setPosition(glm::vec2(eng::ui::Screen::worldToScreen(t.worldPos)));
        const float s = t.ifBaoJi ? originSizeBaoJi : originSize;
        rt->object()->transform().setLocalScale(glm::vec3(s));
    }
}

void BattleUIManager::FixedPlacement(BattleUITextInfo& t) {
    eng::ui::RectTransform* rt = t.rectTrans.get();
    if (!rt) return;
    if (eng::Object* target = t.target.get()) {
        // Relative to the screen centre, which is the canvas's centre.
        const glm::vec3 p = TransWorldToUICameraPos(target->transform().position());
        rt->setPosition(glm::vec2(p) + eng::ui::Screen::size() * 0.5f);
    }
    const float s = t.ifBaoJi ? originSizeBaoJi : originSize;
    rt->object()->transform().setLocalScale(glm::vec3(s));
}

void BattleUIManager::AdvanceText(BattleUITextInfo& t) {
    eng::ui::Text* text = t.m_text.get();
    eng::ui::RectTransform* rt = t.rectTrans.get();
    if (!text || !rt) return;
    const float rest = t.ifBaoJi ? 1.5f : 1.f;
    eng::Transform& tr = rt->object()->transform();
    if (tr.localScale().x > rest) tr.setLocalScale(tr.localScale() - glm::vec3(sizeChangeSpeed));
    else text->color.a -= fadeSpeed;
    if (t.textType != TextInfoType::commonTips)
        rt->setPosition(glm::vec2(eng::ui::Screen::worldToScreen(t.worldPos)));
}

void BattleUIManager::UpdateTextInfos() {
    auto& current = queueIndex ? textObjectPoolActiveB : textObjectPoolActive;
    auto& other = queueIndex ? textObjectPoolActive : textObjectPoolActiveB;
    while (!current.empty()) {
        std::shared_ptr<BattleUITextInfo> rec = current.front();
        current.pop_front();
        rec->currentTime += BattleBase::battleSyetemFrameRate;
        if (rec->duration <= rec->currentTime) {
            textObjectPool.push_back(rec);
            if (eng::ui::Text* text = rec->m_text.get()) text->object()->setActive(false);
        } else {
            other.push_back(rec);
            AdvanceText(*rec);
        }
    }
    queueIndex = !queueIndex;
}

void BattleUIManager::ClearActiveTextInfos() {
    for (auto* q : {&textObjectPoolActive, &textObjectPoolActiveB}) {
        for (auto& rec : *q)
            if (eng::ui::Text* text = rec->m_text.get()) eng::Object::destroy(text->object());
        q->clear();
    }
}

void BattleUIManager::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    using eng::ui::UiFields;
    UiFields::readColor(f, "physicsDamageColor", physicsDamageColor);
    UiFields::readColor(f, "magicDamageColor", magicDamageColor);
    UiFields::readColor(f, "realDamageColor", realDamageColor);
    UiFields::readColor(f, "toPlayerDamageColor", toPlayerDamageColor);
    UiFields::readColor(f, "healInfoDamageColor", healInfoDamageColor);
    UiFields::readColor(f, "commonTipsColor", commonTipsColor);
    if (auto it = f.find("m_DigitTemplet"); it != f.end()) m_DigitTemplet = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("avatarInfoRoot"); it != f.end()) avatarInfoRoot = ctx.object(*it);
    UiFields::read(f, "originSizeBaoJi", originSizeBaoJi);
    UiFields::read(f, "originSize", originSize);
    UiFields::read(f, "rendomRange", rendomRange);
    UiFields::read(f, "sizeChangeSpeed", sizeChangeSpeed);
    UiFields::read(f, "fadeSpeed", fadeSpeed);
}
