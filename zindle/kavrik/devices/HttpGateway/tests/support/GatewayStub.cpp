#include "GatewayStub.h"

#include <chrono>
#include <map>
#include <thread>

#include <QCoreApplication>
#include <QJsonDocument>

#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/variant/VariantText.h"

namespace gatewaytest {

devicetest::DevicePlugin& pluginLibrary(const std::string& name) {
  // Never destroyed: the libraries' interface objects are statics that end before this would.
  static auto* const libraries = new std::map<std::string, std::unique_ptr<devicetest::DevicePlugin>>();
  auto& entry = (*libraries)[name];
  if (!entry) {
    entry.reset(new devicetest::DevicePlugin(name));
  }
  return *entry;
}

namespace {

// The application ends with the test program, before the static objects of Qt and of the loaded
// plug-ins go. A network access manager starts Qt's bearer thread (and a D-Bus thread beside it);
// the application's end stops them, while a process that exits with the application alive
// destroys the statics those threads still use under them, which crashed the odd test program
// at its exit after its tests had passed.
// Only the application made here: a test program with a main of its own keeps its application.
QCoreApplication* madeApplication = nullptr;

class ApplicationEnd : public ::testing::Environment {
public:
  void TearDown() override {
    if (madeApplication && QCoreApplication::instance() == madeApplication) {
      delete madeApplication;
    }
    madeApplication = nullptr;
  }
};

::testing::Environment* const applicationEnd = ::testing::AddGlobalTestEnvironment(new ApplicationEnd);

} // namespace

void ensureApplication() {
  static int argc = 1;
  static char name[] = "gateway_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    madeApplication = new QCoreApplication(argc, argv);
  }
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void processEventsFor(int milliseconds) {
  waitFor([] { return false; }, milliseconds);
}

GatewayStub::GatewayStub(const QString& mode) {
  ensureApplication();
  _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  _process.start(QStringLiteral(GATEWAY_PYTHON), {QStringLiteral(GATEWAY_STUB), mode});
  _process.waitForStarted(5000);
  waitFor([this] {
    readAvailable();
    return _port != 0 || _process.state() == QProcess::NotRunning;
  });
}

GatewayStub::~GatewayStub() {
  if (_process.state() != QProcess::NotRunning) {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }
}

void GatewayStub::set(const QString& method, const QString& path, const QString& kind, const QString& data) {
  const QString line = QStringLiteral("SET %1 %2 %3 %4\n").arg(method, path, kind, data);
  _process.write(line.toUtf8());
  _process.waitForBytesWritten(1000);
  const QString acknowledged = QStringLiteral("SET ") + path;
  waitFor([&] {
    readAvailable();
    return _lines.removeOne(acknowledged);
  });
}

void GatewayStub::readAvailable() {
  while (_process.canReadLine()) {
    const QString line = QString::fromUtf8(_process.readLine()).trimmed();
    if (line.startsWith(QLatin1String("PORT "))) {
      _port = line.mid(5).toInt();
    } else if (line.startsWith(QLatin1String("REQ "))) {
      _requests << QJsonDocument::fromJson(line.mid(4).toUtf8()).object();
    } else {
      _lines << line;
    }
  }
}

QList<QJsonObject> GatewayStub::requests() {
  _process.waitForReadyRead(0);
  readAvailable();
  return _requests;
}

QList<QJsonObject> GatewayStub::requests(const QString& method, const QString& path) {
  QList<QJsonObject> found;
  for (const QJsonObject& request : requests()) {
    if (request.value("method").toString() == method && request.value("path").toString() == path) {
      found << request;
    }
  }
  return found;
}

void GatewayDeviceFixture::load(const std::string& libraryName, const std::string& typeId) {
  ensureApplication();
  device = pluginLibrary(libraryName).load(typeId, delegate);
  ASSERT_TRUE(device) << typeId;
}

void GatewayDeviceFixture::TearDown() { device.reset(); }

QStringList GatewayDeviceFixture::messages(int role) {
  QStringList texts;
  for (const auto& message : host.takeMessages()) {
    if (message.first == role) {
      texts << tyk::core::variant::variantText(message.second);
    }
  }
  return texts;
}

QString GatewayDeviceFixture::waitForLog(const QString& part, int milliseconds) {
  QString found;
  waitFor(
      [&] {
        logLines << messages(1000);
        for (int i = 0; i < logLines.size(); ++i) {
          if (logLines[i].contains(part)) {
            found = logLines.takeAt(i);
            return true;
          }
        }
        return false;
      },
      milliseconds);
  return found;
}

Variant GatewayDeviceFixture::exec(int role, const Variant& argument) {
  return device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)), argument);
}

} // namespace gatewaytest
