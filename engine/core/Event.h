#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners called in the order they were added. Invoke works on a copy of the list, so a
// listener may add or remove listeners (itself included) while it runs; removed ones still present in
// the copy are skipped. The copy shares the listeners and, outside a nested Invoke, reuses one list, so
// firing an event allocates nothing.
template <class... Args>
class Event {
  public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener) {
        int id = nextId++;
        listeners.push_back({id, std::make_shared<const std::function<void(Args...)>>(std::move(listener))});
        // The copy Invoke works on gets its room now: an event first fired mid-game (a grant) then
        // allocates nothing. Not while it is in use by a running Invoke.
        if (!invoking) {
            kept.reserve(listeners.size());
        }
        return id;
    }

    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }

    void RemoveAllListeners() { listeners.clear(); }

    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> nested;
        std::vector<Entry>& snapshot = invoking ? nested : kept;
        snapshot.assign(listeners.begin(), listeners.end());
        // Ends the outermost call even when a listener throws.
        struct Outermost {
            Event* event;
            ~Outermost() {
                if (event != nullptr) {
                    event->invoking = false;
                    event->kept.clear();
                }
            }
        } outermost{invoking ? nullptr : this};
        invoking = true;
        for (const Entry& entry : snapshot) {
            if (IsListening(entry.id)) {
                (*entry.call)(args...);
            }
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<const std::function<void(Args...)>> call;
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
    // The copy the outermost Invoke works on.
    std::vector<Entry> kept;
    bool invoking = false;
    int nextId = 1;
};

}  // namespace Engine
