#include "vantel/Application.h"

#include <QIcon>

#include "vantel/CommandLine.h"
#include "vantel/SplashBackground.h"

namespace vantel {

namespace {

// Only the main thread delivers the events whose handlers may throw into here.
std::exception_ptr pendingError;
// Ending the event loop outside QCoreApplication::exec would make every later loop, also the one
// of the error box, end at once.
bool eventLoopRunning = false;

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  return guarded([&] { return QApplication::notify(receiver, event); });
}

void Application::setIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("TYK GmbH"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("tyk.invalid"));
  QCoreApplication::setApplicationName(applicationTitle());
}

void Application::setIcon() {
  initResources();
  QIcon icon;
  for (int size : {16, 32, 64}) {
    icon.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size), QIcon::Normal, QIcon::Off);
  }
  QApplication::setWindowIcon(icon);
}

bool Application::guarded(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (...) {
    if (!pendingError) {
      pendingError = std::current_exception();
    }
    if (eventLoopRunning) {
      QCoreApplication::exit(-1);
    }
    return false;
  }
}

int Application::runEventLoop() {
  eventLoopRunning = true;
  const int result = QCoreApplication::exec();
  eventLoopRunning = false;
  return result;
}

std::exception_ptr Application::takePendingError() {
  std::exception_ptr error = pendingError;
  pendingError = nullptr;
  return error;
}

} // namespace vantel
