/*
 * Ties one edit field to the block's input "value" in both directions. The stored pose becomes
 * text in the constructor and again in update, when the history holds a value. Typed text is
 * checked by the validator and arrives through valueChanged in on_valueChanged, which turns it
 * into a pose and writes the input.
 */
#include "Constant.h"

#include <QHBoxLayout>

#include "PoseTextValidator.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/navigation/Pose.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

Variant friendlyText(const Variant& value) {
  return Variant(tyk::navigation::poseToFriendlyString(value.get<tyk::navigation::Pose>()));
}

} // namespace

// The first text comes straight from the input, so the field shows the pose before any update.
Constant::Constant(plugin::gui::UnitDelegate& delegate)
    : UnitSchematic(delegate), _validator(new PoseTextValidator(this)),
      _edit(new plugin::gui::widgets::ValueEdit(friendlyText(readInput("value")), "string", true, false,
                                                this)) {
  _edit->setStringInputValidator(_validator);
  connect(_edit, &plugin::gui::widgets::ValueEdit::valueChanged, this, &Constant::on_valueChanged);
  delegate.registerInput("value", 1);
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_edit);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumWidth(20);
  translate();
}

void Constant::on_valueChanged(tyk::core::Variant value) {
  // Blanks around the numbers would read as a third number 0.
  const QString text = QString::fromStdString(value.toString()).simplified();
  // By now "  100   200 90 " has become "100 200 90".
  writeInput("value", Variant(tyk::navigation::poseFromFriendlyString(text.toStdString())));
}

void Constant::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // Without a value in the history the field keeps its text.
  if (newestValue(bundle.getInputHistory("value"), &value)) {
    _edit->update(friendlyText(value), "string", true);
  }
}

void Constant::translate() {
  _edit->translate();
  // Set here and not just once in the constructor, so that a change of language replaces the hint
  // as well.
  _edit->setRefusalHint(
      trans("Type two or three numbers separated by blanks: x and y in mm, then the orientation in degrees "
            "if wanted (for example 100 200 90)."));
}

QSize Constant::sizeHint() const { return _edit->sizeHint(); }

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
