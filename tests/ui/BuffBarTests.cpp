/*
 * Checks the bar of buff icons from both sides: effects add, update and remove themselves through
 * BuffBar, and the page's items are then inspected for picture, level text, mask and tooltip. The
 * effect pointer is the key that ties an effect to its icon. The tests keep their effects in
 * shared pointers while the bar is handed raw ones.
 */
#include "DisplayFixture.h"
#include "combat/battle/BattleBase.h"
#include "effects/buff/BuffBar.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/bag/UI_BuffItem.h"
#include "ui/bag/UI_Page_BuffBag.h"

namespace {
class BuffBarTest : public DisplayFixture {
protected:
    // The base fixture comes first because packs belongs to it. The textures are registered before
    // any effect is added, so that its icon can find them.
    void SetUp() override {
        DisplayFixture::SetUp();
        packs->shippedTexture("Icon/Buff_AttackUp", "png");
        packs->shippedTexture("SubIcon/BB_subIcon_Strength", "png");
        bar = UI_Page_BuffBag::Instance();
        ASSERT_TRUE(bar);
    }
    // The shipped attack blessing as the effects make it.
    std::shared_ptr<EffectBase> attackUp(int level = 1) {
        auto config = eng::Resources::load<EffectBaseConfig>("BattleConfig/BuffEffect/Buff_AttackUp");
        auto e = config ? config->GetEffectInstance() : nullptr;
        // A configuration that fails to load gives a null effect, and the level is set only on a
        // real one.
        if (e) e->currentLevel = level;
        return e;
    }
    UI_Page_BuffBag* bar = nullptr;
};
} // namespace

TEST_F(BuffBarTest, AnEffectGetsOneIconWithItsPictureLevelAndKind) {
    auto effect = attackUp(3);
    ASSERT_TRUE(effect);
    BuffBar::Add(effect.get());
    BuffBar::Add(effect.get());
    EXPECT_EQ(bar->itemCount(), 1u) << "added once";
    UI_BuffItem* item = bar->ItemOf(effect.get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->object()->name(), "BuffItem_" + effect->configName);
    EXPECT_TRUE(item->itemImage->sprite()) << "the effect's picture";
    EXPECT_TRUE(item->itemSmallIcon->sprite()) << "the kind badge named in the title";
    EXPECT_EQ(item->itemSmallIcon->color, glm::vec4(1.f));
    EXPECT_EQ(item->itemText->text(), "Ⅲ");
    EXPECT_FLOAT_EQ(item->mask->fillAmount(), 0.f);

    // The fill and the text are replaced together on the existing icon, so the item pointer taken
    // earlier stays valid.
    BuffBar::Update(effect.get(), 0.4f, "Ⅳ");
    EXPECT_FLOAT_EQ(item->mask->fillAmount(), 0.4f);
    EXPECT_EQ(item->itemText->text(), "Ⅳ");
}

// The mask is one minus elapsed time over the interval, kept from going below zero. With frames of
// 0.02 s, 25 frames of a 1 s interval leave 0.5, and 80 frames give 0 and not -0.6. An interval of
// zero or less gives an empty mask.
TEST_F(BuffBarTest, TheCoolDownMaskRunsDownOverOneInterval) {
    auto effect = attackUp();
    BuffBar::Add(effect.get());
    const float frame = BattleBase::battleSyetemFrameRate;
    struct Case {
        int elapsedFrames;
        float interval, mask;
    } cases[] = {{0, 1.f, 1.f}, {25, 1.f, 1.f - 25 * frame}, {50, 1.f, 0.f}, {80, 1.f, 0.f}, {10, 0.f, 0.f}, {10, -1.f, 0.f}};
    for (const Case& c : cases) {
        UI_Page_BuffBag::UpdateItem(effect.get(), 100 + c.elapsedFrames, 100, c.interval, "");
        EXPECT_NEAR(bar->ItemOf(effect.get())->mask->fillAmount(), c.mask, 1e-6f)
            << c.elapsedFrames << " frames of " << c.interval << " s";
    }
}

TEST_F(BuffBarTest, RemovingGoesAtOnceClearingAtTheEndOfTheFrameAndStrangersChangeNothing) {
    auto first = attackUp(), second = attackUp(), stranger = attackUp();
    BuffBar::Add(first.get());
    BuffBar::Add(second.get());
    // These references turn false once their object is destroyed, which lets the test tell removal
    // at once from removal at the end of the frame.
    eng::Ref<eng::Object> firstIcon(bar->ItemOf(first.get())->object());
    eng::Ref<eng::Object> secondIcon(bar->ItemOf(second.get())->object());

    // An effect without an icon must be ignored by both calls, neither adding an item nor
    // disturbing the two present.
    BuffBar::Update(stranger.get(), 1.f, "x");
    BuffBar::Remove(stranger.get());
    EXPECT_EQ(bar->itemCount(), 2u);

    BuffBar::Remove(first.get());
    EXPECT_FALSE(firstIcon) << "gone within the frame";
    EventInfos none;
    // The count drops to zero immediately although the icon object lives until the frame ends.
    bar->Clear(none);
    EXPECT_TRUE(secondIcon) << "cleared icons go at the end of the frame";
    EXPECT_EQ(bar->itemCount(), 0u);
    frames(1, 0.01);
    EXPECT_FALSE(secondIcon);

    BuffBar::Add(first.get());
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::playerDead);
    EXPECT_EQ(bar->itemCount(), 0u) << "the player's death empties the bar";
}

TEST_F(BuffBarTest, TheTooltipShowsForARunningEffectOnly) {
    auto effect = attackUp();
    BuffBar::Add(effect.get());
    UI_BuffItem* item = bar->ItemOf(effect.get());
    eng::ui::PointerEvent e;
    item->onPointerEnter(e);
    ASSERT_TRUE(shown(bar->itemTips->object()));
    const auto [title, desc] = effect->GetParseTitleAndDesc();
    EXPECT_EQ(bar->itemTips->text(), title + "\n" + desc);
    EXPECT_EQ(title.find('-'), std::string::npos) << "the kind key is not part of the title";
    item->onPointerExit(e);
    EXPECT_FALSE(shown(bar->itemTips->object()));

    // An effect that has ended keeps its icon here, yet pointing at it must no longer open the
    // tooltip.
    effect->ifEffEnd = true;
    item->onPointerEnter(e);
    EXPECT_FALSE(shown(bar->itemTips->object()));
}

TEST_F(BuffBarTest, LineBreaksCountWholeCharacters) {
    EXPECT_EQ(UI_Page_BuffBag::InsertLineBreaks("abcdef", 4), "abcd\nef");
    // Each of these characters takes three bytes in UTF-8, so counting bytes would cut one apart.
    // Five characters at two per line give 2, 2 and 1. A width of zero, below, leaves the text
    // unbroken.
    EXPECT_EQ(UI_Page_BuffBag::InsertLineBreaks("攻击力提高", 2), "攻击\n力提\n高");
    EXPECT_EQ(UI_Page_BuffBag::InsertLineBreaks("abc", 0), "abc");
}
