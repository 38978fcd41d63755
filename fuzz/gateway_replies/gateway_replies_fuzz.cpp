// The texts the two HTTP gateway devices take from outside: the address from "ipAddress" with the
// URL built from it, the robot-arm gateway's result check of a reply body, and the two readers of
// reply bodies, the robot-arm status and input blocks and the fleet's robot-state block. The first
// byte is the robot number for the state block; the rest is both the address text and the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "BlockHarness.h"
#include "CobottaDin.h"
#include "CobottaStatus.h"
#include "FactoryState.h"
#include "FuzzQuiet.h"
#include "GatewayAddress.h"
#include "GatewayReply.h"
#include "HostStub.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

template <class Block>
void runBlock(devicetest::HostStub& device, const char* input, const QByteArray& body) {
  blocktest::BlockHarness block([&](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    host->states["address"] = tyk::core::variant::Variant(3);
    host->deviceCallback = &device;
    return new Block(delegate);
  });
  device.set(devicetest::HostStub::Input, input, tyk::core::variant::Variant(body));
  block.start();
  block.step();
  block.step();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  if (size == 0) {
    return 0;
  }
  const int robot = static_cast<std::int8_t>(data[0]);
  const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

  for (const char* port : {"8280", "8180"}) {
    const httpgateway::GatewayAddress address = httpgateway::parseAddress(QString::fromUtf8(body), port);
    const QUrl url = httpgateway::createQueryUrl(address, QStringLiteral("cobotta/Status"));
    if (address.isValid()) {
      check(url.isValid() && !url.host().isEmpty());
      check(url.port() >= 1 && url.port() <= 65535);
      check(url.path() == QLatin1String("/cobotta/Status"));
      check(url.scheme() == QLatin1String("http") && url.userInfo().isEmpty() && !url.hasQuery() &&
            !url.hasFragment());
    } else {
      check(!url.isValid() || url.isEmpty());
    }
  }

  tyk::core::Message problem;
  const QJsonDocument document =
      httpgateway::checkResult(QUrl(QStringLiteral("http://127.0.0.1:8280/cobotta/Status")), body, &problem);
  check(document.isNull() != problem.empty());
  if (!document.isNull()) {
    check(document.object().value(QStringLiteral("result")).toString() == QLatin1String("OK"));
  }

  devicetest::HostStub device;
  runBlock<kavrik::units::cobotta::CobottaStatus>(device, "cobotta_status", body);
  runBlock<kavrik::units::cobotta::CobottaDin>(device, "cobotta_din3", body);
  const QString state = kavrik::units::factory::FactoryState::stateOf(body, robot);
  check(state == state.toLower());
  runBlock<kavrik::units::factory::FactoryState>(device, "robotstate", body);
  return 0;
}
