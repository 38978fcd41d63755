#ifndef TYK_ROVALO_API2_FLEET_H
#define TYK_ROVALO_API2_FLEET_H

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Upload of a program to the robot; no calls or events are used.
class UploadProgram : public Channel {
public:
  UploadProgram() : Channel("UploadProgram", false) {}

protected:
  void handle(const Event&) override {}
};

/// The fleet manager's channel: JSON texts in both directions, passed on byte for byte. It also
/// hears the connection coming up and going down.
class Dorazoz4 : public Channel {
public:
  Dorazoz4() : Channel("Dorazoz4", false) {}
  void sendMessage(const std::string& message) { send("sendMessage", {}, message); }

protected:
  virtual void comConnected() {}
  virtual void comDisconnected() {}
  virtual void jobListEvent(const char* /*data*/, int /*size*/) {}
  virtual void robotInfoEvent(const char* /*data*/, int /*size*/) {}
  virtual void fleetcom_responseEvent(const char* /*data*/, int /*size*/) {}
  bool accepts(const Event& event) const override;
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
