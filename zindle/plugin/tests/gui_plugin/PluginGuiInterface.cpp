// A GUI-side test library: the device "TYK GmbH Gripper" with a dialog and a toolbar, and the unit
// "TYK GmbH Scope" with a schematic.
#include <utility>

#include "ContractGuiInterface.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

using namespace plugin::plugin;

namespace {

class PluginGuiInterface : public ContractGuiInterface {
public:
  PluginGuiInterface() : ContractGuiInterface(systemPluginInfo("Contract GUI Test")) {}

  ContractWidget* loadWidget(const char* typeId, const char* kind, ContractDelegate& delegate,
                             bool probeOnly) const override {
    for (const auto& served :
         {std::make_pair("Gripper", KIND_DIALOG), std::make_pair("Gripper", KIND_TOOLBAR),
          std::make_pair("Scope", KIND_SCHEMATIC)}) {
      if (ContractWidget* widget =
              createServed<ContractWidget>(typeId, served.first, kind, served.second, probeOnly,
                                           [&] { return new ContractWidget(delegate, served.second); })) {
        return widget;
      }
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_DEFINE_ENTRY(pluginGuiInterface, ContractGuiInterface, PluginGuiInterface)
