#ifndef PLUGIN_SIMULATION_UNIT_H
#define PLUGIN_SIMULATION_UNIT_H

#include "plugin/plugin/Plugin.h"
#include "plugin/simulation/BoundVariable.h"
#include "plugin/simulation/DataCallback.h"
#include "plugin/simulation/UnitBehavior.h"
#include "plugin/simulation/UnitInterface.h"
#include "tyk/core/Message.h"
#include "tessil/thread/XTime.h"

namespace plugin {
namespace simulation {

class RunInterruption;

/// Base of every block's run-time behaviour. The host starts, steps, stops and cleans up a unit in
/// the run's execution thread; the unit reads and writes its variables by name through the data
/// operations, which forward to the delegate's current callback. The virtual slot order is part
/// of the binary contract with separately built plug-ins.
class Unit : public ::plugin::plugin::Plugin, public UnitInterface, protected DataCallback {
public:
  Unit(UnitDelegate& delegate, UnitBehavior_t behavior);
  /// The copy refers to the same delegate.
  Unit(const Unit& other) = default;
  ~Unit() override;

  virtual void start();
  virtual void stop();
  virtual void step() = 0;
  virtual void cleanup();

protected:
  // Each throws PluginException when the delegate holds no callback.
  PLUGIN_SIMULATION_DECLARE_DATA_OPERATIONS

  /// The bound variable's value, as readInput, readOutput or readStateVariable give it by name;
  /// the variable is found once, and again after the host changed. Throws PluginException when
  /// the delegate holds no callback.
  Variant read(BoundVariable& variable) const {
    const UnitCallback* callback = getSimCallback();
    if (callback && variable._handle >= 0) {
      // The value comes from the host as it is: an empty one made here would take a change stamp.
      bool known = false;
      Variant value = callback->readBound(variable._handle, known);
      if (known) {
        return value;
      }
    }
    return readUnbound(variable);
  }
  /// Writes the bound variable, as writeInput, writeOutput or writeStateVariable do by name.
  void write(BoundVariable& variable, const Variant& value) {
    UnitCallback* callback = getSimCallback();
    if (!callback || variable._handle < 0 || !callback->writeBound(variable._handle, value)) {
      writeUnbound(variable, value);
    }
  }

public:
  virtual const char* getVariantName() const;
  virtual bool isGuiVisible() const;

  DeviceCallback* getDeviceCallback() const;
  /// The interruption of the run the unit belongs to; null when the host offers none.
  RunInterruption* getRunInterruption() const;
  /// A line of output or an error for the person running the project (the host's `reportLine`);
  /// nothing without a host.
  void reportLine(const char* text, bool error) const;
  /// The same for a line made as a message (TYK_MESSAGE), shown in the editor's language.
  void reportMessage(const tyk::core::Message& message, bool error) const;
  UnitBehavior_t behavior() const { return _behavior; }

  // Microsecond stopwatch. The caller keeps the start value in a buffer of its own. The clock is
  // monotonic, so setting the system time never makes a reading negative or huge; it reads the
  // clock once per call and allocates nothing.

  /// The current time base value, to be stored in the caller's buffer.
  static unsigned long long startStopwatch();
  /// Microseconds since the value in the buffer; the buffer is left as it is.
  static unsigned long long peekStopwatch(unsigned long long* buffer);
  /// Stores the current time base value in the buffer and returns the microseconds since the old one.
  static unsigned long long resetStopwatch(unsigned long long* buffer);

private:
  UnitCallback& host() const;
  /// read and write when the variable's number is missing or stale: bind it with the current
  /// host, or go by name where the host binds nothing.
  Variant readUnbound(BoundVariable& variable) const;
  void writeUnbound(BoundVariable& variable, const Variant& value);
  /// Whether the host gave the variable a number.
  static bool bind(UnitCallback& callback, BoundVariable& variable);

  UnitBehavior_t _behavior;
  /// Monotonic time taken when the library is loaded; the stopwatch counts from it.
  static const util::XTime _stopwatchOffset;
};

} // namespace simulation
} // namespace plugin

#endif
