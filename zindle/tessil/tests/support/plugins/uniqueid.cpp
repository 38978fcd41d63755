// A plug-in built like every real one (all symbols hidden but the entry) that
// draws an id of a kind the test program draws too.
#include "SharedKind.h"

#include "tessil/UniqueId.h"

extern "C" __attribute__((visibility("default"))) unsigned int pluginSimulationInterface() {
  return util::UniqueId<tessiltest::SharedKind>().toUnsignedInt();
}
