#ifndef TYK_QT_GUI_WIDGETS_CHECKBOX_H
#define TYK_QT_GUI_WIDGETS_CHECKBOX_H

#include <QCheckBox>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A check box that mouse clicks do not toggle while it is read-only.
class CheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
  explicit CheckBox(QWidget* parent = nullptr);
  CheckBox(const QString& text, QWidget* parent = nullptr);

  bool isReadOnly() const { return _readOnly; }
  void setReadOnly(bool readOnly) { _readOnly = readOnly; }

  bool hitButton(const QPoint& pos) const override;

private:
  bool _readOnly = false;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
