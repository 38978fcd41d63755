#ifndef TYK_QT_GUI_WIDGETS_LABELEDSPINBOXSIGNALS_H
#define TYK_QT_GUI_WIDGETS_LABELEDSPINBOXSIGNALS_H

#include <QAbstractSpinBox>
#include <QObject>
#include <QString>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// Forwards the value, text and editing-finished signals of a labelled composite's inner spin
/// box to the composite's signals of the same signatures.
template <class Value, class Inner, class Composite>
void forwardSpinBoxSignals(Inner* inner, Composite* composite) {
  QObject::connect(inner, qOverload<Value>(&Inner::valueChanged), composite,
                   qOverload<Value>(&Composite::valueChanged));
  QObject::connect(inner, &Inner::textChanged, composite,
                   qOverload<const QString&>(&Composite::valueChanged));
  QObject::connect(inner, &QAbstractSpinBox::editingFinished, composite, &Composite::editingFinished);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
