/*
 * Sets the rules that pack names, kinds and hashes follow. Pack::parse checks an index against
 * them, and Pack::find builds its key with the same lower as parse, so a change there affects both
 * storing and finding. The functions keep no state between calls.
 */
#include "engine/resource/PackFormat.h"

#include <fmt/format.h>
#include <xxhash.h>

namespace eng {

uint64_t PackFormat::hash(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

// Zeros fill up to 16 digits, so 255 becomes 00000000000000ff; Pack::parse compares this text
// exactly with the one in the index.
std::string PackFormat::hashText(uint64_t h) { return fmt::format("{:016x}", h); }

const char* PackFormat::kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Template: return "template";
    case AssetKind::Texture: return "texture";
    case AssetKind::Text: return "text";
    case AssetKind::Manifest: return "manifest";
    }
    return "?";
}

std::optional<AssetKind> PackFormat::kindFromName(std::string_view name) {
    // A new kind must be added to this list too, or its name is not recognised.
    for (AssetKind k : {AssetKind::Template, AssetKind::Texture, AssetKind::Text, AssetKind::Manifest})
        if (name == kindName(k)) return k;
    return std::nullopt;
}

std::optional<AssetKind> PackFormat::kindFromFileName(std::string_view fileName) {
    // Only the last dot counts, so "a.b.PNG" is a texture.
    auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext = lower(fileName.substr(dot));
    if (ext == ".tpl") return AssetKind::Template;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetKind::Texture;
    if (ext == ".txt" || ext == ".json" || ext == ".csv") return AssetKind::Text;
    return std::nullopt;
}

bool PackFormat::safeAssetName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength || name == "." || name == "..") return false;
    // Bytes from 0x80 up pass, so names may hold UTF-8 text.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool PackFormat::safePackPath(std::string_view path) {
    if (path.empty() || path.size() > 4 * maxNameLength) return false;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty part fails here, so "a//b", "/a" and "a/" are refused, as is a ".." part.
        if (!safeAssetName(part)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string PackFormat::lower(std::string_view s) {
    std::string out(s);
    // Only A to Z change; other bytes stay as they are, whatever the locale.
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace eng
