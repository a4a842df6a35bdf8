#pragma once
#include <functional>
#include <vector>

// A list of handlers invoked in the order they were added. Invoke works on a
// copy, so a handler may add or remove handlers (or destroy the owner).
template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void AddListener(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void RemoveAllListeners() { handlers_.clear(); }
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};
