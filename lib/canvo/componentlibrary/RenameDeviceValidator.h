#ifndef CANVO_COMPONENTLIBRARY_RENAMEDEVICEVALIDATOR_H
#define CANVO_COMPONENTLIBRARY_RENAMEDEVICEVALIDATOR_H

#include <QStringList>
#include <QValidator>

namespace canvo {
namespace componentlibrary {

/// Device names: ASCII letters and digits, blanks, '#', '_', '-' and '|', not taken. Never answers
/// Invalid, so anything can be typed; only acceptable names enable OK.
class RenameDeviceValidator : public QValidator {
  Q_OBJECT
public:
  explicit RenameDeviceValidator(QObject* parent);

  void setInvalidNames(const QStringList& names) { _invalidNames = names; }
  State validate(QString& text, int& position) const override;

private:
  QStringList _invalidNames;
};

} // namespace componentlibrary
} // namespace canvo

#endif
