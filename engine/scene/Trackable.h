#pragma once

#include <memory>

namespace Engine {

// Base of everything a Handle may point at. It holds a liveness token shared with its handles; the
// token turns false when the object is destroyed, so handles read as null instead of dangling.
class Trackable {
  public:
    Trackable() : alive(std::make_shared<bool>(true)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive = false; }

    const std::shared_ptr<const bool>& LivenessToken() const { return aliveView; }

  private:
    std::shared_ptr<bool> alive;
    std::shared_ptr<const bool> aliveView = alive;
};

}  // namespace Engine
