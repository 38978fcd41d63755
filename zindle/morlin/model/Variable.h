#ifndef MORLIN_MODEL_VARIABLE_H
#define MORLIN_MODEL_VARIABLE_H

#include <atomic>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Identifiable.h"
#include "morlin/model/TypeId.h"
#include "morlin/model/Typeable.h"
#include "morlin/model/VariableType.h"
#include "morlin/observer/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"
#include "tessil/thread/LightRecursiveMutex.h"
#include "tyk/core/variant/Variant.h"

namespace plugin {
namespace gui {
class PropertyBuffer;
}
} // namespace plugin

namespace morlin {
namespace model {

class Variable;
typedef boost::shared_ptr<Variable> VariablePtr;

/// A named, typed, observable value of the model: connectors, state variables, device variables,
/// condition variables and global variables are variables.
///
/// The value, access mode and debug flag are guarded by the variable's own recursive mutex, and
/// every notification is sent after that mutex is released, in the calling thread: observers run
/// on whichever thread wrote (editor, interpreter, execution thread).
///
/// A write counts as a change only when the value has a new change stamp: VALUE_CHANGED is sent
/// then, VALUE_WRITTEN on every write, both with the stored value. When its type template chooses
/// another specialisation, the variable converts its value through text and passes TYPE_CHANGED on.
class Variable : public observer::Observable,
                 public observer::Observer,
                 public util::SharedForThisEnabled<Variable>,
                 public gen::Identifiable,
                 public tessil::gen::Generatable,
                 public Typeable<TypePtr> {
public:
  static const std::string accessModeProperty;
  static const std::string connectedEdgesProperty;
  static const std::string typeProperty;
  static const std::string debugProperty;
  static const std::string visibleProperty;

  /// `type` is the variable's own data type (a unit's clone of its type's template), which may
  /// differ from the description's. The variable starts with the description's initial value for
  /// the current specialisation, and observes its type once it is completely built.
  static VariablePtr create(const VariableTypePtr& description, const TypePtr& type,
                            VariableType::AccessMode accessMode);
  ~Variable() override;

  /// Throws gen::NoGenericVisitor for a generator that cannot visit variables.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// The variable's name.
  std::string getIdentifier(gen::session::SerializationIdSession& session) override;
  /// "access-mode" (int), "connected-edges" (-1), "type" (current XML id), "debug" (bool); empty
  /// for any other name.
  virtual tyk::core::variant::Variant getProperty(const std::string& name) const;
  /// Sets "access-mode" (1 or 2) or "debug" and notifies PROPERTY_CHANGED with the name; false,
  /// changing nothing, for other names and for values that are no access mode.
  virtual bool setProperty(const std::string& name, const tyk::core::variant::Variant& value);
  /// "access-mode" and "debug".
  virtual boost::shared_ptr<plugin::gui::PropertyBuffer> getProperties() const;
  /// True while the own type is a template.
  virtual bool canSelectType() const;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  virtual bool setPropertyInternal(const std::string& name, const tyk::core::variant::Variant& value);

  tyk::core::variant::Variant read() const;
  void write(const tyk::core::variant::Variant& value);

  const std::string& getVarName() const { return _description->getVarName(); }
  const VariableTypePtr& getVarType() const { return _description; }
  VariableType::AccessMode accessMode() const { return _accessMode.load(std::memory_order_relaxed); }
  /// Notifies PROPERTY_CHANGED when the mode differs.
  void setAccessMode(VariableType::AccessMode mode);

protected:
  /// Does not observe the type yet: another thread changing the type must not reach an object
  /// under construction. Creating functions hand the finished object to observing().
  Variable(const VariableTypePtr& description, const TypePtr& type, VariableType::AccessMode accessMode);

  /// Owns a freshly built variable (of this class or a subclass): it observes its type from now
  /// on, and stops before its destruction begins, so that a type change from another thread never
  /// reaches a partly built or partly destroyed variable.
  template <class V> static boost::shared_ptr<V> observing(V* variable) {
    variable->observeType(true);
    return boost::shared_ptr<V>(variable, [](V* done) {
      done->observeType(false);
      // The type outlives the whole variable: its observer part, destroyed last, still lists the
      // type, which another owner may otherwise drop on another thread in the meantime.
      const TypePtr type = done->getType();
      delete done;
    });
  }

private:
  void observeType(bool observe);
  /// Replaces the value with next(current value) under the value lock, then notifies as write()
  /// does, after releasing it.
  template <class Next> void update(const Next& next);

  VariableTypePtr _description;
  tyk::core::variant::Variant _value;
  std::atomic<VariableType::AccessMode> _accessMode;
  bool _debug;
  // Programs have a variable for every connector: a light mutex keeps each of them small.
  mutable util::LightRecursiveMutex _mutex;
};

} // namespace model
} // namespace morlin

#endif
