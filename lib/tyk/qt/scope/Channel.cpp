/*
 * Passes a trigger down from a channel to its followers by recursion, which ends only if the
 * follower links form no cycle.
 */
#include "tyk/qt/scope/Channel.h"

namespace tyk {
namespace qt {
namespace scope {

void Channel::setTriggered(bool on) {
  triggered = on;
  for (Channel* follower : followers) {
    follower->setTriggered(on);
  }
}

void Channel::onTrigger() {
  points.clear();
  for (Channel* follower : followers) {
    follower->onTrigger();
  }
}

} // namespace scope
} // namespace qt
} // namespace tyk
