/*
 * Lays down one abstract set of operations on named inputs, outputs, state variables and
 * configuration variables, plus a transaction bracket and a change notification. Unit and Device
 * redeclare the whole set through the macro at the end, and the forwarding macro defines those
 * overrides to call the same operation on the current host callback. A call made on a plug-in
 * object thus ends in the host's implementation.
 */
#ifndef PLUGIN_SIMULATION_DATACALLBACK_H
#define PLUGIN_SIMULATION_DATACALLBACK_H

#include <QString>

#include "tyk/core/variant/Variant.h"

namespace plugin {
namespace simulation {

/// The named-value operations shared by every host callback and plug-in object. Names are 8-bit C
/// strings owned by the caller; values share their payload. The slot order is part of the binary
/// contract with separately built plug-ins: append, never reorder.
class DataCallback {
public:
  // As a member typedef it lets derived classes and the declaring macro write plain Variant. The
  // return types of out-of-class definitions stand before the class scope begins, so the
  // forwarding macro spells them DataCallback::Variant.
  typedef tyk::core::variant::Variant Variant;

  // Being declared first, it takes the leading vtable slots, ahead of the data operations, so
  // moving it would shift them.
  virtual ~DataCallback();

  // Each kind of variable takes four operations in the order read, write, get property, set
  // property. Counted from 0, inputs are 0 to 3, outputs 4 to 7, state variables 8 to 11 and
  // configuration variables 12 to 15; the last three complete the 19.
  virtual Variant readInput(const char* name) const = 0;
  virtual void writeInput(const char* name, const Variant& value) = 0;
  virtual Variant getInputProperty(const char* name, const char* property) const = 0;
  // Property setters report a bool, whereas value writes return nothing, so a caller of writeInput
  // gets no result to check.
  virtual bool setInputProperty(const char* name, const char* property, const Variant& value) = 0;
  virtual Variant readOutput(const char* name) const = 0;
  virtual void writeOutput(const char* name, const Variant& value) = 0;
  virtual Variant getOutputProperty(const char* name, const char* property) const = 0;
  virtual bool setOutputProperty(const char* name, const char* property, const Variant& value) = 0;
  virtual Variant readStateVariable(const char* name) const = 0;
  virtual void writeStateVariable(const char* name, const Variant& value) = 0;
  virtual Variant getStateVariableProperty(const char* name, const char* property) const = 0;
  virtual bool setStateVariableProperty(const char* name, const char* property, const Variant& value) = 0;
  // VariableKind lists only inputs, outputs and state variables, so a BoundVariable cannot stand
  // for a configuration variable.
  virtual Variant readConfigVariable(const char* name) const = 0;
  virtual void writeConfigVariable(const char* name, const Variant& value) = 0;
  virtual Variant getConfigVariableProperty(const char* name, const char* property) const = 0;
  virtual bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) = 0;
  // No handle is returned to tie the two calls together, so the caller has to reach endTransaction
  // itself on each path, including one left by an exception.
  virtual void beginTransaction(const QString& description) = 0;
  virtual void endTransaction() = 0;
  // Carries no name or value, so the call itself does not say what changed.
  virtual void setValueChangedAsync() = 0;
};

} // namespace simulation
} // namespace plugin

// Declares the 19 data operations as overrides in a class derived from
// DataCallback (Unit, Device); DataForwarding.h defines them.
#define PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS                                                            \
  Variant readInput(const char* name) const override;                                                        \
  void writeInput(const char* name, const Variant& value) override;                                          \
  Variant getInputProperty(const char* name, const char* property) const override;                           \
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;              \
  Variant readOutput(const char* name) const override;                                                       \
  void writeOutput(const char* name, const Variant& value) override;                                         \
  Variant getOutputProperty(const char* name, const char* property) const override;                          \
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override;             \
  Variant readStateVariable(const char* name) const override;                                                \
  void writeStateVariable(const char* name, const Variant& value) override;                                  \
  Variant getStateVariableProperty(const char* name, const char* property) const override;                   \
  bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override;      \
  Variant readConfigVariable(const char* name) const override;                                               \
  void writeConfigVariable(const char* name, const Variant& value) override;                                 \
  Variant getConfigVariableProperty(const char* name, const char* property) const override;                  \
  bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override;     \
  void beginTransaction(const QString& description) override;                                                \
  void endTransaction() override;                                                                            \
  void setValueChangedAsync() override;

#endif
