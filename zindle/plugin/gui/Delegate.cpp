/*
 * Keeps the depths that widgets asked for in four maps, apart from the callback that serves them,
 * so the requests outlive a change of callback. The register and deregister methods only choose a
 * map and a member function; record and withdraw update the map and then tell the current
 * callback, if there is one. setSimCallback replays the maps and carries the new pointer to the
 * other stored copies.
 */
#include "plugin/gui/Delegate.h"

namespace plugin {
namespace gui {

// Inside this namespace a plain PluginCallback would name the GUI one.
typedef simulation::PluginCallback SimCallback;

Delegate::Delegate(simulation::PluginCallback* simCallback, gui::PluginCallback* guiCallback)
    : simulation::Delegate(simCallback), _simCallback(simCallback), _guiCallback(guiCallback) {}

Delegate::~Delegate() = default;

// The null test comes first because a std::string key cannot be built from a null pointer. The
// depth is stored even without a callback, for setSimCallback to replay.
void Delegate::record(DepthMap& depths, SizeOperation registerSize, const char* name, unsigned int depth) {
  if (!name) {
    return;
  }
  depths[name] = depth;
  if (simulation::PluginCallback* const callback = simPluginCallback()) {
    (callback->*registerSize)(name, depth);
  }
}

void Delegate::withdraw(DepthMap& depths, SizeOperation deregisterSize, const char* name) {
  if (!name) {
    return;
  }
  const auto it = depths.find(name);
  if (it == depths.end()) {
    return;
  }
  // Copied out because the erase invalidates the iterator.
  const unsigned int depth = it->second;
  depths.erase(it);
  if (simulation::PluginCallback* const callback = simPluginCallback()) {
    (callback->*deregisterSize)(name, depth);
  }
}

void Delegate::registerInput(const char* name, unsigned int depth) {
  record(_inputs, &SimCallback::registerInputBufferSize, name, depth);
}

void Delegate::registerOutput(const char* name, unsigned int depth) {
  record(_outputs, &SimCallback::registerOutputBufferSize, name, depth);
}

void Delegate::registerStateVariable(const char* name, unsigned int depth) {
  record(_stateVariables, &SimCallback::registerStateVariableBufferSize, name, depth);
}

void Delegate::registerConfigVariable(const char* name, unsigned int depth) {
  record(_configVariables, &SimCallback::registerConfigVariableBufferSize, name, depth);
}

void Delegate::deregisterInput(const char* name) {
  withdraw(_inputs, &SimCallback::deregisterInputBufferSize, name);
}

void Delegate::deregisterOutput(const char* name) {
  withdraw(_outputs, &SimCallback::deregisterOutputBufferSize, name);
}

void Delegate::deregisterStateVariable(const char* name) {
  withdraw(_stateVariables, &SimCallback::deregisterStateVariableBufferSize, name);
}

void Delegate::deregisterConfigVariable(const char* name) {
  withdraw(_configVariables, &SimCallback::deregisterConfigVariableBufferSize, name);
}

void Delegate::setSimCallback(simulation::PluginCallback* callback) {
  _simCallback.store(callback, std::memory_order_release);
  if (callback) {
    // Pairs each map with its own register function. With inputs a=1, b=2 and output c=3, the new
    // callback is asked for a, b, then c.
    const std::pair<const DepthMap*, SizeOperation> sets[] = {
        {&_inputs, &SimCallback::registerInputBufferSize},
        {&_outputs, &SimCallback::registerOutputBufferSize},
        {&_stateVariables, &SimCallback::registerStateVariableBufferSize},
        {&_configVariables, &SimCallback::registerConfigVariableBufferSize}};
    for (const auto& set : sets) {
      for (const auto& entry : *set.first) {
        (callback->*set.second)(entry.first.c_str(), entry.second);
      }
    }
  }
  // Qualified to reach the base class's own copy; an unqualified call would recurse.
  simulation::Delegate::setSimCallback(callback);
  if (_runtimeTwin) {
    _runtimeTwin->setSimCallback(callback);
  }
}

void Delegate::setRuntimeTwin(simulation::Delegate* twin) { _runtimeTwin = twin; }

} // namespace gui
} // namespace plugin
