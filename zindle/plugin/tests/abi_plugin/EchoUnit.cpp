/*
 * Forwards one input value unchanged to one output, on change.
 */
#include "EchoUnit.h"

EchoUnit::EchoUnit(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void EchoUnit::step() { writeOutput("out", readInput("in")); }
