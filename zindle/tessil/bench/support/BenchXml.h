// The XML library set-up shared by the benchmarks that parse or transcode.
#pragma once

#include "tessil/xercesc/XmlSerializer.h"

namespace benchsupport {

/// The serializer that keeps the XML library and the UTF-8 transcoder up for the whole run, as in
/// the programs.
util::XmlSerializer& serializer();

} // namespace benchsupport
