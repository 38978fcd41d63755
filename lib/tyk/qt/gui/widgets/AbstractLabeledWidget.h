#ifndef TYK_QT_GUI_WIDGETS_ABSTRACTLABELEDWIDGET_H
#define TYK_QT_GUI_WIDGETS_ABSTRACTLABELEDWIDGET_H

#include <QString>
#include <QWidget>

class QLabel;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and one inner widget in a row; the caption is shown followed by a separator.
class AbstractLabeledWidget : public QWidget {
  Q_OBJECT
public:
  explicit AbstractLabeledWidget(QWidget* parent = nullptr);
  AbstractLabeledWidget(const QString& text, QWidget* parent = nullptr);

  virtual QWidget* widget() const = 0;

  void setLabelText(const QString& text);
  void setSeparator(const QString& separator);
  QLabel* label() const { return _label; }

public slots:
  /// Enable or disable caption and inner widget, not the composite itself.
  void setEnabled(bool enabled);
  void setDisabled(bool disabled);

protected:
  /// Called by every derived constructor once the inner widget exists.
  void setupLayout();

private:
  QLabel* _label;
  QString _text;
  QString _separator;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
