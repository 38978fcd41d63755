#include "vantel/RovaloTask.h"

namespace vantel {

RovaloTask::RovaloTask(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("RovaloTask")); }

void RovaloTask::setComponentEnabled(bool enabled) { setEnabled(enabled); }

} // namespace vantel
