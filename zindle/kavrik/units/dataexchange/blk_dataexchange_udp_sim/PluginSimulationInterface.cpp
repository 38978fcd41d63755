/*
 * Registers the integer reader and writer for UDP, which both build on UdpBlock.
 */
#include "Reader.h"
#include "Writer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::udp::Reader;
using kavrik::units::dataexchange::udp::Writer;

BLOCK_PLUGIN("Data Exchange UDP", BLOCK_TYPE("TYK GmbH Data Exchange UDP INT Reader", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange UDP INT Writer", Writer))
