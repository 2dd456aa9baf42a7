/*
 * Opens asset packs held whole in memory and hands out their assets, which are loaded on first
 * request and then shared. Both open and fromBytes end in parse, which checks header, index and
 * data hash before the caller gets a Pack, then adds it to a list of weak pointers that
 * unloadUnused walks. loadAsset finds the entry, copies or parses its slice of the bytes and keeps
 * the result in m_loaded until close or unloadUnused drops it. The background variants queue the
 * same calls through later.
 */
#include "engine/resource/Pack.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Time.h"
#include "engine/task/Task.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace eng {
namespace fs = std::filesystem;
namespace {
// Starts at the highest byte, so the first byte ends up least significant: 01 02 00 00 gives
// 0x0201, or 513. The caller makes sure that at + bytes lies within b.
uint64_t readLe(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Open packs, for unloadUnused.
std::vector<std::weak_ptr<Pack>>& openPacks() {
    static std::vector<std::weak_ptr<Pack>> v;
    return v;
}

// Background work runs on the main thread in a later frame, on a host the loop ticks.
TaskHost& workHost() {
    static TaskHost* host = [] {
        auto* h = new TaskHost();
        h->registerGlobal();
        return h;
    }();
    return *host;
}
// Awaiters are named locals: GCC 12 mishandles temporaries that live across a suspension.
Task runLater(std::function<void()> work) {
    auto oneFrame = until([frame = Time::frameCount()] { return Time::frameCount() != frame; });
    co_await oneFrame;
    work();
}
void later(std::function<void()> work) { workHost().start(runLater(std::move(work))); }
} // namespace

std::shared_ptr<Pack> Pack::open(const fs::path& file) {
    if (!fileExists(file)) return nullptr;
    auto bytes = readFile(file);
    if (!bytes) {
        logError("pack {} cannot be read", file.string());
        return nullptr;
    }
    return parse(std::move(*bytes), file.string());
}

std::shared_ptr<Pack> Pack::fromBytes(std::string bytes, std::string nameForLog) {
    return parse(std::move(bytes), std::move(nameForLog));
}

std::shared_ptr<BackgroundRequest<Pack>> Pack::openInBackground(const fs::path& file) {
    auto req = std::make_shared<BackgroundRequest<Pack>>();
    // The lambda shares ownership of req, so the request lives until finish even if the caller
    // drops it. A pack that cannot be opened finishes it with null.
    later([req, file] { req->finish(open(file)); });
    return req;
}

std::shared_ptr<Pack> Pack::parse(std::string bytes, std::string name) {
    auto refuse = [&](std::string_view why) -> std::shared_ptr<Pack> {
        logError("pack {} is damaged and was refused: {}", name, why);
        return nullptr;
    };
    if (bytes.size() < PackFormat::headerSize) return refuse("shorter than its header");
    if (std::memcmp(bytes.data(), PackFormat::magic, 4) != 0) return refuse("not a pack file");
    if (readLe(bytes, 4, 4) != PackFormat::version) return refuse("unknown version");
    uint64_t indexSize = readLe(bytes, 8, 8);
    // The header check above keeps the subtraction from wrapping, and comparing this way avoids
    // adding to a number from the file, which could overflow.
    if (indexSize > PackFormat::maxIndexSize || indexSize > bytes.size() - PackFormat::headerSize)
        return refuse("index runs past the end of the file");
    size_t dataStart = PackFormat::headerSize + static_cast<size_t>(indexSize);
    uint64_t dataSize = bytes.size() - dataStart;

    std::string why;
    auto index = parseJsonText(std::string_view(bytes).substr(PackFormat::headerSize, static_cast<size_t>(indexSize)), &why);
    if (index.is_discarded()) return refuse("index is " + why);
    if (!index.is_object()) return refuse("index is not a JSON object");
    auto hash = index.find("hash");
    if (hash == index.end() || !hash->is_string()) return refuse("index has no data hash");
    // The hash covers the bytes after the index; the index entries are checked one by one below.
    if (*hash != PackFormat::hashText(PackFormat::hash(std::string_view(bytes).substr(dataStart))))
        return refuse("data does not match its hash");
    auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array()) return refuse("index has no asset list");

