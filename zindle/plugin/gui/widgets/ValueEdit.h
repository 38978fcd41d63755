#ifndef PLUGIN_GUI_WIDGETS_VALUEEDIT_H
#define PLUGIN_GUI_WIDGETS_VALUEEDIT_H

#include <QStackedWidget>
#include <QString>

#include "tyk/core/Variant.h"

class QComboBox;
class QLineEdit;
class QRegExpValidator;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class SpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace plugin {
namespace gui {
namespace widgets {

/// One field that edits a value by its variable's type name: "float" and "double" as a number,
/// "bool" as a choice of true and false, "string" as a text, anything else as an integer; an
/// empty value shows "n/a". Every finished edit, and every switch to another page, emits the
/// value read from the page shown.
///
/// The click (or key, or a table's opening of the editor) that begins an edit selects the whole
/// value, so that what is typed next replaces it; a click during the edit places the cursor.
class ValueEdit : public QStackedWidget {
  Q_OBJECT
public:
  typedef tyk::core::variant::Variant Variant;

  /// With trackFocus, Tab, Backtab, Return and Enter in a page end its editing.
  ValueEdit(const Variant& value, const QString& typeName, bool editable, bool trackFocus, QWidget* parent);
  ~ValueEdit() override;

  /// The text the number page shows for a value: its float with seven significant digits, in the
  /// chosen language's number format. A table that shows the value beside this editor shows it so.
  static QString floatText(const Variant& value);

  /// Shows a new value on the page its type name selects.
  void update(const Variant& value, const QString& typeName, bool editable);
  using QStackedWidget::update;
  Variant getValue() const { return _value; }
  /// "float", "bool", "string" or "int" by the page shown; "na" when none is.
  QString type() const;
  /// The truth-value page's entries in the current language.
  void translate();
  void setStringInputValidator(QRegExpValidator* validator);
  /// What the text page says, as its tool tip, while the validator does not accept its text; the
  /// page is then tinted as refused.
  void setRefusalHint(const QString& hint);

  bool eventFilter(QObject* watched, QEvent* event) override;
  QSize sizeHint() const override;

signals:
  void valueChanged(tyk::core::Variant value);
  void lostFocus();

public slots:
  void on_floatInput_editingFinished();
  void on_intInput_editingFinished();
  void on_boolInput_activated(int index);
  void on_stringInput_editingFinished();
  void on_editor_lostFocus();

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void finish(const Variant& value);
  void finishString();
  /// Tints the text page and gives it the refusal hint while its validator refuses its text.
  void showAcceptance();
  /// Selects the whole text of the page shown, to be typed over.
  void selectWholeValue();

  tyk::qt::gui::widgets::SpinBox* _intInput;
  QLineEdit* _floatInput;
  QComboBox* _boolInput;
  QLineEdit* _stringInput;
  Variant _value;
  /// Tab, Backtab, Return and Enter end a page's editing.
  bool _trackFocus = false;
  /// The press that gave a page the focus has not been released yet.
  bool _selectOnRelease = false;
  QString _refusalHint;
};

} // namespace widgets
} // namespace gui
} // namespace plugin

#endif
