/*
 * Holds how a connector is drawn and tells observers of changes. The setters here store first and
 * notify second, so an observer that reads back sees the new value; they do not compare, so
 * setting an equal value notifies again.
 */
#include "morlin/sdf/model/ConnectorTypeInfo.h"

#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace sdf {

using tyk::core::variant::Variant;

ConnectorTypeInfo::ConnectorTypeInfo()
    : _side(util::UndefinedSide), _channel(0), _display(true), _valueDisplay(true) {}

// The base is built from the description alone, so nothing else it holds passes to the copy.
ConnectorTypeInfo::ConnectorTypeInfo(const ConnectorTypeInfo& other)
    : model::ItemTypeInfo(other.description()), _side(other._side), _channel(other._channel),
      _display(other._display), _valueDisplay(other._valueDisplay) {}

ConnectorTypeInfo::~ConnectorTypeInfo() = default;

void ConnectorTypeInfo::setDescription(const util::XmlString& description) {
  model::ItemTypeInfo::setDescription(description);
  notify(observer::CONNECTOR_DESCRIPTION_CHANGED, this, Variant(description.toStdString()));
}

void ConnectorTypeInfo::setSide(util::Side side) {
  _side = side;
  notify(observer::CONNECTOR_SIDE_CHANGED, this, Variant(static_cast<int>(side)));
}

void ConnectorTypeInfo::setChannel(std::uint32_t channel) {
  _channel = channel;
  notify(observer::CONNECTOR_CHANNEL_CHANGED, this, Variant(static_cast<unsigned int>(channel)));
}

void ConnectorTypeInfo::setDisplay(bool display) {
  _display = display;
  notify(observer::CONNECTOR_DISPLAY_CHANGED, this, Variant(display));
}

} // namespace sdf
} // namespace morlin
