#include "ProgramList.h"

namespace kavrik {
namespace units {
namespace cobotta {

QStringList splitProgramList(const QString& text) { return text.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

} // namespace cobotta
} // namespace units
} // namespace kavrik
