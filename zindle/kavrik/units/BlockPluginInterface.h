#ifndef KAVRIK_UNITS_BLOCKPLUGININTERFACE_H
#define KAVRIK_UNITS_BLOCKPLUGININTERFACE_H

#include <cstring>
#include <initializer_list>
#include <vector>

#include "plugin/plugin/Creation.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/SimulationEntry.h"
#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {

/// One type id that a block library serves and how to make its block.
struct BlockType {
  const char* typeId;
  plugin::simulation::Unit* (*create)(plugin::simulation::UnitDelegate& delegate);
};

template <class Block> plugin::simulation::Unit* createBlock(plugin::simulation::UnitDelegate& delegate) {
  return new Block(delegate);
}

/// The interface object of a block library: the system's plug-in information under the library's
/// name, and a table of type ids that loadUnit compares, exactly and in table order.
class BlockPluginInterface : public plugin::simulation::Interface {
public:
  BlockPluginInterface(const char* name, std::initializer_list<BlockType> types)
      : Interface(plugin::plugin::systemPluginInfo(name)), _types(types) {}

  /// A new block bound to the delegate for the first matching type id; null for any other text.
  plugin::simulation::Unit* loadUnit(const char* typeId,
                                     plugin::simulation::UnitDelegate& delegate) const override {
    if (!typeId) {
      return nullptr;
    }
    for (const BlockType& type : _types) {
      if (std::strcmp(typeId, type.typeId) == 0) {
        return type.create(delegate);
      }
    }
    return nullptr;
  }

  const std::vector<BlockType>& types() const { return _types; }

private:
  std::vector<BlockType> _types;
};

} // namespace units
} // namespace kavrik

/// One served type id: its exact text and its block class (constructed from the unit delegate).
#define BLOCK_TYPE(typeId, Block)                                                                            \
  ::kavrik::units::BlockType { typeId, &::kavrik::units::createBlock<Block> }

/// Defines the library's PluginSimulationInterface with its plug-in name and type table, one
/// BLOCK_TYPE per type id, and the exported entry that hands out its single instance. Once per
/// library, in its PluginSimulationInterface.cpp:
///
///   BLOCK_PLUGIN("Basic Minimum Maximum",
///                BLOCK_TYPE("TYK GmbH Basic Minimum", Minimum),
///                BLOCK_TYPE("TYK GmbH Basic Maximum", Maximum))
#define BLOCK_PLUGIN(name, ...)                                                                              \
  namespace {                                                                                                \
  class PluginSimulationInterface : public ::kavrik::units::BlockPluginInterface {                           \
  public:                                                                                                    \
    PluginSimulationInterface() : BlockPluginInterface(name, {__VA_ARGS__}) {}                               \
  };                                                                                                         \
  }                                                                                                          \
  PLUGIN_SIMULATION_ENTRY(PluginSimulationInterface)

#endif
