/*
 * Registers the multiplexer and the demultiplexer as the two block types of one plugin.
 */
#include "Mux.h"
#include "DeMux.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::logic::DeMux;
using kavrik::units::basic::logic::Mux;

BLOCK_PLUGIN("Mux/Demux", BLOCK_TYPE("TYK GmbH Multiplexer", Mux),
             BLOCK_TYPE("TYK GmbH Demultiplexer", DeMux))
