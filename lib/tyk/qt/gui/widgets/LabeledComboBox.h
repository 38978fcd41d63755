/*
 * Wraps a QComboBox so that a form can treat caption and box as one widget. Calls and slots go
 * straight to the inner box, and its signals come back as the composite's own. Signals with both
 * an int and a text overload need qOverload when connected by pointer.
 */
#ifndef TYK_QT_GUI_WIDGETS_LABELEDCOMBOBOX_H
#define TYK_QT_GUI_WIDGETS_LABELEDCOMBOBOX_H

#include <QComboBox>
#include <QVariant>

#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and a plain combo box in a row.
class LabeledComboBox : public AbstractLabeledWidget {
  Q_OBJECT
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
public:
  explicit LabeledComboBox(QWidget* parent = nullptr);
  LabeledComboBox(const QString& text, QWidget* parent = nullptr);

  QWidget* widget() const override { return _comboBox; }
  int currentIndex() const { return _comboBox->currentIndex(); }
  void addItem(const QString& text, const QVariant& data = QVariant()) { _comboBox->addItem(text, data); }
  /// The data of the given role at the current index.
  QVariant currentItemData(int role = Qt::UserRole) const { return _comboBox->currentData(role); }

public slots:
  // Dropping the items leaves the current index at -1.
  void clear() { _comboBox->clear(); }
  // The two edit-text slots act only on an editable box, which a new QComboBox is not.
  void clearEditText() { _comboBox->clearEditText(); }
  void setCurrentIndex(int index) { _comboBox->setCurrentIndex(index); }
  void setEditText(const QString& text) { _comboBox->setEditText(text); }

signals:
  void activated(int index);
  void activated(const QString& text);
  void currentIndexChanged(int index);
  void currentIndexChanged(const QString& text);
  void highlighted(int index);
  void highlighted(const QString& text);
  void editTextChanged(const QString& text);

private:
  void init();
  // A child of this widget, so Qt deletes it; it is unset until init() has run.
  QComboBox* _comboBox;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
