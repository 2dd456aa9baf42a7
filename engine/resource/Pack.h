#pragma once
#include "engine/resource/BackgroundRequest.h"
#include "engine/resource/PackAsset.h"
#include "engine/resource/PackFormat.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// An opened asset pack (".u", see PackFormat). A pack file is untrusted: its header, index,
// names, kinds, offsets, sizes and data hash are checked when it opens, and a damaged pack
// is logged and refused. The file is read whole; nothing is read past its end.
class Pack : public std::enable_shared_from_this<Pack> {
public:
    struct Entry {
        std::string name;
        AssetKind kind;
        uint64_t offset;
        uint64_t size;
    };

    // None when the file is missing (silently) or damaged (logged).
    static std::shared_ptr<Pack> open(const std::filesystem::path& file);
    // The same checks on bytes already read; nameForLog names it in messages.
    static std::shared_ptr<Pack> fromBytes(std::string bytes, std::string nameForLog);
    // Opens in a later frame (engine tasks).
    static std::shared_ptr<BackgroundRequest<Pack>> openInBackground(const std::filesystem::path& file);

    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;

    const std::string& name() const { return m_name; }
    bool isOpen() const { return m_open; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Names compare without case.
    const Entry* find(std::string_view assetName) const;

    // The asset of that name and kind, loaded once and shared. None (logged) when the content
    // does not parse; none (silently) when absent, of another kind, or the pack is closed.
    std::shared_ptr<PackAsset> loadAsset(std::string_view assetName, AssetKind kind);
    // The same in a later frame.
    std::shared_ptr<BackgroundRequest<PackAsset>> loadAssetInBackground(std::string_view assetName, AssetKind kind);

    // Frees the file's bytes. With unloadAssets, the assets loaded from it are released
    // too; without, they stay with whoever holds them.
    void close(bool unloadAssets);

    // Forgets the loaded assets of open packs that nothing else holds. Answers how many.
    static size_t unloadUnused();

private:
    Pack() = default;
    static std::shared_ptr<Pack> parse(std::string bytes, std::string name);

    std::string m_name;
    std::string m_bytes;
    size_t m_dataStart = 0;
    bool m_open = false;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_byName; // lower-case name -> entry
    std::unordered_map<std::string, std::shared_ptr<PackAsset>> m_loaded;
};

} // namespace eng
