#include "plugin/gui/widgets/ValueEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QToolTip>

#include <climits>
#include <string>

#include "tyk/core/variant/VariantMetaType.h"
#include "tyk/qt/gui/widgets/SpinBox.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace plugin {
namespace gui {
namespace widgets {

namespace {

/// A text wider than its field shows its beginning, as it is read (a number's first digits, not
/// its last ones); a field being edited keeps its cursor where the user put it.
void showFromTheStart(QLineEdit* line) {
  if (!line->hasFocus()) {
    line->setCursorPosition(0);
  }
}

/// The number a text of the number page stands for (read in the chosen language, a point accepted
/// as well); a text that is no number gives zero.
float floatOfText(const QString& text) { return float(tyk::qt::translation::NumberFormat::toDouble(text)); }

} // namespace

ValueEdit::ValueEdit(const Variant& value, const QString& typeName, bool editable, bool trackFocus,
                     QWidget* parent)
    : QStackedWidget(parent), _intInput(new tyk::qt::gui::widgets::SpinBox), _floatInput(new QLineEdit),
      _boolInput(new QComboBox), _stringInput(new QLineEdit), _value(value) {
  // Queued connections and signal spies by the signal's text need the alias name registered.
  static const int aliasType = qRegisterMetaType<tyk::core::variant::Variant>("tyk::core::Variant");
  Q_UNUSED(aliasType);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  addWidget(_floatInput);
  _boolInput->addItems({QString(), QString()});
  _boolInput->setEditable(false);
  addWidget(_boolInput);
  _intInput->setRange(INT_MIN, INT_MAX);
  _intInput->setSingleStep(1);
  addWidget(_intInput);
  _stringInput->setEnabled(false);
  addWidget(_stringInput);

  connect(_floatInput, &QLineEdit::editingFinished, this, &ValueEdit::on_floatInput_editingFinished);
  connect(_intInput, qOverload<>(&QAbstractSpinBox::editingFinished), this,
          &ValueEdit::on_intInput_editingFinished);
  connect(_intInput, &tyk::qt::gui::widgets::SpinBox::lostFocus, this, &ValueEdit::on_editor_lostFocus);
  connect(_boolInput, qOverload<int>(&QComboBox::activated), this, &ValueEdit::on_boolInput_activated);
  connect(_stringInput, &QLineEdit::editingFinished, this, &ValueEdit::on_stringInput_editingFinished);

  _trackFocus = trackFocus;
  for (QWidget* page : {static_cast<QWidget*>(_floatInput), static_cast<QWidget*>(_boolInput),
                        static_cast<QWidget*>(_intInput), static_cast<QWidget*>(_stringInput)}) {
    page->installEventFilter(this);
  }
  // The spin box's own line takes the clicks into it.
  if (QLineEdit* const line = _intInput->findChild<QLineEdit*>()) {
    line->installEventFilter(this);
  }
  translate();
  update(value, typeName, editable);
}

ValueEdit::~ValueEdit() = default;

QString ValueEdit::floatText(const Variant& value) {
  return tyk::qt::translation::NumberFormat::toText(value.toFloat(), 'g', 7);
}

void ValueEdit::update(const Variant& value, const QString& typeName, bool editable) {
  QWidget* page;
  if (value.isEmpty()) {
    page = _stringInput;
    _stringInput->setText(tr("n/a"));
  } else if (typeName == "float" || typeName == "double") {
    page = _floatInput;
    _floatInput->setEnabled(true);
    _floatInput->setText(floatText(value));
    showFromTheStart(_floatInput);
  } else if (typeName == "bool") {
    page = _boolInput;
    const QSignalBlocker blocker(_boolInput);
    _boolInput->setCurrentIndex(value.toBool() ? 0 : 1);
  } else if (typeName == "string") {
    page = _stringInput;
    _stringInput->setEnabled(true);
    _stringInput->setText(QString::fromStdString(value.toString()));
    showFromTheStart(_stringInput);
  } else {
    page = _intInput;
    _intInput->directSetValue(value.toInt());
  }
  _value = value;
  setEnabled(editable);
  if (page == currentWidget()) {
    return;
  }
  setCurrentWidget(page);
  if (page == _floatInput) {
    finish(Variant(floatOfText(_floatInput->text())));
  } else if (page == _boolInput) {
    on_boolInput_activated(_boolInput->currentIndex());
  } else if (page == _stringInput) {
    finishString();
  } else {
    on_intInput_editingFinished();
  }
}

QString ValueEdit::type() const {
  const QWidget* page = currentWidget();
  if (page == _floatInput) {
    return "float";
  }
  if (page == _boolInput) {
    return "bool";
  }
  if (page == _stringInput) {
    return "string";
  }
  if (page == _intInput) {
    return "int";
  }
  return "na";
}

void ValueEdit::translate() {
  _boolInput->setItemText(0, tyk::qt::translation::NumberFormat::truthText(true));
  _boolInput->setItemText(1, tyk::qt::translation::NumberFormat::truthText(false));
}

namespace {

// As a paragraph a tool tip wraps: a long hint (the German one longer still) stays narrower than
// the window instead of running to the screen's edge.
QString wrappingTip(const QString& hint) { return QStringLiteral("<p>%1</p>").arg(hint.toHtmlEscaped()); }

} // namespace

void ValueEdit::setStringInputValidator(QRegExpValidator* validator) {
  _stringInput->setValidator(validator);
  connect(_stringInput, &QLineEdit::textChanged, this, &ValueEdit::showAcceptance, Qt::UniqueConnection);
  // A key the validator swallows leaves no trace in the text: the hint says why at once.
  connect(
      _stringInput, &QLineEdit::inputRejected, this,
      [this] {
        if (!_refusalHint.isEmpty()) {
          QToolTip::showText(_stringInput->mapToGlobal(QPoint(0, _stringInput->height())),
                             wrappingTip(_refusalHint), _stringInput);
        }
      },
      Qt::UniqueConnection);
  showAcceptance();
}

void ValueEdit::setRefusalHint(const QString& hint) {
  _refusalHint = hint;
  showAcceptance();
}

void ValueEdit::showAcceptance() {
  const bool refused = _stringInput->validator() && !_stringInput->hasAcceptableInput();
  QPalette palette = QApplication::palette(_stringInput);
  if (refused) {
    palette.setColor(QPalette::Base, QColor(255, 205, 205));
  }
  _stringInput->setPalette(palette);
  _stringInput->setToolTip(refused && !_refusalHint.isEmpty() ? wrappingTip(_refusalHint) : QString());
}

QSize ValueEdit::sizeHint() const { return QSize(60, 20); }

void ValueEdit::finish(const Variant& value) {
  _value = value;
  emit valueChanged(_value);
}

void ValueEdit::on_floatInput_editingFinished() {
  showFromTheStart(_floatInput);
  // The shown text of the committed value stands for that value itself: read back, its seven
  // digits would change a value that nobody edited.
  if (!_value.isEmpty() && _floatInput->text() == floatText(_value)) {
    return;
  }
  finish(Variant(floatOfText(_floatInput->text())));
}

void ValueEdit::on_intInput_editingFinished() { finish(Variant(_intInput->value())); }

void ValueEdit::on_boolInput_activated(int index) {
  finish(Variant(index == 0));
  emit lostFocus();
}

void ValueEdit::on_stringInput_editingFinished() {
  // The line edit reports the end of editing again whenever it loses the focus: an unchanged
  // text is no new edit.
  if (!_value.isEmpty() && _stringInput->text().toStdString() == _value.toString()) {
    emit lostFocus();
    return;
  }
  finishString();
}

void ValueEdit::finishString() {
  finish(Variant(_stringInput->text().toStdString()));
  emit lostFocus();
}

void ValueEdit::on_editor_lostFocus() { emit lostFocus(); }

void ValueEdit::selectWholeValue() {
  if (currentWidget() == _floatInput || currentWidget() == _stringInput) {
    static_cast<QLineEdit*>(currentWidget())->selectAll();
  } else if (currentWidget() == _intInput) {
    _intInput->selectAll();
  }
}

bool ValueEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == currentWidget()) {
    // An edit begun by a click, a key or its opening as a table's editor takes the whole value;
    // the focus coming back with its window or from a menu keeps the cursor where it was.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::MenuBarFocusReason) {
      QMetaObject::invokeMethod(this, [this] { selectWholeValue(); }, Qt::QueuedConnection);
      // The press that gave the focus places the cursor after this: its release selects again.
      _selectOnRelease = reason == Qt::MouseFocusReason;
    }
  } else if (event->type() == QEvent::FocusOut && watched == currentWidget()) {
    _selectOnRelease = false;
  } else if (event->type() == QEvent::MouseButtonRelease && _selectOnRelease) {
    _selectOnRelease = false;
    QMetaObject::invokeMethod(this, [this] { selectWholeValue(); }, Qt::QueuedConnection);
  }
  if (!_trackFocus || event->type() != QEvent::KeyPress) {
    return QStackedWidget::eventFilter(watched, event);
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter) {
    return QStackedWidget::eventFilter(watched, event);
  }
  // Losing the focus ends the editing and so runs the page's finishing slot once.
  if (QWidget* page = currentWidget()) {
    page->clearFocus();
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The page still gets the key, but its own end-of-editing signal on Return would finish
    // the same edit a second time.
    const QSignalBlocker blocker(watched);
    watched->event(event);
    return true;
  }
  return QStackedWidget::eventFilter(watched, event);
}

void ValueEdit::focusInEvent(QFocusEvent* event) {
  if (QWidget* page = currentWidget()) {
    page->setFocus(event->reason());
  }
  QStackedWidget::focusInEvent(event);
}

void ValueEdit::focusOutEvent(QFocusEvent* event) { QStackedWidget::focusOutEvent(event); }

} // namespace widgets
} // namespace gui
} // namespace plugin
