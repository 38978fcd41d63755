#ifndef KAVRIK_DEVICES_DATAEXCHANGE_COMMON_CHANNELVARIANTS_H
#define KAVRIK_DEVICES_DATAEXCHANGE_COMMON_CHANNELVARIANTS_H

#include <map>
#include <mutex>
#include <string>

#include "tyk/dataexchange/DataType.h"

namespace dxdevice {

/// What a unit variant of a channel device stands for.
enum class VariantKind { Reader, Writer, Other };

/// The kind by the type id's word "Reader" or "Writer" (whole words, case-sensitive), as in
/// "TYK GmbH Data Exchange Reader Float32"; Other for any other id.
VariantKind kindOfType(const char* typeId);

/// The channel type of a reader type id by its ending ("Reader U32", "Reader I32",
/// "Reader Float32", "Reader String", "Reader Float Array"); NOTYPE for any other id.
tyk::dataexchange::DataType channelTypeOf(const char* typeId);

/// The kinds of a device's unit variants by name, since a removal names only the variant.
/// Safe from any thread.
class VariantRecord {
public:
  /// Records the variant and returns its kind.
  VariantKind add(const std::string& name, const char* typeId);
  /// Forgets the variant and returns the kind it had. A variant never recorded counts as a
  /// writer when its name ends in "w" (the writer of channel N is named "Nw"), else as a reader.
  VariantKind remove(const std::string& name);

private:
  std::mutex _lock;
  std::map<std::string, VariantKind> _kinds;
};

} // namespace dxdevice

#endif
