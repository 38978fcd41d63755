#ifndef KAVRIK_UNITS_BASIC_DIALOGSUPPORT_PORTCOUNTDIALOGS_H
#define KAVRIK_UNITS_BASIC_DIALOGSUPPORT_PORTCOUNTDIALOGS_H

#include <QLabel>
#include <QString>
#include <QStringList>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"
#include "plugin/gui/VariableInputDialog.h"
#include "plugin/gui/VariableOutputDialog.h"

namespace kavrik {
namespace units {
namespace basic {

/// A block's numbered ports that its dialog counts: prefix + first … prefix + last, at least
/// `minimum` of them shown.
struct PortList {
  const char* prefix;
  int first;
  int last;
  int minimum;
};

inline QStringList portNames(const PortList& ports) {
  QStringList names;
  for (int i = ports.first; i <= ports.last; ++i) {
    names << QString::fromLatin1(ports.prefix) + QString::number(i);
  }
  return names;
}

/// Makes the port-count dialog `Dialog` (an input or output dialog) over `ports`; a block GUI
/// library names it in its widget table.
template <class Dialog, const PortList& ports>
plugin::gui::UnitWidget* createPortCountDialog(plugin::gui::UnitDelegate& delegate) {
  return new Dialog(delegate, portNames(ports), ports.minimum);
}

/// The caption of the subtraction blocks' dialogs, which count subtrahends: the minuend is a
/// port of its own and always shown.
inline void setSubtrahendsCaption(plugin::gui::VariableInputDialog& dialog) {
  if (QLabel* label = dialog.findChild<QLabel*>()) {
    label->setText(dialog.trans("Number of subtrahends") + ":");
  }
}

} // namespace basic
} // namespace units
} // namespace kavrik

/// The widget table entry of a port-count dialog for "TYK GmbH <typeName>".
#define BLOCK_PORT_COUNT_DIALOG(typeName, Dialog, ports)                                                     \
  ::kavrik::units::BlockWidgetType {                                                                         \
    typeName, ::plugin::plugin::KIND_DIALOG, &::kavrik::units::basic::createPortCountDialog<Dialog, ports>   \
  }

#endif
