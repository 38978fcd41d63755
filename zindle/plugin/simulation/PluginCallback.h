#ifndef PLUGIN_SIMULATION_PLUGINCALLBACK_H
#define PLUGIN_SIMULATION_PLUGINCALLBACK_H

#include "plugin/simulation/DataCallback.h"

namespace plugin {
namespace simulation {

/// The host's callback for any run-time plug-in object.
class PluginCallback : public DataCallback {
public:
  ~PluginCallback() override;

  /// Ask the host to keep at least `size` recent values of a variable for the dialogs' histories;
  /// the host keeps the largest size still requested per variable, 1 when none is left.
  virtual void registerInputBufferSize(const char* name, unsigned int size) = 0;
  virtual void registerOutputBufferSize(const char* name, unsigned int size) = 0;
  virtual void registerStateVariableBufferSize(const char* name, unsigned int size) = 0;
  virtual void registerConfigVariableBufferSize(const char* name, unsigned int size) = 0;
  /// Withdraw one request of that size.
  virtual void deregisterInputBufferSize(const char* name, unsigned int size) = 0;
  virtual void deregisterOutputBufferSize(const char* name, unsigned int size) = 0;
  virtual void deregisterStateVariableBufferSize(const char* name, unsigned int size) = 0;
  virtual void deregisterConfigVariableBufferSize(const char* name, unsigned int size) = 0;
  /// The folder of the type's description; owned by the host, valid until the next call.
  virtual const char* basePath() const = 0;
};

} // namespace simulation
} // namespace plugin

#endif
