#pragma once
#include <memory>

namespace testing_support {
// The object as its own kind, or none (the object destroyed) when it is another kind.
template <typename T, typename B>
std::unique_ptr<T> madeAs(std::unique_ptr<B> made) {
    T* typed = dynamic_cast<T*>(made.get());
    if (!typed) return nullptr;
    made.release();
    return std::unique_ptr<T>(typed);
}
} // namespace testing_support
