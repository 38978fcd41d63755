#include "lumbra/interpreter/WorkingFolder.h"

namespace lumbra {
namespace interpreter {

QString workingFolderFor(const QString& applicationFolder) {
  const QString installation = QString("vantel%1").arg(2);
  const Qt::CaseSensitivity anyCase = Qt::CaseInsensitive;
  if (applicationFolder.endsWith("bin", anyCase)) {
    return applicationFolder;
  }
  if (applicationFolder.endsWith("target", anyCase)) {
    return applicationFolder + "/../" + installation;
  }
  for (const char* buildType :
       {"target/debug", "target/release", "target/minsizerel", "target/relwithdebinfo"}) {
    if (applicationFolder.endsWith(buildType, anyCase)) {
      return applicationFolder + "/../../" + installation;
    }
  }
  return QString();
}

} // namespace interpreter
} // namespace lumbra
