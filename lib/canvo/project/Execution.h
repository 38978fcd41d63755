#ifndef CANVO_PROJECT_EXECUTION_H
#define CANVO_PROJECT_EXECUTION_H

#include <memory>
#include <string>
#include <vector>

#include <QMetaType>
#include <QObject>
#include <QString>

class QTimer;

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "morlin/sim/ExecutionState.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace model {
class Program;
class ProgramRef;
class Project;
class Variable;
typedef boost::shared_ptr<Program> ProgramPtr;
typedef boost::shared_ptr<ProgramRef> ProgramRefPtr;
} // namespace model
namespace sim {
class ExecutionThread;
namespace session {
class ExecutionSession;
}
} // namespace sim
} // namespace morlin

namespace canvo {
namespace project {

class Project;

/// The editor's handle on one run of a program of its project: owns the model's execution thread
/// while the program runs, keeps the run-time session the thread attaches, answers live reads and
/// writes for the rest of the editor and turns the run's notifications into Qt signals.
///
/// Every access to the thread, the session and the pending report happens under the project's
/// execution mutex; no lock is held while the GUI thread meets the execution thread at a barrier.
class Execution : public QObject, public morlin::observer::Observer {
  Q_OBJECT
public:
  typedef boost::shared_ptr<morlin::model::Variable> VariablePtr;
  typedef boost::shared_ptr<morlin::sim::session::ExecutionSession> ExecutionSessionPtr;

  explicit Execution(Project* project);
  ~Execution() override;

  /// The running program's value of the variable; empty while no session serves it.
  virtual tyk::core::variant::Variant read(const VariablePtr& variable,
                                           const morlin::device::model::DeviceInstance* device) const;
  /// Hands the value to the running program; ignored while no session serves the variable.
  virtual void write(const VariablePtr& variable, const tyk::core::variant::Variant& value,
                     const morlin::device::model::DeviceInstance* device);
  virtual tyk::core::variant::Variant getProperty(const VariablePtr& variable, const std::string& name,
                                                  const morlin::device::model::DeviceInstance* device) const;
  virtual bool setProperty(const VariablePtr& variable, const std::string& name,
                           const tyk::core::variant::Variant& value,
                           const morlin::device::model::DeviceInstance* device);
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  /// Runs the main chart (true) or the project's active program (false). False when there is
  /// nothing to run or the run could not be started.
  virtual bool start(bool startAll);
  virtual void suspend();
  virtual void terminate();
  void resume();

  morlin::sim::ExecutionState::State_t getState() const;
  bool isActive() const;
  /// True while the thread of a terminated run has not come back from a block's step: the run is
  /// over for the editor, but the project cannot run again until that thread has ended.
  bool isStopping() const { return !_stopping.empty(); }
  Project* getProject() const { return _project; }
  morlin::sim::ExecutionThread* getThread() const { return _thread.get(); }
  ExecutionSessionPtr getExecSession() const { return _execSession; }

signals:
  void stateChanged(morlin::sim::ExecutionState::State_t state);
  void stateChangedPrivate(morlin::sim::ExecutionState::State_t state);
  void enterProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef);
  void leaveProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef);
  void enterProgram(boost::shared_ptr<morlin::model::Program> program);
  void leaveProgram(boost::shared_ptr<morlin::model::Program> program);

private slots:
  void on_stateChangedPrivate(morlin::sim::ExecutionState::State_t state);

protected:
  /// A new thread for the program, owned by the caller.
  virtual morlin::sim::ExecutionThread* createThread(const boost::shared_ptr<morlin::model::Project>& project,
                                                     const morlin::model::ProgramPtr& program) = 0;
  virtual bool start(const morlin::model::ProgramPtr& program);
  /// What becomes of the session still attached when a run is terminated: by default it polls its
  /// histories one last time.
  virtual void releaseSession(const ExecutionSessionPtr& session);

private:
  struct StoppingRun;

  void setThread(std::unique_ptr<morlin::sim::ExecutionThread> thread);
  void observeThread(bool observe);
  /// Meets the terminated run's thread at its end barrier and joins it. A thread that does not
  /// arrive promptly (a block that does not return from its step) is waited for in the
  /// background, so that the window stays responsive; after a while an Error names the program.
  void endThread(std::unique_ptr<morlin::sim::ExecutionThread> thread);
  void checkStopping();

  Project* _project;
  std::unique_ptr<morlin::sim::ExecutionThread> _thread;
  ExecutionSessionPtr _execSession;
  bool _terminating = false;
  bool _runningPending = false;
  QString _programName; // of the run, for messages
  std::vector<std::unique_ptr<StoppingRun>> _stopping;
  QTimer* _stoppingTimer;
};

} // namespace project
} // namespace canvo

Q_DECLARE_METATYPE(morlin::sim::ExecutionState::State_t)
Q_DECLARE_METATYPE(boost::shared_ptr<morlin::model::Program>)
Q_DECLARE_METATYPE(boost::shared_ptr<morlin::model::ProgramRef>)

#endif
