#ifndef KAVRIK_UNITS_CUSTOM_SCRIPTPORTS_H
#define KAVRIK_UNITS_CUSTOM_SCRIPTPORTS_H

#include <vector>

#include "kavrik/units/BoundPorts.h"
#include "plugin/simulation/BoundVariable.h"

namespace kavrik {
namespace units {
namespace custom {

/// The numbered ports of a script block, the inputs "in1" … "in20" and the outputs "out1" …
/// "out20", each found by its name at its first read or write and by the host's number after it.
class ScriptPorts {
public:
  static const int count = 20;

  ScriptPorts() {
    static const char* const inputNames[count] = {"in1",  "in2",  "in3",  "in4",  "in5",  "in6",  "in7",
                                                  "in8",  "in9",  "in10", "in11", "in12", "in13", "in14",
                                                  "in15", "in16", "in17", "in18", "in19", "in20"};
    static const char* const outputNames[count] = {
        "out1",  "out2",  "out3",  "out4",  "out5",  "out6",  "out7",  "out8",  "out9",  "out10",
        "out11", "out12", "out13", "out14", "out15", "out16", "out17", "out18", "out19", "out20"};
    _inputs = boundPorts(plugin::simulation::INPUT_VARIABLE, inputNames);
    _outputs = boundPorts(plugin::simulation::OUTPUT_VARIABLE, outputNames);
  }

  /// Input and output `index`, counted from 0 ("in1" is input 0).
  plugin::simulation::BoundVariable& input(int index) { return _inputs[static_cast<std::size_t>(index)]; }
  plugin::simulation::BoundVariable& output(int index) { return _outputs[static_cast<std::size_t>(index)]; }

private:
  std::vector<plugin::simulation::BoundVariable> _inputs;
  std::vector<plugin::simulation::BoundVariable> _outputs;
};

} // namespace custom
} // namespace units
} // namespace kavrik

#endif
