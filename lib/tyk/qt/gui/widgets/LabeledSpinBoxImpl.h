#ifndef TYK_QT_GUI_WIDGETS_LABELEDSPINBOXIMPL_H
#define TYK_QT_GUI_WIDGETS_LABELEDSPINBOXIMPL_H

#include <QSpinBox>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// The inner box of LabeledSpinBox: a plain spin box whose line edit can be replaced.
class LabeledSpinBoxImpl : public QSpinBox {
  Q_OBJECT
public:
  explicit LabeledSpinBoxImpl(QWidget* parent = nullptr) : QSpinBox(parent) {}
  using QSpinBox::setLineEdit;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
