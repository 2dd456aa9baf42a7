#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// What a pack asset holds.
enum class AssetKind { Template, Texture, Text, Manifest };

// The ".u" container: a 16-byte header ("KPAK", version, index length as little-endian
// u32 and u64), a JSON index, then the asset bytes. The index:
//   {"hash": "<XXH3 64 of the data, 16 hex digits>",
//    "assets": [{"name": "Slime.tpl", "kind": "template", "offset": 0, "size": 120}, ...]}
// Offsets count from the end of the index.
class PackFormat {
public:
    static constexpr char magic[4] = {'K', 'P', 'A', 'K'};
    static constexpr uint32_t version = 1;
    static constexpr size_t headerSize = 16;
    static constexpr uint64_t maxIndexSize = 8u << 20;
    static constexpr size_t maxNameLength = 200;
    // The manifest pack's file name and the name of its one asset.
    static constexpr const char* manifestName = "PackManifest";

    static uint64_t hash(std::string_view bytes);
    static std::string hashText(uint64_t h);

    static const char* kindName(AssetKind kind);
    static std::optional<AssetKind> kindFromName(std::string_view name);
    // By file extension: .tpl template; .png .jpg .jpeg texture; .txt .json .csv text.
    static std::optional<AssetKind> kindFromFileName(std::string_view fileName);

    // An asset name: one file name, no folders, no control characters.
    static bool safeAssetName(std::string_view name);
    // A pack path relative to a packs folder: '/'-separated, no empty, "." or ".." parts.
    static bool safePackPath(std::string_view path);
    static std::string lower(std::string_view s);
};

} // namespace eng
