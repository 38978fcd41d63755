#ifndef PLUGIN_GUI_DELEGATE_H
#define PLUGIN_GUI_DELEGATE_H

#include <atomic>
#include <map>
#include <string>

#include "plugin/gui/PluginCallback.h"
#include "plugin/simulation/Delegate.h"

namespace plugin {
namespace gui {

/// The common part of the unit and device delegates of a widget: holds the run-time callback (the
/// model object in the editor, the running session during a run) and the editor's GUI callback,
/// and records the history depths the widget asked for, so that a new run-time callback gets them
/// all again. Either callback may be null (a probe's scratch delegate). GUI thread only; no locks.
class Delegate : public simulation::Delegate {
public:
  typedef std::map<std::string, unsigned int> DepthMap;

  Delegate(simulation::PluginCallback* simCallback, PluginCallback* guiCallback);

  /// Hands the collected histories to the attached widgets and empties the bundle.
  virtual void flush() = 0;
  virtual ~Delegate();
  // Record the depth under the name (replacing an earlier one) and ask the run-time callback for
  // it. A null name is ignored.
  virtual void registerInput(const char* name, unsigned int depth);
  virtual void registerOutput(const char* name, unsigned int depth);
  virtual void registerStateVariable(const char* name, unsigned int depth);
  virtual void registerConfigVariable(const char* name, unsigned int depth);
  // Withdraw the recorded depth of a name of that set; a name not recorded there changes nothing.
  virtual void deregisterInput(const char* name);
  virtual void deregisterOutput(const char* name);
  virtual void deregisterStateVariable(const char* name);
  virtual void deregisterConfigVariable(const char* name);

  /// Switches the run-time callback: every stored copy names the new one (null included), and a
  /// non-null one gets every recorded depth again, set by set, each set in name order. The
  /// previous callback keeps its registrations: it is the model object or a session going away.
  void setSimCallback(simulation::PluginCallback* callback);

  /// Read on the GUI thread while a run switches it on the execution thread.
  simulation::PluginCallback* simPluginCallback() const { return _simCallback.load(std::memory_order_acquire); }
  PluginCallback* guiPluginCallback() const { return _guiCallback; }

  const DepthMap& inputDepths() const { return _inputs; }
  const DepthMap& outputDepths() const { return _outputs; }
  const DepthMap& stateVariableDepths() const { return _stateVariables; }
  const DepthMap& configVariableDepths() const { return _configVariables; }

protected:
  /// A derived delegate that holds the run-time delegate a second time names that copy here, so
  /// that every switch reaches it too.
  void setRuntimeTwin(simulation::Delegate* twin);
  void setGuiPluginCallback(PluginCallback* callback) { _guiCallback = callback; }

private:
  typedef void (simulation::PluginCallback::*SizeOperation)(const char*, unsigned int);
  void record(DepthMap& depths, SizeOperation registerSize, const char* name, unsigned int depth);
  void withdraw(DepthMap& depths, SizeOperation deregisterSize, const char* name);

  std::atomic<simulation::PluginCallback*> _simCallback;
  PluginCallback* _guiCallback;
  DepthMap _inputs;
  DepthMap _outputs;
  DepthMap _stateVariables;
  DepthMap _configVariables;
  simulation::Delegate* _runtimeTwin = nullptr;
};

} // namespace gui
} // namespace plugin

#endif
