/*
 * Puts a caption beside an inner widget that derived classes supply through widget(). Text and
 * separator are stored apart, so changing one rebuilds the caption with the other.
 */
#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

// The label stays empty, without a lone separator, until a text or separator is set.
AbstractLabeledWidget::AbstractLabeledWidget(QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _separator(QStringLiteral(":")) {}

AbstractLabeledWidget::AbstractLabeledWidget(const QString& text, QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _text(text), _separator(QStringLiteral(":")) {
  _label->setText(_text + _separator);
}

void AbstractLabeledWidget::setLabelText(const QString& text) {
  _text = text;
  _label->setText(_text + _separator);
}

void AbstractLabeledWidget::setSeparator(const QString& separator) {
  _separator = separator;
  _label->setText(_text + _separator);
}

void AbstractLabeledWidget::setEnabled(bool enabled) {
  _label->setEnabled(enabled);
  widget()->setEnabled(enabled);
}

void AbstractLabeledWidget::setDisabled(bool disabled) { setEnabled(!disabled); }

// Cannot run in this class's constructor, where widget() is still pure virtual.
void AbstractLabeledWidget::setupLayout() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_label, 0);
  // The stretch of 1 against 0 gives spare width to the inner widget.
  layout->addWidget(widget(), 1);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
