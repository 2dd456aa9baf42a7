/*
 * Restarts one floating text record at age zero and pushes the new string to its text component
 * when present.
 */
#include "ui/battle/BattleUITextInfo.h"

#include "engine/object/Object.h"
#include "engine/ui/Text.h"

void BattleUITextInfo::SetBattleUITextInfo(eng::Object* t, const std::string& i, TextInfoType type, float d, bool baoJi) {
    info = i;
    target = t;
    duration = d;
    currentTime = 0.f;
    textType = type;
    ifBaoJi = baoJi;
    if (eng::ui::Text* text = m_text.get()) text->setText(info);
}
