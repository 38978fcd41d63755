#include "vantel/toolbar/Bar.h"

namespace vantel {
namespace toolbar {

Bar::Bar(QWidget* parent) : QToolBar(tr("Toolbar"), parent) {
  // The window's stored layout finds the tool bar by this name.
  setObjectName(QStringLiteral("Toolbar"));
}

} // namespace toolbar
} // namespace vantel
