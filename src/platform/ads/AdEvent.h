#pragma once
// A list of handlers the ad objects raise, the way the SDK's events are subscribed to.

#include <functional>
#include <utility>
#include <vector>

namespace sg {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool empty() const { return handlers_.empty(); }

    // By index: a handler may subscribe more handlers to the same event.
    void Raise(Args... args) const {
        for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i](args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace sg
