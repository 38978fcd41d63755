// Validated XML loading: any bytes as a document. A document the loader accepts must be written
// back and the written form must load again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "tessil/Exception.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/core/memory/ByteArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup& setup = fuzz::FuzzSetup::instance();
  fuzz::DocumentHolder document(setup.load(data, size));
  if (!document.get()) {
    return 0;
  }
  tyk::core::memory::ByteArray written;
  try {
    written = setup.serializer().saveToMem(document.get());
  } catch (const util::Exception& e) {
    fuzz::fail(std::string("a loaded document cannot be written: ") + e.what());
  }
  fuzz::DocumentHolder reloaded(
      setup.load(reinterpret_cast<const std::uint8_t*>(written.constData_s()), written.size()));
  if (!reloaded.get()) {
    fuzz::fail("the written form of a loaded document does not load: " +
               std::string(written.constData_s(), written.size()));
  }
  return 0;
}
