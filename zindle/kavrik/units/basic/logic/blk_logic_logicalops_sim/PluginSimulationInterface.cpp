/*
 * Registers the nine logic blocks as types of one plugin. AND, NAND, OR and NOR decide by
 * searching the inputs for one value, the two FL gates compare with the previous step, XOR and NOT
 * read only the first inputs, and RS keeps a state of its own.
 */
#include "AND.h"
#include "AND_FL.h"
#include "NAND.h"
#include "NAND_FL.h"
#include "OR.h"
#include "NOR.h"
#include "XOR.h"
#include "NOT.h"
#include "RS.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::basic::logic::AND;
using kavrik::units::basic::logic::AND_FL;
using kavrik::units::basic::logic::NAND;
using kavrik::units::basic::logic::NAND_FL;
using kavrik::units::basic::logic::NOR;
using kavrik::units::basic::logic::NOT;
using kavrik::units::basic::logic::OR;
using kavrik::units::basic::logic::RS;
using kavrik::units::basic::logic::XOR;

BLOCK_PLUGIN("LogicalOps", BLOCK_TYPE("TYK GmbH Logic AND", AND), BLOCK_TYPE("TYK GmbH Logic AND FL", AND_FL),
             BLOCK_TYPE("TYK GmbH Logic NAND", NAND), BLOCK_TYPE("TYK GmbH Logic NAND FL", NAND_FL),
             BLOCK_TYPE("TYK GmbH Logic OR", OR), BLOCK_TYPE("TYK GmbH Logic NOR", NOR),
             BLOCK_TYPE("TYK GmbH Logic XOR", XOR), BLOCK_TYPE("TYK GmbH Logic NOT", NOT),
             BLOCK_TYPE("TYK GmbH Logic RS", RS))
