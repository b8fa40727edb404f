#pragma once
// A notice that handlers subscribe to and unsubscribe from; it is raised on the main thread.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rc {

// Names one subscription so that its owner can remove it.
struct NoticeId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

template <class... Args>
class Notice {
public:
  using Handler = std::function<void(Args...)>;

  NoticeId subscribe(Handler handler) {
    const NoticeId id{next_++};
    handlers_.push_back({id.value, std::move(handler)});
    return id;
  }
  void unsubscribe(NoticeId id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id.value; });
  }
  // Runs the handlers subscribed when it starts, in order; one removed by an earlier handler is skipped.
  void raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
      if (subscribed(id)) handler(args...);
  }
  size_t count() const { return handlers_.size(); }

private:
  bool subscribed(uint64_t id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& entry) { return entry.first == id; });
  }

  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t next_ = 1;
};

}  // namespace rc
