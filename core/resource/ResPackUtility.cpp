/*
 * Opens packs, keeps one entry per lower-case path in cacheResPackItemDic and counts its
 * references. Load opens on the spot; LoadAsync queues a request in requestDic and starts RunLoad
 * only for the first one, which then answers the whole list. Both prefer the writable folder's
 * copy and turn to the shipped pack when that copy does not open; LoadShippedAsset does the same
 * for a single asset. Dependencies come from the manifest, without which neither load opens
 * anything.
 */
#include "core/resource/ResPackUtility.h"

#include "core/audio/AudioManager.h"
#include "core/resource/ResPackDebug.h"
#include "engine/app/Services.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/PackFolders.h"

#include <algorithm>

namespace Utility {
namespace fs = std::filesystem;
namespace {
// Background pack loads run here, so that a load in flight still answers the requests that
// joined it when the task of the request that started it is dropped.
eng::TaskHost& loaderHost() {
    static eng::TaskHost* host = [] {
        auto* h = new eng::TaskHost();
        h->registerGlobal();
        return h;
    }();
    return *host;
}

// Exceptions stop here: RunLoad answers its waiting requests in a loop, and one throwing callback
// would otherwise leave the later ones unanswered.
void answer(const ResPackItemRequestItem::Callback& callback, const std::shared_ptr<ResPackItem>& entry) {
    try {
        callback(entry);
    } catch (const std::exception& e) {
        eng::logError("pack request callback failed: {}", e.what());
    } catch (...) {
        eng::logError("pack request callback failed");
    }
}

// Compares with the exact file the writable folder would hold for path; an empty file stands for a
// refused path and does not match.
bool inSandbox(const fs::path& file, const std::string& path) {
    return !file.empty() && file == ResPackUtility::sandboxPath() / path;
}

void logFallBack(const std::string& path) {
    eng::logError("the copy of {} in the writable folder was refused; the shipped pack is used", path);
}

// Opens the pack at path: the writable folder's copy, or the shipped pack when there is no copy
// or the copy does not open. file becomes the one opened.
std::shared_ptr<eng::Pack> openPack(const std::string& path, fs::path& file) {
    file = ResPackUtility::GetAssetPath(path);
    if (file.empty()) return nullptr;
    auto pack = eng::Pack::open(file);
    if (!pack && inSandbox(file, path)) {
        logFallBack(path);
        file = ResPackUtility::dataFolderPath() / path;
        pack = eng::Pack::open(file);
    }
    return pack;
}

// Drops the request's callback if its task ends before the answer.
struct ForgetIfDropped {
    std::shared_ptr<ResPackItemRequestItem> request;
    ~ForgetIfDropped() {
        // The request may still sit in requestDic. With its callback cleared, RunLoad marks it
        // answered and calls nothing on behalf of the ended task.
        if (!request->loadOver) request->callback = nullptr;
    }
};
} // namespace

fs::path ResPackUtility::dataFolderPath() { return eng::PackFolders::dataFolder(); }
fs::path ResPackUtility::sandboxPath() { return eng::PackFolders::writableFolder(); }

fs::path ResPackUtility::GetAssetPath(const std::string& path) {
    if (!eng::PackFormat::safePackPath(path)) {
        ResPackDebug::instance().LogError("bad pack path->" + path);
        return {};
    }
    fs::path sandbox = sandboxPath() / path;
    if (eng::fileExists(sandbox)) return sandbox;
    return dataFolderPath() / path;
}

// Only a successful read is kept, so after a failure the next call opens the pack again. A
// manifest in the writable folder is not looked at.
std::shared_ptr<eng::PackManifest> ResPackUtility::mainfest() {
    if (m_mainfest) return m_mainfest;
    auto pack = eng::Pack::open(dataFolderPath() / manifestPackFileName);
    if (pack) {
        m_mainfest = eng::PackManifest::fromPack(*pack);
        pack->close(false);
    }
    if (!m_mainfest) ResPackDebug::instance().LogError("Get Mainfest Error");
    return m_mainfest;
}

std::shared_ptr<ResPackItem> ResPackUtility::cache(const std::string& path, const std::string& fileName,
                                                   const fs::path& file, std::shared_ptr<eng::Pack> pack,
                                                   bool isHasDependence) {
    // Another load may have cached the pack while this one was opening it: one entry per pack.
    if (auto it = cacheResPackItemDic.find(path); it != cacheResPackItemDic.end()) {
        // The pack just opened is surplus and is closed, unless it is the very object the entry
        // already holds.
        if (pack && pack != it->second->resPack) pack->close(false);
        return it->second;
    }
    auto entry = std::make_shared<ResPackItem>();
    entry->pathName = file.string();
    entry->fileName = fileName;
    // Must come before pack is moved into the entry, because the test reads pack.
    entry->fromWritableFolder = pack && inSandbox(file, path);
    entry->resPack = std::move(pack);
    entry->isHasDependence = isHasDependence;
    // Stored even when pack is null: later loads of the path get this entry and do not try the
    // file again until the entry is removed.
    cacheResPackItemDic[path] = entry;
    return entry;
}

// Each call takes one reference on the pack and, when asked, one on each dependency. Loading a
// pack with two dependencies twice from an empty cache leaves all three at refCount 2.
std::shared_ptr<ResPackItem> ResPackUtility::Load(std::string path, std::string fileName, bool isHasDependence) {
    auto manifest = mainfest();
    if (!manifest) return nullptr;
    path = eng::PackFormat::lower(path);
    fileName = eng::PackFormat::lower(fileName);
    auto openCached = [](const std::string& p, const std::string& f, bool dep) {
        if (auto it = cacheResPackItemDic.find(p); it != cacheResPackItemDic.end()) return it->second;
        fs::path file;
        auto pack = openPack(p, file);
        return cache(p, f, file, std::move(pack), dep);
    };
    // Dependencies are opened with dep false, so their own dependencies are not looked up in turn;
    // the manifest's list for path is all that is loaded.
    if (isHasDependence)
        for (const auto& dep : manifest->dependencies(path)) ++openCached(dep, "", false)->refCount;
    auto entry = openCached(path, fileName, isHasDependence);
    ++entry->refCount;
    return entry;
}

eng::Task ResPackUtility::LoadAsync(std::string path, std::string fileName, Callback callback, bool isHasDependence) {
    if (!mainfest()) {
        // Answered with nothing, so that no caller waits for ever.
        if (callback) answer(callback, nullptr);
        co_return;
    }
    path = eng::PackFormat::lower(path);
    fileName = eng::PackFormat::lower(fileName);
    if (auto it = cacheResPackItemDic.find(path); it != cacheResPackItemDic.end()) {
        if (callback) answer(callback, it->second);
        co_return;
    }
    auto request = std::make_shared<ResPackItemRequestItem>(path, fileName, std::move(callback), isHasDependence);
    ForgetIfDropped forget{request};
    // The request is queued before RunLoad starts, so it is already in the list that will be
    // answered. A false result means it is the first for path and has to start the load.
    if (!OnEnqueueABRequest(path, request)) loaderHost().start(RunLoad(path, fileName, isHasDependence));
    // Awaiters are named locals: GCC 12 mishandles temporaries that live across a suspension.
    auto answered = eng::until([request] { return request->loadOver; });
    co_await answered;
}

// Loads the dependencies one after another, then the pack, then answers the queue. Other loads can
// run at each suspension, so the cache is searched anew for each dependency and cache() settles
// late duplicates.
eng::Task ResPackUtility::RunLoad(std::string path, std::string fileName, bool isHasDependence) {
    ResPackDebug::instance().Log("Load AB Async Begin---" + path + "->" + fileName);
    if (isHasDependence && m_mainfest) {
        std::vector<std::string> deps = m_mainfest->dependencies(path);
        for (const auto& dep : deps) {
            if (auto it = cacheResPackItemDic.find(dep); it != cacheResPackItemDic.end()) {
                ++it->second->refCount;
                continue;
            }
            fs::path file = GetAssetPath(dep);
            auto opening = eng::Pack::openInBackground(file);
            auto opened = opening->wait();
            co_await opened;
            auto pack = opening->result();
            // The writable copy did not open, so the shipped file is tried, also in the
            // background. file follows it, which keeps cache() from marking the entry as a
            // writable copy.
            if (!pack && inSandbox(file, dep)) {
                logFallBack(dep);
                file = dataFolderPath() / dep;
                auto shipped = eng::Pack::openInBackground(file);
                auto shippedOpened = shipped->wait();
                co_await shippedOpened;
                pack = shipped->result();
            }
            ++cache(dep, "", file, std::move(pack), false)->refCount;
        }
    }
    fs::path file = GetAssetPath(path);
    auto opening = eng::Pack::openInBackground(file);
    auto opened = opening->wait();
    co_await opened;
    auto pack = opening->result();
    if (!pack && inSandbox(file, path)) {
        logFallBack(path);
        file = dataFolderPath() / path;
        auto shipped = eng::Pack::openInBackground(file);
        auto shippedOpened = shipped->wait();
        co_await shippedOpened;
        pack = shipped->result();
    }
    auto entry = cache(path, fileName, file, std::move(pack), isHasDependence);
    ResPackDebug::instance().Log("Load AB Async Over---" + path + "->" + fileName);
    // The load as a whole takes one reference: three requests merged into it raise refCount by 1,
    // not 3.
    ++entry->refCount;
    // Taken out first: a callback may start a new request for the same pack.
    auto waiting = std::move(requestDic[path]);
    requestDic.erase(path);
    for (auto& r : waiting) {
        // Set before the callback runs: a callback that ends the waiting task would otherwise let
        // ForgetIfDropped clear the function while it is executing.
        r->loadOver = true;
        if (r->callback) answer(r->callback, entry);
    }
}

// A list under path marks a load in flight. The first request creates it and gets false; later
// ones join it and get true, and a request already queued is not added twice.
bool ResPackUtility::OnEnqueueABRequest(const std::string& path,
                                        const std::shared_ptr<ResPackItemRequestItem>& requestItem) {
    auto it = requestDic.find(path);
    if (it != requestDic.end()) {
        if (std::find(it->second.begin(), it->second.end(), requestItem) == it->second.end())
            it->second.push_back(requestItem);
        return true;
    }
    requestDic[path].push_back(requestItem);
    return false;
}

void ResPackUtility::Delete(std::string path) {
    path = eng::PackFormat::lower(path);
    auto it = cacheResPackItemDic.find(path);
    if (it == cacheResPackItemDic.end()) return;
    auto entry = it->second;
    // A dependency that was itself loaded with its dependencies drops those too.
    if (entry->isHasDependence && m_mainfest) {
        // Dependencies lose a reference on each such Delete, even when the pack itself survives,
        // because Load takes one on each call.
        std::vector<std::string> deps = m_mainfest->dependencies(path);
        for (const auto& dep : deps) Delete(dep);
    }
    // From refCount 2 this only counts down to 1; from 1 the pack and any shipped pack opened
    // beside it are closed and the entry goes.
    if (--entry->refCount <= 0) {
        ResPackDebug::instance().Log("kyv---ABDelete---" + entry->pathName);
        if (entry->resPack) entry->resPack->close(true);
        if (entry->shippedPack) entry->shippedPack->close(true);
        cacheResPackItemDic.erase(path);
    }
}

void ResPackUtility::ReleaseAllAB() {
    for (auto& [key, entry] : cacheResPackItemDic) {
        if (entry->shippedPack) entry->shippedPack->close(false);
        if (!entry->resPack) continue;
        try {
            entry->resPack->close(false);
        } catch (const std::exception& e) {
            ResPackDebug::instance().LogError("Failed to unload " + entry->resPack->name() + ": " + e.what());
        }
    }
    // The entries hold the packs, so they are dropped before the engine is asked to unload what is
    // unused.
    cacheResPackItemDic.clear();
    eng::Pack::unloadUnused();
    eng::Texture::unloadUnused();
    // So do the sounds no source plays (the music of the map left).
    if (eng::Audio::isOpen())
        if (AudioManager* audio = AudioManager::Instance()) audio->ReleaseUnusedClips();
}

std::shared_ptr<eng::PackAsset> ResPackUtility::LoadShippedAsset(const std::string& path, std::string_view assetName,
                                                                 eng::AssetKind kind, std::string_view why) {
    auto it = cacheResPackItemDic.find(eng::PackFormat::lower(path));
    if (it == cacheResPackItemDic.end() || !it->second->fromWritableFolder) return nullptr;
    ResPackItem& entry = *it->second;
    // Kept in the entry for later misses. A failed open leaves it null and is tried again at the
    // next miss.
    if (!entry.shippedPack) entry.shippedPack = eng::Pack::open(dataFolderPath() / it->first);
    auto asset = entry.shippedPack ? entry.shippedPack->loadAsset(assetName, kind) : nullptr;
    if (asset) eng::logError("the writable folder's {}: {} {}; the shipped one is used", it->first, assetName, why);
    else eng::logError("the writable folder's {}: {} {}, and the shipped pack has none", it->first, assetName, why);
    return asset;
}

std::shared_ptr<eng::PackAsset> ResPackUtility::ShippedTwin(const eng::PackAsset& asset, std::string_view why) {
    // The pack path of a writable folder's pack: its file below that folder.
    const fs::path rel = fs::path(asset.packName()).lexically_relative(sandboxPath());
    if (rel.empty() || *rel.begin() == "..") return nullptr;
    return LoadShippedAsset(rel.generic_string(), asset.name(), asset.kind(), why);
}

void ResPackUtility::Reset() {
    // Loads are stopped first so that none refills the maps. Callbacks are then cleared in the
    // requests themselves, because waiting tasks share them.
    loaderHost().stopAll();
    for (auto& [key, list] : requestDic)
        for (auto& r : list) r->callback = nullptr;
    requestDic.clear();
    cacheResPackItemDic.clear();
    m_mainfest.reset();
}

ENG_SERVICE_RESET(ResPackUtility, ResPackUtility::Reset)

} // namespace Utility
