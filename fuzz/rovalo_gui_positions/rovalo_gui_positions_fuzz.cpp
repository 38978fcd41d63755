// The Manipulator tab's position table on recording callbacks: the configuration (capacity,
// count, position vectors of any length and kind, names of any bytes) is made from the bytes, then
// a sequence of steps read from them changes values, hands over bundles, calls setData with typed
// texts and any role, runs the cell editors and the speed dialog's text handling, removes and adds
// rows and builds the context menu. No step may read or write a "pos" slot the device does not
// declare, nor read past a vector.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionViewItem>

#include "FakeDeviceCallback.h"
#include "FuzzBytes.h"
#include "FuzzQtApplication.h"
#include "FuzzQuiet.h"
#include "FuzzVariant.h"
#include "ManipulatorDialog.h"
#include "PositionDelegate.h"
#include "PositionEditor.h"
#include "PositionModel.h"
#include "PositionView.h"
#include "RecordingGuiCallback.h"
#include "SpeedEditor.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/Vector.h"

namespace {

using tyk::core::variant::Variant;

const int MostSlots = 8;

Variant value(FuzzBytes& bytes) {
  const int kind = bytes.byte() % 9;
  if (kind < fuzz::PlainKinds) {
    return fuzz::plainVariant(bytes, kind, 64);
  }
  if (kind == 7) {
    tyk::core::Vector<float> floats;
    const int count = bytes.byte() % 41;
    for (int i = 0; i < count; ++i) {
      floats.append(bytes.value<float>());
    }
    return Variant(floats);
  }
  return Variant(std::string(bytes.value<std::uint16_t>() % 4096, char(bytes.byte())));
}

/// The names a step picks from: the counts, the slots (declared or not) and others.
std::string pickName(FuzzBytes& bytes) {
  const int pick = bytes.byte() % 6;
  const int slot = bytes.byte() % (MostSlots + 2);
  switch (pick) {
  case 0:
    return "num_pos";
  case 1:
    return "num_pos_max";
  case 2:
  case 3:
    return rovalogui::PositionModel::positionName(slot);
  case 4:
    return rovalogui::PositionModel::nameName(slot);
  default:
    return "line" + std::to_string(slot % 4) + "_enabled";
  }
}

/// The run-time side: the device's declared configuration; anything else touched aborts.
class ConfigHost : public plugin_test::FakeDeviceCallback {
public:
  Variant readConfigVariable(const char* name) const override { return at(name); }
  void writeConfigVariable(const char* name, const Variant& value) override {
    at(name);
    _values[name] = value;
  }
  Variant at(const std::string& name) const {
    const auto found = _values.find(name);
    if (found == _values.end()) {
      if (strict && name.compare(0, 3, "pos") == 0) {
        std::abort();
      }
      return Variant();
    }
    return found->second;
  }
  std::map<std::string, Variant> _values;
  /// Set once the tab is built: its one look past the declared slots is behind it.
  bool strict = false;
};

QString typed(FuzzBytes& bytes) { return QString::fromUtf8(bytes.text(bytes.byte() % 48).c_str()); }

void step(FuzzBytes& bytes, ConfigHost& host, plugin::gui::DeviceDelegate& delegate,
          rovalogui::ManipulatorDialog& tab) {
  rovalogui::PositionModel& model = *tab.model();
  const int row = bytes.byte() % (MostSlots + 2) - 1;
  const int column = bytes.byte() % 12 - 1;
  const QModelIndex index = model.index(row, column);
  switch (bytes.byte() % 9) {
  case 0: {
    const std::string name = pickName(bytes);
    const Variant changed = value(bytes);
    if (host._values.count(name) != 0) {
      host._values[name] = changed;
    }
    break;
  }
  case 1: {
    const int histories = bytes.byte() % 4;
    for (int h = 0; h < histories; ++h) {
      const std::string name = pickName(bytes);
      const auto history = plugin::gui::VariableHistoryBuffer::create(2);
      if (bytes.byte() % 2) {
        history->insert(value(bytes));
      }
      delegate.bundle().addConfigVariableHistory(name.c_str(), history);
    }
    delegate.flush();
    break;
  }
  case 2:
    model.setData(index, typed(bytes), bytes.byte() % 2 ? static_cast<int>(Qt::EditRole) : bytes.byte());
    break;
  case 3: {
    rovalogui::PositionDelegate editors(nullptr);
    if (!index.isValid()) {
      break;
    }
    std::unique_ptr<QWidget> editor(editors.createEditor(nullptr, QStyleOptionViewItem(), index));
    editors.setEditorData(editor.get(), index);
    if (auto* const line = qobject_cast<QLineEdit*>(editor.get())) {
      line->setText(typed(bytes));
      line->setModified(bytes.byte() % 2);
    } else if (auto* const position = qobject_cast<rovalogui::PositionEditor*>(editor.get())) {
      if (bytes.byte() % 2) {
        position->setValueStr(typed(bytes));
      } else {
        position->setValue(bytes.value<double>());
      }
    }
    editors.setModelData(editor.get(), &model, index);
    break;
  }
  case 4:
    model.removePos(bytes.value<std::int32_t>() % (MostSlots + 2));
    break;
  case 5:
    model.addPos();
    break;
  case 6: {
    std::unique_ptr<QMenu> menu(tab.view()->contextMenu(row, column - 1));
    break;
  }
  case 7: {
    rovalogui::SpeedEditor speed(nullptr);
    speed.setValue(typed(bytes));
    model.setData(index, speed.value(), Qt::EditRole);
    break;
  }
  default:
    delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1000 + bytes.byte() % 16), value(bytes));
    break;
  }
  for (int r = 0; r < model.rowCount(); ++r) {
    model.data(model.index(r, bytes.byte() % 10));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  if (size > 64 * 1024) {
    return 0;
  }
  fuzzQuiet();
  FuzzBytes bytes(data, size);
  ConfigHost host;
  plugin_test::RecordingGuiDeviceCallback gui;
  // The declared slots: some leading ones, each with a position and a name of any kind.
  const int declared = bytes.byte() % (MostSlots + 1);
  host._values["num_pos_max"] = value(bytes);
  host._values["num_pos"] = value(bytes);
  for (int n = 0; n < declared; ++n) {
    Variant position = value(bytes);
    if (position.isEmpty()) {
      position = Variant(tyk::core::Vector<float>());
    }
    host._values[rovalogui::PositionModel::positionName(n)] = position;
    host._values[rovalogui::PositionModel::nameName(n)] = value(bytes);
  }
  plugin::gui::DeviceDelegate delegate(&host, &gui);
  std::unique_ptr<rovalogui::ManipulatorDialog> tab(new rovalogui::ManipulatorDialog(delegate, nullptr));
  tab->translate();
  host.strict = true;
  for (int count = 0; count < 64 && !bytes.done(); ++count) {
    step(bytes, host, delegate, *tab);
    // The recorded calls are of no interest here and would only grow.
    gui.calls.clear();
    host.calls.clear();
  }
  return 0;
}
