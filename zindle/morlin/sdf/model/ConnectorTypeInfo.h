#ifndef MORLIN_SDF_MODEL_CONNECTORTYPEINFO_H
#define MORLIN_SDF_MODEL_CONNECTORTYPEINFO_H

#include <cstdint>

#include "morlin/model/ItemTypeInfo.h"
#include "tessil/Side.h"

namespace morlin {
namespace sdf {

/// How a connector is drawn on its unit's symbol: side, position on that side, and whether the
/// connector and its live value are shown. Each unit instance copies its type's info, so changes
/// on an instance leave the type alone. Setters store, then notify (value display excepted).
class ConnectorTypeInfo : public model::ItemTypeInfo {
public:
  ConnectorTypeInfo();
  ConnectorTypeInfo(const ConnectorTypeInfo& other);
  ConnectorTypeInfo& operator=(const ConnectorTypeInfo&) = delete;
  ~ConnectorTypeInfo() override;

  /// Notifies CONNECTOR_DESCRIPTION_CHANGED with the text as an 8-bit string.
  void setDescription(const util::XmlString& description) override;

  util::Side side() const { return _side; }
  /// Notifies CONNECTOR_SIDE_CHANGED with the side as an int.
  void setSide(util::Side side);
  std::uint32_t channel() const { return _channel; }
  /// Notifies CONNECTOR_CHANNEL_CHANGED with the channel as an unsigned int.
  void setChannel(std::uint32_t channel);
  bool display() const { return _display; }
  /// Notifies CONNECTOR_DISPLAY_CHANGED with the flag.
  void setDisplay(bool display);
  bool valueDisplay() const { return _valueDisplay; }
  /// No notification.
  void setValueDisplay(bool valueDisplay) { _valueDisplay = valueDisplay; }

private:
  util::Side _side;
  std::uint32_t _channel;
  bool _display;
  bool _valueDisplay;
};

} // namespace sdf
} // namespace morlin

#endif
