#ifndef KAVRIK_DEVICES_DEVICEGUI_CHANNELPAIRS_H
#define KAVRIK_DEVICES_DEVICEGUI_CHANNELPAIRS_H

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "tyk/dataexchange/DataType.h"

namespace plugin {
namespace gui {
class DeviceWidget;
}
} // namespace plugin

namespace kavrik {
namespace devices {

// A channel N of a data exchange device is a pair of unit variants: the reader N (type
// "TYK GmbH Data Exchange Reader <suffix>", device input N) and the writer N + "w" (type
// "TYK GmbH Data Exchange Writer <suffix>", device output N + "w"). A variant is a reader when its
// type id holds "Reader", whatever its name ends in.

/// The type-id suffix and the port type name of a channel type; false (both left as they are)
/// for a type that gives no channel.
bool channelTypeNames(tyk::dataexchange::DataType type, QString* suffix, QString* portType);

/// One unit variant of the device.
struct UnitVariant {
  std::string name;
  std::string typeId;
  bool isReader() const;
};

/// The device's unit variants, in the host's order; empty without a host.
std::vector<UnitVariant> unitVariants(const plugin::gui::DeviceWidget& device);

/// The channel names present: the names of the reader variants.
QStringList channelNames(const std::vector<UnitVariant>& variants);

/// True when the reader name N or the writer name N + "w" is used by any variant.
bool channelNameTaken(const std::vector<UnitVariant>& variants, const QString& name);

/// What adding a channel came to.
enum class ChannelAdded {
  Added,   ///< both variants with their input and output
  NoType,  ///< the type gives no channel; nothing was asked of the host
  Taken,   ///< a variant of the reader's or writer's name exists; nothing was asked of the host
  Refused, ///< the host refused one or both variants; what it took is taken back
};

/// Adds the channel `name` of `type` in one host transaction (one undo step): writer variant,
/// output, reader variant, input. When the host refuses one variant, the accepted one is taken
/// back with its input or output in the same transaction, so no half channel remains. `log`
/// receives "Failed to add <display name>" per refused variant (once with the channel's name
/// when the name is taken) and "Removing <display name>" per variant taken back.
ChannelAdded addChannelPair(plugin::gui::DeviceWidget& device, const QString& name,
                            tyk::dataexchange::DataType type, const std::function<void(const QString&)>& log);

/// Removes the channel that the variant `variantName` belongs to, both variants with their input
/// and output, in one transaction; false (nothing asked) when the variant is unknown or its
/// channel lacks the reader or the writer.
bool removeChannelPair(plugin::gui::DeviceWidget& device, const QString& variantName);

/// Sets every variant's display name to its channel name and the translated "Reader" or "Writer",
/// directly in the model (no undo step).
void relabelChannelPairs(plugin::gui::DeviceWidget& device);

} // namespace devices
} // namespace kavrik

#endif
