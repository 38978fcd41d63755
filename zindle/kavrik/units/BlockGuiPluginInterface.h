#ifndef KAVRIK_UNITS_BLOCKGUIPLUGININTERFACE_H
#define KAVRIK_UNITS_BLOCKGUIPLUGININTERFACE_H

#include <initializer_list>
#include <vector>

#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

namespace kavrik {
namespace units {

/// One block widget that a GUI library serves: the type name (the type id without the vendor and
/// its blank), the widget kind, and how to make the widget.
struct BlockWidgetType {
  const char* typeName;
  const char* kind;
  plugin::gui::UnitWidget* (*create)(plugin::gui::UnitDelegate& delegate);
};

template <class Widget> plugin::gui::UnitWidget* createBlockWidget(plugin::gui::UnitDelegate& delegate) {
  return new Widget(delegate);
}

/// The interface object of a block GUI library: the system's plug-in information under the
/// library's name and a table of served (type, kind) pairs. loadUnitWidget goes through the table
/// in order with createServed: exact matches only, the probe marker for a probe (nothing made),
/// null for anything not in the table. Block libraries serve no device widgets.
class BlockGuiPluginInterface : public plugin::gui::Interface {
public:
  BlockGuiPluginInterface(const char* name, std::initializer_list<BlockWidgetType> types)
      : Interface(plugin::plugin::systemPluginInfo(name)), _types(types) {}

  plugin::gui::UnitWidget* loadUnitWidget(const char* typeId, const char* kind,
                                          plugin::gui::UnitDelegate& delegate,
                                          bool probeOnly) const override {
    for (const BlockWidgetType& type : _types) {
      if (plugin::gui::UnitWidget* widget = plugin::plugin::createServed<plugin::gui::UnitWidget>(
              typeId, type.typeName, kind, type.kind, probeOnly, [&] { return type.create(delegate); })) {
        return widget;
      }
    }
    return nullptr;
  }

  const std::vector<BlockWidgetType>& types() const { return _types; }

private:
  std::vector<BlockWidgetType> _types;
};

} // namespace units
} // namespace kavrik

/// The dialog (kind "dialog") of the block type "TYK GmbH <typeName>", made from the unit delegate.
#define BLOCK_DIALOG(typeName, Dialog)                                                                       \
  ::kavrik::units::BlockWidgetType {                                                                         \
    typeName, ::plugin::plugin::KIND_DIALOG, &::kavrik::units::createBlockWidget<Dialog>                     \
  }

/// The widget drawn inside the block symbol (kind "schematic") of "TYK GmbH <typeName>".
#define BLOCK_SCHEMATIC(typeName, Schematic)                                                                 \
  ::kavrik::units::BlockWidgetType {                                                                         \
    typeName, ::plugin::plugin::KIND_SCHEMATIC, &::kavrik::units::createBlockWidget<Schematic>               \
  }

/// Defines the library's PluginGuiInterface and its exported entry "pluginGuiInterface". Once per
/// GUI library, in its PluginGuiInterface.cpp:
///
///   BLOCK_GUI_PLUGIN("Segmenter", BLOCK_DIALOG("Segmenter", Segmenter))
#define BLOCK_GUI_PLUGIN(name, ...)                                                                          \
  namespace {                                                                                                \
  class PluginGuiInterface : public ::kavrik::units::BlockGuiPluginInterface {                               \
  public:                                                                                                    \
    PluginGuiInterface() : BlockGuiPluginInterface(name, {__VA_ARGS__}) {}                                   \
  };                                                                                                         \
  }                                                                                                          \
  PLUGIN_DEFINE_ENTRY(pluginGuiInterface, ::plugin::gui::Interface, PluginGuiInterface)

#endif
