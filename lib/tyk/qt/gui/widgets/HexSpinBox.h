#ifndef TYK_QT_GUI_WIDGETS_HEXSPINBOX_H
#define TYK_QT_GUI_WIDGETS_HEXSPINBOX_H

#include <QSpinBox>
#include <QValidator>

class QRegExpValidator;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// An integer spin box that shows and reads its value in hexadecimal, zero-padded to a width.
class HexSpinBox : public QSpinBox {
  Q_OBJECT
  Q_PROPERTY(int textWidth READ textWidth WRITE setTextWidth)
public:
  explicit HexSpinBox(QWidget* parent = nullptr);

  /// The setters only store; the text follows at the next display update.
  int textWidth() const { return _textWidth; }
  void setTextWidth(int width) { _textWidth = width; }
  bool upperCase() const { return _upperCase; }
  void setUpperCase(bool upper) { _upperCase = upper; }

  QValidator::State validate(QString& text, int& pos) const override;
  int valueFromText(const QString& text) const override;
  QString textFromValue(int value) const override;

  /// Parses text without prefix and suffix; sets state and returns the value (the current one
  /// unless the text is Acceptable).
  int interpretText(QString& text, int& pos, QValidator::State& state) const;

private:
  QRegExpValidator* _validator;
  int _textWidth = 2;
  bool _upperCase = false;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
