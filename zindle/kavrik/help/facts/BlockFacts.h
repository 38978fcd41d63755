#ifndef KAVRIK_HELP_FACTS_BLOCKFACTS_H
#define KAVRIK_HELP_FACTS_BLOCKFACTS_H

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace help {

/// What a block's page says about its run that the block itself can tell: whether the engine
/// steps it in every cycle or only on a change, which inputs and state variables it reads only
/// while a run is set up (its construction and start, never in a step), and the value each input
/// holds while nothing is connected to it.
struct BlockFacts {
  std::string typeId;
  /// False when no block object could be made (the reason is in `problem`).
  bool made = false;
  bool everyCycle = false;
  /// Whether its GUI plug-in makes a dialog for it (what a double-click and Properties open).
  bool dialog = false;
  std::set<std::string> startOnlyInputs;
  std::set<std::string> startOnlyStates;
  /// By input name: the value the engine gives the input when nothing is connected to it, as
  /// text, and its kind ("bool", "number", "text", "other", "empty").
  std::map<std::string, std::pair<std::string, std::string>> unconnected;
  std::string problem;
};

/// The inputs and state variables of a block type with the values a run starts them with.
struct BlockValues {
  std::vector<std::pair<std::string, tyk::core::variant::Variant>> inputs;
  std::vector<std::pair<std::string, tyk::core::variant::Variant>> states;
};

typedef std::function<plugin::simulation::Unit*(plugin::simulation::UnitDelegate&)> MakeUnit;

/// Makes the block on a host that answers every read with the value the run starts with (and
/// with what the block wrote since), starts it and steps it `steps` times, then `steps` times more
/// with every bool input that starts false set to true, and sorts what it read by when. The block is freed
/// again with `remove` (null: delete).
BlockFacts readBlockFacts(const std::string& typeId, const BlockValues& values, const MakeUnit& make,
                          const std::function<void(plugin::simulation::Unit*)>& remove, int steps = 3);

/// The kind and text the page shows for a value an unconnected input holds.
std::pair<std::string, std::string> describeValue(const tyk::core::variant::Variant& value);

/// The facts as one JSON object, keyed by type id, in the order given.
void writeJson(std::ostream& out, const std::vector<BlockFacts>& facts);

} // namespace help
} // namespace kavrik

#endif
