#ifndef TYK_QT_GUI_WIDGETS_SCIENCESPINBOX_H
#define TYK_QT_GUI_WIDGETS_SCIENCESPINBOX_H

#include <QChar>
#include <QDoubleSpinBox>
#include <QString>
#include <QValidator>
#include <QVariant>

class QDoubleValidator;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A double spin box that shows and accepts numbers in scientific notation (1.5e-07) as well as in
/// plain form over the whole range of a double. The base spin box keeps 1000 decimals so that it
/// never rounds the value; the digits shown are the box's own display decimals.
class ScienceSpinBox : public QDoubleSpinBox {
  Q_OBJECT
public:
  explicit ScienceSpinBox(QWidget* parent = nullptr);

  /// Display precision: significant digits in 'g' format, digits after the point in 'f' format.
  /// These hide the base operations, which keep their own (large) precision.
  int decimals() const { return _decimals; }
  void setDecimals(int value) { _decimals = value; }

  void setForceNonScientific(bool force) { _forceNonScientific = force; }

  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  void stepBy(int steps) override;

  /// The value written with the display precision and read back.
  double round(double value) const;

  /// The text without prefix and suffix, trimmed; pos (when given) loses what the trimming removed.
  QString stripped(const QString& text, int* pos = nullptr) const;

  /// The three-state check of a text; returns its value (a double) and sets state.
  QVariant validateAndInterpret(QString& input, int& pos, QValidator::State& state) const;

  /// Whether a number outside the bounds could still become valid by typing more digits.
  bool isIntermediateValue(const QString& str) const;
  static bool isIntermediateValueHelper(qint64 num, qint64 min, qint64 max, qint64* match = nullptr);

  QChar decimalPoint() const { return _decimalPoint; }
  QChar groupSeparator() const { return _groupSeparator; }

public slots:
  void stepUp();
  void stepDown();

protected:
  /// A change of the box's locale (a new language chosen) takes its decimal point and group
  /// separator, and the text is shown anew in them.
  bool event(QEvent* event) override;

private:
  void initLocalValues(QWidget* parent);
  void takeLocale(const QLocale& locale);

  int _decimals;
  QChar _decimalPoint;
  QChar _groupSeparator;
  QDoubleValidator* _validator;
  bool _forceNonScientific;

  // The last validation and what it depended on besides the text: a change of bounds, prefix,
  // suffix, special-value text or display precision makes it stale.
  struct Cache {
    QString text;
    QValidator::State state = QValidator::Invalid;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    QString prefix;
    QString suffix;
    QString specialValueText;
    int decimals = 0;
  };
  mutable Cache _cache;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
