#include "Toolbar.h"

#include <QHBoxLayout>

#include "AddressInput.h"
#include "ConnectButton.h"

namespace rovalogui {

Toolbar::Toolbar(plugin::gui::DeviceDelegate& delegate)
    : Rovalo(delegate, nullptr, QStringLiteral("toolbar")) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  connectButton()->setFixedSize(27, 27);
  connectButton()->setIconSize(QSize(27, 27));
  auto* const layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  layout->addWidget(connectButton());
  layout->addWidget(addressInput());
  setMaximumWidth(250);
}

Toolbar::~Toolbar() = default;

} // namespace rovalogui
