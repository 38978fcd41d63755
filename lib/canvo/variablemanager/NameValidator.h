#ifndef CANVO_VARIABLEMANAGER_NAMEVALIDATOR_H
#define CANVO_VARIABLEMANAGER_NAMEVALIDATOR_H

#include <QRegularExpression>
#include <QStringList>
#include <QValidator>

#include "canvo/project/GlobalVariable.h"

namespace canvo {
namespace project {
class Project;
}
namespace variablemanager {

/// Accepts a global-variable name that the project does not use yet (the given variable's own
/// name excepted) and that is a valid name; any other text is intermediate, never invalid, so that
/// the user can always type on.
class NameValidator : public QValidator {
  Q_OBJECT
public:
  NameValidator(project::Project* project, const project::GlobalVariablePtr& variable, QObject* parent);

  State validate(QString& input, int& pos) const override;

private:
  QStringList _taken;
  QRegularExpression _pattern;
};

} // namespace variablemanager
} // namespace canvo

#endif
