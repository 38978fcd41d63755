#ifndef CANVO_PROJECT_GLOBALVARIABLE_H
#define CANVO_PROJECT_GLOBALVARIABLE_H

#include <QMetaType>
#include <QString>

#include <boost/shared_ptr.hpp>

#include "canvo/project/Variable.h"
#include "tyk/core/variant/Variant.h"
#include "tessil/SharedForThisEnabled.h"

namespace morlin {
namespace model {
class GlobalVariable;
}
} // namespace morlin

namespace canvo {
namespace project {

class GlobalVariable;
typedef boost::shared_ptr<GlobalVariable> GlobalVariablePtr;

/// The editor's wrapper of one global variable of the project. Names and values change only
/// through undo commands; the project itself reacts to the variable's notifications.
class GlobalVariable : public Variable, public util::SharedForThisEnabled<GlobalVariable> {
public:
  static GlobalVariablePtr create(Project* project,
                                  const boost::shared_ptr<morlin::model::GlobalVariable>& variable);
  ~GlobalVariable() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  /// True exactly in the edit mode.
  bool writeToModel() override;
  /// In the edit mode: pushes a SetGlobalVariableValue command; otherwise nothing.
  void write(const tyk::core::variant::Variant& value) override;
  Project* project() const override { return _project; }

  QString name() const;
  boost::shared_ptr<morlin::model::GlobalVariable> variable() const;
  /// The current value (the running program's while one runs) as text of the variable's type:
  /// "x y" and the orientation in degrees for a pose, the numbers for a float vector; null when
  /// the value does not convert to the type.
  QString valueString() const;
  /// The display text of a value as the given type, as valueString gives it; null when the value
  /// does not convert to the type.
  static QString valueText(const QString& type, const tyk::core::variant::Variant& value);
  /// Stores the value (edit mode, without raising a program's tab); no stored value changes while
  /// a program runs.
  void setValue(const tyk::core::variant::Variant& value);
  /// Pushes a RenameGlobalVariable command.
  void setName(const QString& name);

  /// The variable's value at the end of the last run that the editor started (its stored value
  /// while that run never changed it); empty before the first run. A start takes the stored value
  /// as the new run's starting point; every value the run hands out replaces it.
  tyk::core::variant::Variant lastRunValue() const { return _lastRun; }
  /// lastRunValue as valueText gives it; null before the first run.
  QString lastRunValueString() const;
  /// Called by the project when a run starts.
  void beginRun();

private:
  GlobalVariable(Project* project, morlin::model::GlobalVariable* variable);

  morlin::model::GlobalVariable* _global;
  Project* _project;
  tyk::core::variant::Variant _lastRun;
};

} // namespace project
} // namespace canvo

Q_DECLARE_METATYPE(canvo::project::GlobalVariablePtr)

#endif
