/*
 * Collects typing in a search field and emits the term once the typing pauses. Each text change,
 * whether from a key, the clear button or Esc, restarts one timer, and timerEvent sends the text
 * as it is when the timer fires.
 */
#include "canvo/componentlibrary/Filter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimerEvent>

#include "canvo/componentlibrary/FilterClearButton.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace componentlibrary {

Filter::Filter(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  _label = new QLabel(this);
  _lineEdit = new QLineEdit(this);
  _clearButton = new FilterClearButton(this);
  _label->setBuddy(_lineEdit);
  QHBoxLayout* const layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_label);
  layout->addSpacing(5);
  layout->addWidget(_lineEdit);
  layout->addWidget(_clearButton);
  connect(_clearButton, &QPushButton::clicked, _lineEdit, &QLineEdit::clear);
  connect(_lineEdit, &QLineEdit::textChanged, this, &Filter::on_lineEdit_textChanged);
  // Key presses go to the line edit, so this widget sees Esc only through an event filter.
  _lineEdit->installEventFilter(this);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Filter::translate);
  translate();
}

void Filter::translate() {
  _label->setText(tr("&Search:"));
  _lineEdit->setToolTip(tr("Enter search term"));
  _clearButton->setToolTip(tr("Clear search query"));
}

void Filter::on_lineEdit_textChanged(const QString&) {
  // Zero means that no timer is running. Typing "abc" quickly starts three timers but kills the
  // first two, so one signal goes out.
  if (_timerHandle != 0) {
    killTimer(_timerHandle);
  }
  _timerHandle = startTimer(350, Qt::CoarseTimer);
}

bool Filter::eventFilter(QObject* watched, QEvent* event) {
  // With an empty field Esc is not consumed and keeps its usual effect.
  if (watched == _lineEdit && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !_lineEdit->text().isEmpty()) {
    _lineEdit->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Filter::timerEvent(QTimerEvent* event) {
  if (event->timerId() != _timerHandle) {
    QWidget::timerEvent(event);
    return;
  }
  // Qt timers repeat until killed; without this the term would be emitted every 350 ms.
  killTimer(_timerHandle);
  _timerHandle = 0;
  emit filterTermChanged(_lineEdit->text());
}

} // namespace componentlibrary
} // namespace canvo
