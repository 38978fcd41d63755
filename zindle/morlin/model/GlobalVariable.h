#ifndef MORLIN_MODEL_GLOBALVARIABLE_H
#define MORLIN_MODEL_GLOBALVARIABLE_H

#include <atomic>
#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/TypeId.h"
#include "morlin/model/Variable.h"
#include "morlin/model/VariableType.h"

namespace morlin {
namespace model {

class Project;
class GlobalVariable;
typedef boost::shared_ptr<GlobalVariable> GlobalVariablePtr;

/// Builds the generic description of global variables: a template of its own over every type of
/// the catalogue, "int16" by default, with each type's catalogue default as initial value. The
/// description most recently built is kept process-wide until done().
class GlobalVariableTypeHelper {
public:
  /// The description of the most recently built global variable; null before the first and
  /// after done().
  static VariableTypePtr globalVariableType();
  /// Drops the kept description; called when the framework library stops.
  static void done();

protected:
  GlobalVariableTypeHelper() = default;
  ~GlobalVariableTypeHelper() = default;

  /// A new template and a new description of it with an empty name, kept as globalVariableType.
  /// Throws util::Exception when the catalogue holds no "int16".
  static VariableTypePtr buildDescription();
};

/// A named variable of the project, visible to all its programs. Its type is a template of its
/// own whose specialisations are all catalogue types; the current specialisation is the type the
/// user chose. Reader and writer units named like the variable connect programs to it.
class GlobalVariable : public GlobalVariableTypeHelper, public Variable {
public:
  /// The pattern of a global variable's name: a letter or an underscore, then letters, digits and
  /// underscores (ASCII only).
  static const std::string nameValidatorExpression;

  /// A variable of the catalogue type `type` holding that type's catalogue default. Throws
  /// InvalidTypeSpecializationException for a type that is not in the catalogue.
  static GlobalVariablePtr create(const TypePtr& type, VariableType::AccessMode accessMode,
                                  const std::string& name, Project* project);
  ~GlobalVariable() override;

  const std::string& getVarName() const { return _name; }
  /// Renames the variable while no chart step of the project runs and notifies
  /// GLOBAL_VARIABLE_RENAMED with the new name. The same name does nothing; an empty name or one
  /// another global variable of the project bears is refused with NameIsNotUniqueException.
  void setVarName(const std::string& name);
  /// False once a reader unit's "value" or a writer unit's "new_value" named like this variable is
  /// connected in any program of the project.
  bool canSelectType() const override;
  Project* getProject() const { return _project; }

  /// Moves whenever a reader or writer unit may come to mean another global variable, or none: a
  /// unit renamed, a global variable added, removed or renamed, a run's session of one made or
  /// dropped. The engine binds those units to their variables once and again when it moved.
  static std::uint64_t bindingGeneration() { return _bindingGeneration.load(std::memory_order_acquire); }
  /// Called after such a change.
  static void bindingsChanged() { _bindingGeneration.fetch_add(1, std::memory_order_acq_rel); }

private:
  GlobalVariable(const VariableTypePtr& description, VariableType::AccessMode accessMode,
                 const std::string& name, Project* project);

  std::string _name;
  Project* _project;
  static std::atomic<std::uint64_t> _bindingGeneration;
};

} // namespace model
} // namespace morlin

#endif
