// Reply bodies of the robot's upload service: whatever arrives, the handler answers a message
// only for a JSON document of at most 1 MiB and never fails otherwise.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "FuzzSetup.h"
#include "canvo/project/Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));
  QString message;
  if (canvo::project::Manager::replyMessage(body, &message) && body.size() > 1024 * 1024) {
    fuzz::fail("a reply over the limit was parsed");
  }
  return 0;
}
