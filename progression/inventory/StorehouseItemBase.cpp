/*
 * Fills a run item from its configuration, which is stored first because LoadTexts takes the text
 * id from it.
 */
#include "progression/inventory/StorehouseItemBase.h"

#include "core/language/LanguageConfig.h"
#include "core/resource/ResourcesManager.h"
#include "core/table/SplitText.h"
#include "engine/base/Log.h"
#include "progression/inventory/StorehouseItemConfig.h"

bool StorehouseItemBase::LoadTexts() {
    if (!m_config) return false;
    const std::string text = LanguageConfig::instance().GetText(m_config->desc_Info);
    const auto parts = SplitText(text, '+');
    // "Sword+Sharp" gives the name "Sword" and the description "Sharp"; with no '+' or two of
    // them, both members keep their earlier values.
    if (text.empty() || parts.size() != 2) {
        eng::logInfo("{}  配置的文本有误->{}", m_config->name(), m_config->desc_Info);
        return false;
    }
    itemName = parts[0];
    itemDesc = parts[1];
    return true;
}

void StorehouseItemBase::LoadResources(std::shared_ptr<StorehouseItemConfig> config) {
    m_config = std::move(config);
    if (!m_config) return;
    // The result is ignored: a malformed text still leaves the item with its model and icon.
    LoadTexts();
    ResourcesManager& resources = ResourcesManager::instance();
    itemModel = resources.LoadCommonItemTemplateSynchronous(m_config->itemModelPath);
    itemImage = resources.LoadSpriteSynchronous(m_config->itemImagePath, ".jpg");
}
