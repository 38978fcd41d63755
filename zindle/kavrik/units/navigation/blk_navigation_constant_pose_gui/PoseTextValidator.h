#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_POSETEXTVALIDATOR_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_POSETEXTVALIDATOR_H

#include <QRegExpValidator>

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

/// The text form of a constant pose: exactly two or three numbers (x, y and an optional
/// orientation in degrees) separated by white space, each an optional minus sign, digits and an
/// optional decimal part ("12.", "12.5"). A text that can still become one while typing (fewer
/// numbers, a lone "-") is intermediate; anything else is refused.
class PoseTextValidator : public QRegExpValidator {
public:
  explicit PoseTextValidator(QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;
  /// The same check on a text that is not being edited.
  static State check(const QString& input);
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
