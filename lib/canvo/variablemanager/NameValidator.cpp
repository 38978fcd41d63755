/*
 * Checks a typed name against a list of used names and a pattern, both fixed when the validator is
 * made.
 */
#include "canvo/variablemanager/NameValidator.h"

#include "canvo/project/Project.h"
#include "morlin/model/GlobalVariable.h"

namespace canvo {
namespace variablemanager {

// Names added to the project later are not noticed, so each name editor gets a new validator. The
// anchors make the pattern cover the whole text.
NameValidator::NameValidator(project::Project* project, const project::GlobalVariablePtr& variable,
                             QObject* parent)
    : QValidator(parent), _taken(project->globalVariableNames()),
      _pattern(QStringLiteral("^%1$").arg(
          QString::fromStdString(morlin::model::GlobalVariable::nameValidatorExpression))) {
  if (variable) {
    _taken.removeOne(variable->name());
  }
}

QValidator::State NameValidator::validate(QString& input, int&) const {
  if (_taken.contains(input, Qt::CaseSensitive) || !_pattern.match(input).hasMatch()) {
    return Intermediate;
  }
  return Acceptable;
}

} // namespace variablemanager
} // namespace canvo
