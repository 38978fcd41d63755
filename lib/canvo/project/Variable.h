#ifndef CANVO_PROJECT_VARIABLE_H
#define CANVO_PROJECT_VARIABLE_H

#include <string>

#include <QString>

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"

namespace morlin {
namespace model {
class Variable;
}
} // namespace morlin

namespace canvo {
namespace project {

class Project;

/// The editor's handle on one model variable: reads its value the same way in every mode and
/// changes its type. A wrapper never outlives the model variable it wraps.
class Variable : public morlin::observer::Observer {
public:
  explicit Variable(morlin::model::Variable* variable);
  ~Variable() override;

  /// How a wrapper listens to its variable.
  enum Registration {
    /// Value, history and property roles on the variable, type changes on its type.
    RoleRegistrations,
    /// One registration for every role of the variable and its children, type changes included
    /// as the variable passes them on; for wrappers made by the ten thousand (connectors), whose
    /// observers ignore the roles they do not handle.
    AllRolesRegistration
  };
  Variable(morlin::model::Variable* variable, Registration registration);

  /// True when a write is to change the stored (saved) value.
  virtual bool writeToModel() = 0;
  /// Whether a change of the property becomes an undo command: only for "debug".
  virtual bool allowPropertyUndo(const std::string& name);
  virtual void write(const tyk::core::variant::Variant& value) = 0;
  virtual Project* project() const = 0;

  /// The stored value while editing; while a program runs, the running program's value (empty
  /// while no run can deliver it).
  tyk::core::variant::Variant read() const;
  /// The XML id of the current type (the specialisation's for a template that has one).
  QString type() const;
  /// Selects the registered type of that XML id as the template's specialisation; nothing for a
  /// plain type, an unknown name or a type the template refuses.
  void setType(const QString& type);

  morlin::model::Variable* modelVariable() const { return _variable; }

private:
  morlin::model::Variable* _variable;
};

typedef boost::shared_ptr<Variable> VariablePtr;

} // namespace project
} // namespace canvo

#endif
