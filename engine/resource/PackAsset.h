#pragma once
#include "engine/resource/PackFormat.h"

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

class Pack;

// One asset loaded from a pack. It outlives its pack; closing the pack with its assets
// releases the content (holders of what bytes() or json() gave keep their copy).
class PackAsset {
public:
    PackAsset(std::string name, AssetKind kind, std::string packName, std::weak_ptr<Pack> pack);

    const std::string& name() const { return m_name; }
    AssetKind kind() const { return m_kind; }
    // The file it came from (messages).
    const std::string& packName() const { return m_packName; }
    // The pack it came from while that is alive (open or closed).
    std::shared_ptr<Pack> pack() const { return m_pack.lock(); }

    // Raw bytes of a texture or text; none once released.
    std::shared_ptr<const std::string> bytes() const { return m_bytes; }
    // The parsed JSON of a template or manifest; none once released.
    std::shared_ptr<const nlohmann::json> json() const { return m_json; }
    bool released() const { return !m_bytes && !m_json; }
    void release();

    // Width and height from a PNG or JPEG header; none for anything else.
    std::optional<glm::ivec2> imageSize() const;

private:
    friend class Pack;
    std::string m_name;
    AssetKind m_kind;
    std::string m_packName;
    std::weak_ptr<Pack> m_pack;
    std::shared_ptr<const std::string> m_bytes;
    std::shared_ptr<const nlohmann::json> m_json;
};

} // namespace eng
