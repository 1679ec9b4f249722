#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners called in the order they were added. Invoke works on a copy of the list, so a
// listener may add or remove listeners (itself included) while it runs; removed ones still present in
// the copy are skipped.
template <class... Args>
class Event {
  public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener) {
        int id = nextId++;
        listeners.push_back({id, std::move(listener)});
        return id;
    }

    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }

    void RemoveAllListeners() { listeners.clear(); }

    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) {
            if (IsListening(entry.id)) {
                entry.call(args...);
            }
        }
    }

  private:
    struct Entry {
        int id;
        std::function<void(Args...)> call;
    };

    bool IsListening(int id) const {
        for (const Entry& entry : listeners) {
            if (entry.id == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace Engine
