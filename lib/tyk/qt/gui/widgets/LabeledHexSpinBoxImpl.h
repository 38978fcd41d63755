#ifndef TYK_QT_GUI_WIDGETS_LABELEDHEXSPINBOXIMPL_H
#define TYK_QT_GUI_WIDGETS_LABELEDHEXSPINBOXIMPL_H

#include "tyk/qt/gui/widgets/HexSpinBox.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// The inner box of LabeledHexSpinBox: a HexSpinBox whose line edit can be replaced.
class LabeledHexSpinBoxImpl : public HexSpinBox {
  Q_OBJECT
public:
  explicit LabeledHexSpinBoxImpl(QWidget* parent = nullptr) : HexSpinBox(parent) {}
  using HexSpinBox::setLineEdit;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
