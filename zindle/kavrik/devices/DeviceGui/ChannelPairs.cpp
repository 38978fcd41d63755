/*
 * Adds, removes and relabels data exchange channels, each stored as a reader and a writer variant
 * in the host's device model. No state is kept here: the operations take a fresh copy of the
 * variant list through unitVariants() and check names and types against it. Adding and removing
 * make all their checks before opening a transaction, so a request turned down by them leaves the
 * model untouched.
 */
#include "ChannelPairs.h"

#include <algorithm>

#include "plugin/gui/DeviceWidget.h"

namespace kavrik {
namespace devices {

namespace {

// The trailing space matters, as the type suffix is appended directly: "U32" gives "TYK GmbH Data
// Exchange Reader U32".
const char ReaderTypePrefix[] = "TYK GmbH Data Exchange Reader ";
const char WriterTypePrefix[] = "TYK GmbH Data Exchange Writer ";

QString writerName(const QString& channel) { return channel + QLatin1Char('w'); }

bool hasVariant(const std::vector<UnitVariant>& variants, const std::string& name) {
  return std::any_of(variants.begin(), variants.end(),
                     [&name](const UnitVariant& variant) { return variant.name == name; });
}

// The result points into `variants` and is valid only while that vector exists unchanged; null
// means the name is unknown.
const UnitVariant* findVariant(const std::vector<UnitVariant>& variants, const std::string& name) {
  const auto found = std::find_if(variants.begin(), variants.end(),
                                  [&name](const UnitVariant& variant) { return variant.name == name; });
  return found == variants.end() ? nullptr : &*found;
}

} // namespace

// Either output pointer may be null when the caller does not need it.
bool channelTypeNames(tyk::dataexchange::DataType type, QString* suffix, QString* portType) {
  const char* typeSuffix = nullptr;
  const char* portTypeName = nullptr;
  switch (type) {
  case tyk::dataexchange::U32:
    typeSuffix = "U32";
    portTypeName = "uint32";
    break;
  case tyk::dataexchange::I32:
    typeSuffix = "I32";
    portTypeName = "int32";
    break;
  case tyk::dataexchange::FLOAT32:
    typeSuffix = "Float32";
    portTypeName = "float";
    break;
  case tyk::dataexchange::STRING:
    typeSuffix = "String";
    portTypeName = "string";
    break;
  case tyk::dataexchange::FLOATARRAY:
    typeSuffix = "Float Array";
    portTypeName = "floatvector";
    break;
  default:
    return false;
  }
  if (suffix) {
    *suffix = QString::fromLatin1(typeSuffix);
  }
  if (portType) {
    *portType = QString::fromLatin1(portTypeName);
  }
  return true;
}

bool UnitVariant::isReader() const { return typeId.find("Reader") != std::string::npos; }

std::vector<UnitVariant> unitVariants(const plugin::gui::DeviceWidget& device) {
  char** names = nullptr;
  char** typeIds = nullptr;
  int count = 0;
  device.getActorVariants(&names, &typeIds, &count);
  std::vector<UnitVariant> variants;
  // Also keeps a negative count from becoming a huge size in reserve().
  if (!names || !typeIds || count <= 0) {
    return variants;
  }
  variants.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Names and type ids are copied into strings, and a null entry becomes an empty string, so one
    // incomplete variant does not shift the others.
    variants.push_back(UnitVariant{names[i] ? names[i] : "", typeIds[i] ? typeIds[i] : ""});
  }
  return variants;
}

QStringList channelNames(const std::vector<UnitVariant>& variants) {
  QStringList names;
  for (const UnitVariant& variant : variants) {
    if (variant.isReader()) {
      names << QString::fromStdString(variant.name);
    }
  }
  return names;
}

// With channel "speed" present, its variants are "speed" and "speedw". A new "speed" is then
// taken, and so is a new "speedw", whose reader would collide with the existing writer.
bool channelNameTaken(const std::vector<UnitVariant>& variants, const QString& name) {
  return hasVariant(variants, name.toStdString()) || hasVariant(variants, writerName(name).toStdString());
}

// The two early results differ in the log: a type without a channel returns silently, while a
// taken name logs one line.
ChannelAdded addChannelPair(plugin::gui::DeviceWidget& device, const QString& name,
                            tyk::dataexchange::DataType type, const std::function<void(const QString&)>& log) {
  QString suffix;
  QString portType;
  if (!channelTypeNames(type, &suffix, &portType)) {
    return ChannelAdded::NoType;
  }
  const QString failed = device.trans(QStringLiteral("Failed to add %1"));
  if (channelNameTaken(unitVariants(device), name)) {
    log(failed.arg(name));
    return ChannelAdded::Taken;
  }
  const QString readerDisplay = name + QLatin1Char(' ') + device.trans(QStringLiteral("Reader"));
  const QString writerDisplay = name + QLatin1Char(' ') + device.trans(QStringLiteral("Writer"));
  // These strings are named locals so that the c_str() pointers stay valid through all the host
  // calls below.
  const std::string reader = name.toStdString();
  const std::string writer = writerName(name).toStdString();
  const std::string readerType = ReaderTypePrefix + suffix.toStdString();
  const std::string writerType = WriterTypePrefix + suffix.toStdString();
  const std::string port = portType.toStdString();

  device.beginTransaction(QString());
  // The output is added only once its variant is accepted, and likewise the input below, so a
  // refused variant leaves nothing of its own to take back.
  const bool writerAdded = device.addActorVariant(writer.c_str(), writerType.c_str(), true, false, name, writerDisplay);
  if (writerAdded) {
    device.addOutput(writer.c_str(), port.c_str());
  }
  const bool readerAdded = device.addActorVariant(reader.c_str(), readerType.c_str(), true, false, name, readerDisplay);
  if (readerAdded) {
    device.addInput(reader.c_str(), port.c_str());
  }
  // A half channel is taken back inside the same transaction: one undo step either way, and no
  // device variable is left without its variant.
  if (!readerAdded) {
    log(failed.arg(readerDisplay));
    if (writerAdded) {
      log(device.trans(QStringLiteral("Removing %1")).arg(writerDisplay));
      device.removeActorVariant(writer.c_str());
      device.removeOutput(writer.c_str());
    }
  }
  // Both checks run independently. If both variants are refused, two failures are logged and
  // nothing is removed; if one is refused, only its accepted partner is taken back.
  if (!writerAdded) {
    log(failed.arg(writerDisplay));
    if (readerAdded) {
      log(device.trans(QStringLiteral("Removing %1")).arg(readerDisplay));
      device.removeActorVariant(reader.c_str());
      device.removeInput(reader.c_str());
    }
  }
  // Reached after a refusal too, so the transaction opened above is closed in either case.
  device.endTransaction();
  return readerAdded && writerAdded ? ChannelAdded::Added : ChannelAdded::Refused;
}

// Accepts either half of the channel: "speed" as a reader is the channel name itself, and "speedw"
// as a writer leads to it by dropping the "w".
bool removeChannelPair(plugin::gui::DeviceWidget& device, const QString& variantName) {
  const std::vector<UnitVariant> variants = unitVariants(device);
  const UnitVariant* const variant = findVariant(variants, variantName.toStdString());
  if (!variant) {
    return false;
  }
  // A copy, because the name may be shortened while the variant list is still searched below.
  std::string channel = variant->name;
  if (!variant->isReader()) {
    if (channel.empty() || channel.back() != 'w') {
      return false;
    }
    channel.pop_back();
  }
  const std::string writer = channel + 'w';
  const UnitVariant* const reader = findVariant(variants, channel);
  const UnitVariant* const writerVariant = findVariant(variants, writer);
  // The types are checked along with the names: a reader that happens to be called "speedw" is not
  // the writer of "speed", and removing it would destroy another channel.
  if (!reader || !reader->isReader() || !writerVariant || writerVariant->isReader()) {
    return false;
  }
  device.beginTransaction(QString());
  device.removeActorVariant(writer.c_str());
  device.removeOutput(writer.c_str());
  device.removeActorVariant(channel.c_str());
  device.removeInput(channel.c_str());
  device.endTransaction();
  return true;
}

void relabelChannelPairs(plugin::gui::DeviceWidget& device) {
  const std::vector<UnitVariant> variants = unitVariants(device);
  if (variants.empty()) {
    return;
  }
  const QString reader = device.trans(QStringLiteral("Reader"));
  const QString writer = device.trans(QStringLiteral("Writer"));
  for (const UnitVariant& variant : variants) {
    const QString name = QString::fromStdString(variant.name);
    // A reader's name is the channel name, while a writer's loses its last character, the "w":
    // "speed" becomes "speed Reader" and "speedw" becomes "speed Writer".
    const QString label = variant.isReader() ? name + QLatin1Char(' ') + reader
                                             : name.left(name.size() - 1) + QLatin1Char(' ') + writer;
    device.setActorVariantDisplayName(variant.name.c_str(), label, false);
  }
}

} // namespace devices
} // namespace kavrik
