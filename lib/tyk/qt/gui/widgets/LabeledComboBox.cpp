/*
 * Builds the combo box, hands over to setupLayout and passes the box's signals on as the
 * composite's own.
 */
#include "tyk/qt/gui/widgets/LabeledComboBox.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

// init() runs from this constructor because a virtual call to widget() in the base constructor
// would not reach this class.
LabeledComboBox::LabeledComboBox(QWidget* parent) : AbstractLabeledWidget(parent) { init(); }

LabeledComboBox::LabeledComboBox(const QString& text, QWidget* parent) : AbstractLabeledWidget(text, parent) {
  init();
}

void LabeledComboBox::init() {
  // The box must exist before setupLayout, since widget() returns this pointer.
  _comboBox = new QComboBox(this);
  setupLayout();
  using Self = LabeledComboBox;
  connect(_comboBox, qOverload<int>(&QComboBox::activated), this, qOverload<int>(&Self::activated));
  connect(_comboBox, &QComboBox::textActivated, this, qOverload<const QString&>(&Self::activated));
  connect(_comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
          qOverload<int>(&Self::currentIndexChanged));
  // currentTextChanged also fires when text is typed into an editable box, so this overload can
  // arrive without an index change.
  connect(_comboBox, &QComboBox::currentTextChanged, this,
          qOverload<const QString&>(&Self::currentIndexChanged));
  connect(_comboBox, qOverload<int>(&QComboBox::highlighted), this, qOverload<int>(&Self::highlighted));
  connect(_comboBox, &QComboBox::textHighlighted, this, qOverload<const QString&>(&Self::highlighted));
  connect(_comboBox, &QComboBox::editTextChanged, this, &Self::editTextChanged);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
