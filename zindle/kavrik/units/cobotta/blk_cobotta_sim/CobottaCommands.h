#ifndef KAVRIK_UNITS_COBOTTA_COBOTTACOMMANDS_H
#define KAVRIK_UNITS_COBOTTA_COBOTTACOMMANDS_H

#include <string>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace cobotta {

/// A command block: every step hands its input, unchanged and of whatever kind, to the device
/// output. The device resets its command outputs before every step, so the command stands for
/// this step only; the device sends it at most once per 500 ms.
class CobottaCommand : public plugin::simulation::Unit {
public:
  /// `input` lives as long as the block (a string literal).
  CobottaCommand(plugin::simulation::UnitDelegate& delegate, const char* input, std::string output);
  void step() override;

protected:
  plugin::simulation::BoundVariable _input;
  std::string _output;
};

class CobottaReference : public CobottaCommand {
public:
  explicit CobottaReference(plugin::simulation::UnitDelegate& delegate);
};

class CobottaStop : public CobottaCommand {
public:
  explicit CobottaStop(plugin::simulation::UnitDelegate& delegate);
};

class CobottaHold : public CobottaCommand {
public:
  explicit CobottaHold(plugin::simulation::UnitDelegate& delegate);
};

class CobottaResume : public CobottaCommand {
public:
  explicit CobottaResume(plugin::simulation::UnitDelegate& delegate);
};

class CobottaReset : public CobottaCommand {
public:
  explicit CobottaReset(plugin::simulation::UnitDelegate& delegate);
};

class CobottaSetSpeed : public CobottaCommand {
public:
  explicit CobottaSetSpeed(plugin::simulation::UnitDelegate& delegate);
};

/// Input "start" to "cobotta_start", then input "name" to "cobotta_program_name".
class CobottaStart : public CobottaCommand {
public:
  explicit CobottaStart(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _name{plugin::simulation::INPUT_VARIABLE, "name"};
};

/// Input "value" to "cobotta_dout" + the state variable "address" (read when the block is made).
class CobottaDout : public CobottaCommand {
public:
  explicit CobottaDout(plugin::simulation::UnitDelegate& delegate);
};

} // namespace cobotta
} // namespace units
} // namespace kavrik

#endif
