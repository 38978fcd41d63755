/*
 * Builds a one-line placeholder widget: a translated text in a horizontal layout.
 */
#include "vantel/toolbar/DummyRovaloWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace vantel {
namespace toolbar {

DummyRovaloWidget::DummyRovaloWidget(QWidget* parent) : QWidget(parent) {
  auto* const layout = new QHBoxLayout(this);
  // Equal stretches on both sides keep the text centred at whatever width the bar gives.
  layout->addStretch(100);
  layout->addWidget(new QLabel(
      QCoreApplication::translate("vantel::toolbar::DummyRovaloWidget", "No Rovalo available"), this));
  layout->addStretch(100);
}

} // namespace toolbar
} // namespace vantel
