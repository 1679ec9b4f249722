#pragma once

#include "engine/scene/LivenessTable.h"

namespace Engine {

// Base of everything a Handle may point at. It holds a slot of the liveness table; the slot's number
// changes when the object is destroyed, so handles read as null instead of dangling.
class Trackable {
  public:
    Trackable() : ticket(LivenessTable::Claim()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { LivenessTable::Release(ticket); }

    LivenessTable::Ticket LivenessTicket() const { return ticket; }

  private:
    LivenessTable::Ticket ticket;
};

}  // namespace Engine
