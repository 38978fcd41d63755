/*
 * Declares the plugin and ties each 2-D vector block class to the type name it is registered
 * under. The classes come from the included headers, so a new block needs both its include and an
 * entry in this list.
 */
#include "Addition.h"
#include "Cartesian2Vector.h"
#include "Dot.h"
#include "ElementAddition.h"
#include "ElementDivision.h"
#include "ElementMultiplication.h"
#include "ElementSubtraction.h"
#include "Length.h"
#include "Polar2Vector.h"
#include "Rotate.h"
#include "Subtraction.h"
#include "Vector2Cartesian.h"
#include "Vector2Polar.h"
#include "kavrik/units/BlockPluginInterface.h"

using namespace kavrik::units::basic::vector;

// The type name need not follow the class name: Length is registered as "Norm". Renaming a class
// leaves its string as it is, while changing a string changes the name the block is registered
// under.
BLOCK_PLUGIN("Vector2f Basic Operations", BLOCK_TYPE("TYK GmbH Vector2f Addition", Addition),
             BLOCK_TYPE("TYK GmbH Vector2f Subtraction", Subtraction),
             BLOCK_TYPE("TYK GmbH Vector2f Element Addition", ElementAddition),
             BLOCK_TYPE("TYK GmbH Vector2f Element Subtraction", ElementSubtraction),
             BLOCK_TYPE("TYK GmbH Vector2f Element Multiplication", ElementMultiplication),
             BLOCK_TYPE("TYK GmbH Vector2f Element Division", ElementDivision),
             BLOCK_TYPE("TYK GmbH Vector2f Cartesian2Vector", Cartesian2Vector),
             BLOCK_TYPE("TYK GmbH Vector2f Polar2Vector", Polar2Vector),
             BLOCK_TYPE("TYK GmbH Vector2f Vector2Cartesian", Vector2Cartesian),
             BLOCK_TYPE("TYK GmbH Vector2f Vector2Polar", Vector2Polar),
             BLOCK_TYPE("TYK GmbH Vector2f Rotate", Rotate), BLOCK_TYPE("TYK GmbH Vector2f Dot", Dot),
             BLOCK_TYPE("TYK GmbH Vector2f Norm", Length))