    std::shared_ptr<Pack> pack(new Pack());
    for (const auto& a : *assets) {
        if (!a.is_object()) return refuse("an index entry is not an object");
        auto n = a.find("name"), k = a.find("kind"), o = a.find("offset"), s = a.find("size");
        if (n == a.end() || !n->is_string() || !PackFormat::safeAssetName(n->get_ref<const std::string&>()))
            return refuse("an asset has a bad name");
        const auto& assetName = n->get_ref<const std::string&>();
        std::optional<AssetKind> kind;
        if (k != a.end() && k->is_string()) kind = PackFormat::kindFromName(k->get_ref<const std::string&>());
        if (!kind) return refuse(fmt::format("asset {} has an unknown kind", assetName));
        if (o == a.end() || s == a.end() || !o->is_number_unsigned() || !s->is_number_unsigned())
            return refuse(fmt::format("asset {} has no offset or size", assetName));
        uint64_t offset = o->get<uint64_t>(), size = s->get<uint64_t>();
        // Offsets count from the start of the data. With dataSize 100 and offset 90, size 10
        // passes and size 11 is refused; subtracting keeps a huge size from wrapping round.
        if (offset > dataSize || size > dataSize - offset)
            return refuse(fmt::format("asset {} lies past the end of the file", assetName));
        // Keys are lower case, so "Goblin" and "goblin" count as the same asset and the second one
        // refuses the pack.
        auto key = PackFormat::lower(assetName);
        if (pack->m_byName.count(key)) return refuse(fmt::format("asset {} is listed twice", assetName));
        pack->m_byName[key] = pack->m_entries.size();
        pack->m_entries.push_back({assetName, *kind, offset, size});
    }
    // The moves wait until here because refuse still reads name and the checks above read bytes.
    pack->m_name = std::move(name);
    pack->m_bytes = std::move(bytes);
    pack->m_dataStart = dataStart;
    pack->m_open = true;
    auto& open = openPacks();
    open.erase(std::remove_if(open.begin(), open.end(), [](auto& w) { return w.expired(); }), open.end());
    open.push_back(pack);
    return pack;
}

const Pack::Entry* Pack::find(std::string_view assetName) const {
    auto it = m_byName.find(PackFormat::lower(assetName));
    // Points into m_entries, which parse fills once and close clears, so the pointer must not be
    // kept past close.
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

std::shared_ptr<PackAsset> Pack::loadAsset(std::string_view assetName, AssetKind kind) {
    if (!m_open) return nullptr;
    const Entry* e = find(assetName);
    if (!e || e->kind != kind) return nullptr;
    auto key = PackFormat::lower(e->name);
    if (auto it = m_loaded.find(key); it != m_loaded.end()) return it->second;
    // The asset gets only a weak pointer back: m_loaded holds the asset strongly, and a strong
    // pointer here would keep pack and asset alive in a circle.
    auto asset = std::make_shared<PackAsset>(e->name, e->kind, m_name, weak_from_this());
    std::string_view content = std::string_view(m_bytes).substr(m_dataStart + e->offset, e->size);
    if (kind == AssetKind::Template || kind == AssetKind::Manifest) {
        auto j = parseJsonText(content);
        // A failed asset is not put in m_loaded, so the next request parses it and logs the error
        // again.
        if (j.is_discarded() || !j.is_object()) {
            logError("pack {}: asset {} is not a JSON object", m_name, e->name);
            return nullptr;
        }
        asset->m_json = std::make_shared<const nlohmann::json>(std::move(j));
    } else {
        asset->m_bytes = std::make_shared<const std::string>(content);
    }
    m_loaded[key] = asset;
    return asset;
}

std::shared_ptr<BackgroundRequest<PackAsset>> Pack::loadAssetInBackground(std::string_view assetName, AssetKind kind) {
    auto req = std::make_shared<BackgroundRequest<PackAsset>>();
    // The name is copied because the caller's view may be gone by the later frame. The weak
    // pointer lets the pack die meanwhile, and the request then finishes with null.
    later([req, self = weak_from_this(), name = std::string(assetName), kind] {
        auto pack = self.lock();
        req->finish(pack ? pack->loadAsset(name, kind) : nullptr);
    });
    return req;
}

void Pack::close(bool unloadAssets) {
    if (unloadAssets)
        for (auto& [key, asset] : m_loaded) asset->release();
    m_loaded.clear();
    // Swapping with an empty string gives the memory back; clear() could keep the capacity.
    std::string().swap(m_bytes);
    m_entries.clear();
    m_byName.clear();
    m_open = false;
}

size_t Pack::unloadUnused() {
    size_t n = 0;
    auto& open = openPacks();
    open.erase(std::remove_if(open.begin(), open.end(), [](auto& w) { return w.expired(); }), open.end());
    for (auto& w : open) {
        auto pack = w.lock();
        for (auto it = pack->m_loaded.begin(); it != pack->m_loaded.end();) {
            // A count of 1 means only m_loaded holds the asset. Someone who kept just its bytes()
            // or json() does not count, but their pointer keeps that content alive; the next
            // loadAsset builds a new asset.
            if (it->second.use_count() == 1) {
                it = pack->m_loaded.erase(it);
                ++n;
            } else {
                ++it;
            }
        }
    }
    return n;
}

} // namespace eng
