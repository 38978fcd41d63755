#ifndef CANVO_PROJECT_RENAMESDFVALIDATOR_H
#define CANVO_PROJECT_RENAMESDFVALIDATOR_H

#include <QStringList>
#include <QValidator>

namespace canvo {
namespace project {

/// Subprogram names: ASCII letters and digits, blanks, '#', '_', '-' and '|'; not "nop", not
/// starting with '-' or a blank, not ending with a blank and not in the list of taken names. Never
/// answers Invalid, so anything can be typed; only acceptable names enable OK.
class RenameSDFValidator : public QValidator {
  Q_OBJECT
public:
  explicit RenameSDFValidator(QObject* parent = nullptr);

  /// Replaces the list of names that are taken.
  void setInvalidNames(const QStringList& names) { _invalidNames = names; }
  State validate(QString& input, int& pos) const override;

private:
  QStringList _invalidNames;
};

} // namespace project
} // namespace canvo

#endif
