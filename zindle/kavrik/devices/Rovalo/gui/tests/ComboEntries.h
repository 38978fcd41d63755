#ifndef KAVRIK_DEVICES_ROVALO_GUI_TESTS_COMBOENTRIES_H
#define KAVRIK_DEVICES_ROVALO_GUI_TESTS_COMBOENTRIES_H

#include <string>
#include <vector>

#include <QComboBox>

namespace devicedialogtest {

/// The texts of a combo box's list, in order.
inline std::vector<std::string> entries(const QComboBox& box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box.count(); ++i) {
    texts.push_back(box.itemText(i).toStdString());
  }
  return texts;
}

} // namespace devicedialogtest

#endif
