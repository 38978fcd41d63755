#ifndef MORLIN_SDF_PLUGIN_UNITDELEGATEIMPL_H
#define MORLIN_SDF_PLUGIN_UNITDELEGATEIMPL_H

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/thread/recursive_mutex.hpp>

// The framework headers that name the plug-in contract as "plugin::" come before this folder's
// namespace morlin::sdf::plugin opens, which would otherwise hide the contract's namespace.
#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "morlin/sdf/plugin/DetachedUnitCallback.h"
#include "plugin/gui/UnitDelegate.h"

namespace morlin {
namespace sdf {
namespace plugin {

/// The bridge between one unit widget and its unit. While no program runs the widget talks to the
/// unit and sees each model change at once; while one runs it talks to the unit's session and
/// receives the histories of each poll as one update. A unit taken out of its diagram leaves the
/// widget on a detached callback (reads empty, writes dropped with a Warning) until it is put back.
/// Out of its diagram the delegate still hears the diagram's runs start and end, so that a unit put
/// back follows the run going on then (or the unit itself), never a run that has ended meanwhile.
///
/// Notifications arrive from the execution thread (start and end of a run), the polling thread and
/// the editor's thread; the recursive mutex keeps filling and flushing the bundle apart. The
/// delegate leaves every observable in its own destructor.
class UnitDelegateImpl : public ::plugin::gui::UnitDelegate, public observer::Observer {
public:
  explicit UnitDelegateImpl(const boost::shared_ptr<Actor>& unit);
  ~UnitDelegateImpl() override;

  /// The execution mode of the project that holds the unit's diagram.
  ::plugin::gui::ExecutionMode_t executionMode() const override;

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// Under the mutex.
  void flushLocked();

  boost::shared_ptr<Actor> unit() const { return _a; }
  /// The running program's root session; null while none runs.
  boost::shared_ptr<morlin::sim::session::ExecutionSession> projectSession() const;
  /// Whether the widget talks to the detached callback.
  bool isDetached() const;

private:
  typedef boost::shared_ptr<morlin::model::Variable> VariablePtr;

  void sessionAnnounced(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  void bindTo(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  void unitAdded();
  void unitRemoved();
  void observeDiagram();
  void leaveDiagram();
  void observeSession(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  void fileHistory(const morlin::model::Variable* variable, const tyk::core::variant::Variant& value);
  void fileModelValue(const morlin::model::Variable* variable);
  /// 0 input, 1 output, 2 state variable of the unit, -1 none.
  int kindOf(const morlin::model::Variable* variable) const;
  void detach();

  boost::shared_ptr<Actor> _a;
  mutable boost::recursive_mutex _mutex;
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _projectSession;
  /// The session whose HISTORY_POLLED is observed; null when none is.
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _polledSession;
  /// The diagram observed for EXECUTION_SESSION_CHANGED, also while the unit is out of it.
  boost::shared_ptr<Model> _diagram;
  /// False from the unit's removal from its diagram until it is put back.
  bool _inDiagram = true;
  std::vector<VariablePtr> _variables;
  DetachedUnitCallback _detached;
  /// Expires with the delegate: a flush queued for the widget checks it first.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace plugin
} // namespace sdf
} // namespace morlin

#endif
