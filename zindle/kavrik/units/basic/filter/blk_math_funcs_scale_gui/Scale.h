#ifndef KAVRIK_UNITS_BASIC_FILTER_DIALOG_SCALE_H
#define KAVRIK_UNITS_BASIC_FILTER_DIALOG_SCALE_H

#include <vector>

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"

class QComboBox;
class QLabel;

namespace kavrik {
namespace units {
namespace basic {
namespace filter {
namespace dialog {

/// The scale block's dialog: the formula (input "func", the entry's index) and its parameters
/// "a" to "d"; parameters the formula does not use are greyed out.
class Scale : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  /// One formula: its text, shown untranslated, and how many of a, b, c, d it uses.
  struct Formula {
    const char* text;
    int parameters;
  };
  static const std::vector<Formula>& formulas();

  explicit Scale(plugin::gui::UnitDelegate& delegate);
  ~Scale() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  QLabel* selectorLabel() const { return _label; }
  QComboBox* selector() const { return _selector; }
  /// Box 0 to 3: a, b, c, d.
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* parameter(int index) const { return _parameters[index]; }

public slots:
  void on_selector_currentIndexChanged(int index);
  void on_a_valueChanged(double value);
  void on_b_valueChanged(double value);
  void on_c_valueChanged(double value);
  void on_d_valueChanged(double value);
  /// Enables the boxes the formula uses. An index outside the list (a value the block holds
  /// but no entry stands for) enables all four.
  void updateParamInputs(int index);

private:
  void showFormula(int index);

  QLabel* _label;
  QComboBox* _selector;
  tyk::qt::gui::widgets::LabeledDoubleSpinBox* _parameters[4];
  std::vector<int> _parameterCounts;
};

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
