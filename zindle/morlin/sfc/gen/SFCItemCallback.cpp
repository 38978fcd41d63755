/*
 * Builds the C names, heads and address expressions of a chart item's callbacks as text. The
 * signature and the pointer both take the name from the reference function, so a declaration and a
 * use of the same callback agree as long as they share a session. A null item does not throw: it
 * logs a Warning, and the caller gets a fallback text.
 */
#include "morlin/sfc/gen/SFCItemCallback.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sfc/model/SFCItem.h"
#include "tessil/Log.h"

namespace morlin {
namespace sfc {
namespace gen {

const char* const sfcItemCallbackTypeName = "qz_sfc_itemCallback_t";

namespace {

// The default branch covers ITEM_CALLBACK_STEP and also a value outside the enum, so a word comes
// back in every case.
const char* kindWord(SFCItemCallbackType type) {
  switch (type) {
  case ITEM_CALLBACK_START:
    return "start";
  case ITEM_CALLBACK_STOP:
    return "stop";
  default:
    return "step";
  }
}

} // namespace

std::string generateItemCallbackReference(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                          morlin::gen::session::CodegenSession& session) {
  if (!item) {
    tessil::Log::singleton()
        << tessil::Log::Warning
        << "Unable to generate item callback reference, because the given item is invalid!" << '\n';
    return std::string();
  }
  // With prefix "ab_", ITEM_CALLBACK_STOP and identifier "x1" this gives "ab_stop_x1". No
  // separator is put after the prefix, so the prefix must bring its own.
  return session.prefix() + kindWord(type) + "_" + item->getIdentifier(session.serializationIDs());
}

std::string generateItemCallbackSignature(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                          morlin::gen::session::CodegenSession& session) {
  if (!item) {
    tessil::Log::singleton()
        << tessil::Log::Warning
        << "Unable to generate item callback signature, because the given item is invalid!" << '\n';
    return std::string();
  }
  // Only a stop function returns nothing; start and step return a callback.
  return std::string(type == ITEM_CALLBACK_STOP ? "void" : sfcItemCallbackTypeName) + " " +
         generateItemCallbackReference(item, type, session) + " (void)";
}

std::string generateItemCallbackPointer(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                        morlin::gen::session::CodegenSession& session) {
  if (!item) {
    tessil::Log::singleton()
        << tessil::Log::Warning
        << "Unable to generate item callback pointer, because the given item is invalid! "
        << "The generated program may terminate unexpectedly." << '\n';
    // In C the text 0 is a null pointer constant, so the generated code still compiles where a
    // callback is expected.
    return "0";
  }
  return std::string("(") + sfcItemCallbackTypeName + ")&" +
         generateItemCallbackReference(item, type, session);
}

} // namespace gen
} // namespace sfc
} // namespace morlin
