/*
 * Creates the serializer on the first call and the transcoder after it, once per process.
 */
#include "BenchXml.h"

#include "tessil/XmlString.h"

namespace benchsupport {

util::XmlSerializer& serializer() {
  static util::XmlSerializer instance;
  static bool transcoder = (util::XmlString::transcoder_init("UTF-8"), true);
  (void)transcoder;
  return instance;
}

} // namespace benchsupport
