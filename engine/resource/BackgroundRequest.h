#pragma once
#include "engine/task/Task.h"

#include <memory>

namespace eng {

// A load that completes in a later frame. Inside a task: auto w = request->wait(); co_await w;
template <typename T>
class BackgroundRequest : public std::enable_shared_from_this<BackgroundRequest<T>> {
public:
    bool done() const { return m_done; }
    // None until done, and none when the load failed.
    const std::shared_ptr<T>& result() const { return m_result; }
    UntilAwaiter wait() {
        auto self = this->shared_from_this();
        return until([self] { return self->m_done; });
    }
    void finish(std::shared_ptr<T> result) {
        m_result = std::move(result);
        m_done = true;
    }

private:
    std::shared_ptr<T> m_result;
    bool m_done = false;
};

} // namespace eng
