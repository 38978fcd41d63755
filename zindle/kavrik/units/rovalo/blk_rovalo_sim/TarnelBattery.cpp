/*
 * Picks one slot's element out of four device vectors and writes it to four outputs. The voltage
 * variant's id decides whether a step does anything, so a change in the other three vectors alone
 * is picked up only with the next voltage variant.
 */
#include "TarnelBattery.h"

#include <QVector>

namespace kavrik {
namespace units {
namespace rovalo {

TarnelBattery::TarnelBattery(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Tarnel Battery"),
      _number(readStateVariable("number").toInt()) {}

void TarnelBattery::run(Device& device) {
  const Variant voltages = device.readInput("tarnel_voltages");
  if (voltages.id() == _stamp) {
    return;
  }
  const QVector<float> volts = voltages.get<QVector<float>>();
  const QVector<float> capacities = device.readInput("tarnel_capacities").get<QVector<float>>();
  const QVector<bool> loading = device.readInput("tarnel_accu_loading").get<QVector<bool>>();
  const QVector<bool> connected = device.readInput("tarnel_accu_connected").get<QVector<bool>>();
  // The vectors may differ in length, so the slot must lie inside all four. With number 4 and one
  // vector of four elements, all outputs take the zero and false values below.
  if (_number >= 0 && _number < volts.size() && _number < capacities.size() && _number < loading.size() &&
      _number < connected.size()) {
    write(_voltageOutput, Variant(volts[_number]));
    write(_capacityOutput, Variant(capacities[_number]));
    write(_loadingOutput, Variant(static_cast<bool>(loading[_number])));
    write(_connectedOutput, Variant(static_cast<bool>(connected[_number])));
  } else {
    write(_voltageOutput, Variant(0));
    write(_capacityOutput, Variant(0));
    write(_loadingOutput, Variant(false));
    write(_connectedOutput, Variant(false));
  }
  _stamp = voltages.id();
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
