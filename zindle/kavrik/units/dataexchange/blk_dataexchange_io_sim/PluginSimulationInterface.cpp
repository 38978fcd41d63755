/*
 * Registers twelve block types on two classes, six names each for Reader and Writer. One class can
 * serve all the data types because the values pass through as variants without conversion.
 */
#include "Reader.h"
#include "Writer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::dataexchange::io::Reader;
using kavrik::units::dataexchange::io::Writer;

// The data type appears only in the name given here; neither class checks it, so a Float32 block
// does not reject a string.
BLOCK_PLUGIN("Data Exchange", BLOCK_TYPE("TYK GmbH Data Exchange Reader Float32", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer Float32", Writer),
             BLOCK_TYPE("TYK GmbH Data Exchange Reader U32", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer U32", Writer),
             BLOCK_TYPE("TYK GmbH Data Exchange Reader I32", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer I32", Writer),
             BLOCK_TYPE("TYK GmbH Data Exchange Reader String", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer String", Writer),
             BLOCK_TYPE("TYK GmbH Data Exchange Reader LaserRangeFinderData", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer LaserRangeFinderData", Writer),
             BLOCK_TYPE("TYK GmbH Data Exchange Reader Float Array", Reader),
             BLOCK_TYPE("TYK GmbH Data Exchange Writer Float Array", Writer))
