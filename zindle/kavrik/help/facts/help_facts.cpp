// Writes what the help pages tell of each block's run, as the block plug-ins of the build tree tell
// it: help_facts BUILD_TREE OUTPUT.json
//
// Every unit type of the build tree's unit library that runs through a plug-in is made, started
// and stepped on a host that answers with the values a run starts with; see BlockFacts.h.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BlockFacts.h"
#include "BuildTreeSystem.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ConnectorType.h"
#include "morlin/sdf/model/StateVariableType.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/simulation/Interface.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace {

using morlin::sdf::ActorType;
using morlin::sdf::ActorTypePtr;

kavrik::help::BlockValues startValues(const ActorType& type) {
  kavrik::help::BlockValues values;
  for (auto it = type.inConnectorTypesBegin(); it != type.inConnectorTypesEnd(); ++it) {
    const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    values.inputs.emplace_back(connector->getVarName(), connector->getInitialValue());
  }
  for (auto it = type.stateVariableTypesBegin(); it != type.stateVariableTypesEnd(); ++it) {
    const auto& state = ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator(it);
    values.states.emplace_back(state->getVarName(), state->getInitialValue());
  }
  return values;
}

/// As the editor asks before it offers Properties: the block's GUI plug-in probed for a dialog.
bool hasDialog(const std::string& typeId, const boost::shared_ptr<util::PluginInfo>& info) {
  if (!info) {
    return false;
  }
  plugin::gui::Interface* gui = nullptr;
  util::PluginLoader::singleton().load(util::XmlString("pluginGuiInterface"),
                                       info->getPluginLibraryName(util::XmlString("dialog")), info->getPath(),
                                       gui);
  if (!gui) {
    return false;
  }
  // A probe builds nothing, so the delegate needs no callbacks.
  plugin::gui::UnitDelegate probe(nullptr, nullptr);
  return gui->loadUnitWidget(typeId.c_str(), "dialog", probe, true) != nullptr;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: help_facts BUILD_TREE OUTPUT.json\n";
    return 2;
  }
  // The blocks' own warnings (a block of no robot, say) are no concern of the help set.
  const tessil::Log::ReceiverId quiet = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity, const std::string&) {}, tessil::Log::VerbositySevere);
  std::vector<kavrik::help::BlockFacts> facts;
  int failed = 0;
  {
    examples::BuildTreeSystem system(argv[1]);
    const morlin::sdf::ActorTypeRegistry& registry = *morlin::sdf::ActorTypeRegistry::singleton();
    for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
      const ActorTypePtr& type = it->second;
      const std::string typeId = type->getXmlId().toStdString();
      // Interfaces and global variables run in the engine itself, in every cycle.
      if (ActorType::isInterfaceOrGlobalVariable(*type)) {
        kavrik::help::BlockFacts engine;
        engine.typeId = typeId;
        engine.made = true;
        engine.everyCycle = true;
        facts.push_back(engine);
        continue;
      }
      const auto info = type->info() ? type->info()->getPluginInfo() : boost::shared_ptr<util::PluginInfo>();
      plugin::simulation::Interface* interface = nullptr;
      if (info) {
        util::PluginLoader::singleton().load(util::XmlString("pluginSimulationInterface"),
                                             info->getPluginLibraryName(util::XmlString("simulation")),
                                             info->getPath(), interface);
      }
      kavrik::help::BlockFacts found = kavrik::help::readBlockFacts(
          typeId, startValues(*type),
          [&](plugin::simulation::UnitDelegate& delegate) {
            return interface ? interface->loadUnit(typeId.c_str(), delegate) : nullptr;
          },
          [](plugin::simulation::Unit* unit) { unit->remove(); });
      found.dialog = hasDialog(typeId, info);
      if (!found.made) {
        std::cerr << "help_facts: " << typeId << ": " << found.problem << "\n";
        ++failed;
      }
      facts.push_back(found);
    }
  }
  tessil::Log::unregisterReceiver(quiet);
  std::ofstream out(argv[2]);
  kavrik::help::writeJson(out, facts);
  out.close();
  if (!out) {
    std::cerr << "help_facts: cannot write " << argv[2] << "\n";
    return 1;
  }
  return failed ? 1 : 0;
}
