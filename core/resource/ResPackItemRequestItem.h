#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Utility {

class ResPackItem;

// One background request waiting for a pack.
class ResPackItemRequestItem {
public:
    using Callback = std::function<void(std::shared_ptr<ResPackItem>)>;

    ResPackItemRequestItem(std::string path, std::string fileName, Callback callback, bool isHasDependence)
        : path(std::move(path)), fileName(std::move(fileName)), callback(std::move(callback)),
          isHasDependence(isHasDependence) {}

    std::string path;
    std::string fileName;
    Callback callback;
    bool isHasDependence;
    // Set once the request has been answered.
    bool loadOver = false;
};

} // namespace Utility
