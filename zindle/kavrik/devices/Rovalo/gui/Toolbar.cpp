#include "Toolbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSettings>
#include <QToolButton>

#include "AddressInput.h"
#include "ConnectButton.h"
#include "WorldPanel.h"
#include "tyk/qt/ToolWindow.h"
#include "tyk/qt/WindowPlace.h"

namespace rovalogui {

const char* const Toolbar::WorldPlaceKey = "Rovalo/worldWindow";

Toolbar::Toolbar(plugin::gui::DeviceDelegate& delegate)
    : Rovalo(delegate, nullptr, QStringLiteral("toolbar")), _delegate(delegate),
      _worldButton(new QToolButton(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  connectButton()->setFixedSize(27, 27);
  connectButton()->setIconSize(QSize(27, 27));
  auto* const layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  layout->addWidget(connectButton());
  layout->addWidget(addressInput());
  _worldButton->setObjectName("TYK GmbH Rovalo WorldButton");
  _worldButton->setFixedHeight(27);
  layout->addWidget(_worldButton);
  connect(_worldButton, &QToolButton::clicked, this, &Toolbar::showWorld);
  setMaximumWidth(250);
  translate();
}

Toolbar::~Toolbar() {
  if (_worldWindow && _worldWindow->isVisible()) {
    keepWorldPlace();
  }
  delete _worldWindow.data();
}

void Toolbar::translate() {
  Rovalo::translate();
  _worldButton->setText(trans("World"));
  _worldButton->setToolTip(trans("Show the simulated robot's world."));
  if (_worldWindow) {
    _worldWindow->setWindowTitle(trans("Robot world"));
    _worldWindow->translate();
  }
}

void Toolbar::showWorld() {
  if (!_worldWindow) {
    _worldWindow = new WorldPanel(_delegate, nullptr);
    // The main window's: above it while it is used, and its shortcuts work in the World window.
    tyk::qt::ownToolWindow(_worldWindow, this);
    _worldWindow->setWindowTitle(trans("Robot world"));
    _worldWindow->resize(640, 520);
    // Where the user left it last, else beside or inside the work area (a window with no place
    // of its own would open at the screen's corner, over the menu and the Start button).
    if (!_worldWindow->restoreGeometry(QSettings().value(WorldPlaceKey).toByteArray())) {
      tyk::qt::placeToolWindow(_worldWindow, this);
      _placedAt = _worldWindow->geometry();
    }
    _worldWindow->installEventFilter(this);
  }
  _worldWindow->show();
  _worldWindow->raise();
  _worldWindow->activateWindow();
}

void Toolbar::keepWorldPlace() const {
  // Only a place the user chose is kept: a window left where it was placed by itself is placed
  // anew next time, clear of the controls of the tab shown then.
  if (_worldWindow->geometry() != _placedAt) {
    QSettings().setValue(WorldPlaceKey, _worldWindow->saveGeometry());
  }
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _worldWindow.data() && event->type() == QEvent::Hide) {
    keepWorldPlace();
  }
  return Rovalo::eventFilter(watched, event);
}

} // namespace rovalogui
