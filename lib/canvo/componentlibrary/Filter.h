#ifndef CANVO_COMPONENTLIBRARY_FILTER_H
#define CANVO_COMPONENTLIBRARY_FILTER_H

#include <QWidget>

class QLabel;
class QLineEdit;

namespace canvo {
namespace componentlibrary {

class FilterClearButton;

/// The search field: announces the typed term 350 ms after the last keystroke.
class Filter : public QWidget {
  Q_OBJECT
public:
  explicit Filter(QWidget* parent);

  QLineEdit* lineEdit() const { return _lineEdit; }
  FilterClearButton* clearButton() const { return _clearButton; }

signals:
  void filterTermChanged(const QString& term);

public slots:
  void translate();

protected:
  /// Esc in the line edit empties it, as the clear button does.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private slots:
  void on_lineEdit_textChanged(const QString& text);

private:
  QLabel* _label;
  QLineEdit* _lineEdit;
  FilterClearButton* _clearButton;
  int _timerHandle = 0;
};

} // namespace componentlibrary
} // namespace canvo

#endif
