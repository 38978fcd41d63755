#include "tyk/qt/gui/widgets/CheckBox.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

bool CheckBox::hitButton(const QPoint& pos) const { return !_readOnly && QCheckBox::hitButton(pos); }

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
