#include "canvo/variablemanager/NameValidator.h"

#include "canvo/project/Project.h"

namespace canvo {
namespace variablemanager {

namespace {

// A name starts with a letter or an underscore and goes on with letters, digits and underscores.
const char* const NamePattern = "([a-z]|[A-Z]|_)+([a-z]|[A-Z]|[0-9]|_)*";

} // namespace

NameValidator::NameValidator(project::Project* project, const project::GlobalVariablePtr& variable,
                             QObject* parent)
    : QValidator(parent), _taken(project->globalVariableNames()),
      _pattern(QStringLiteral("^%1$").arg(QLatin1String(NamePattern))) {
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
