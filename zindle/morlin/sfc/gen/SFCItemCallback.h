#ifndef MORLIN_SFC_GEN_SFCITEMCALLBACK_H
#define MORLIN_SFC_GEN_SFCITEMCALLBACK_H

#include <string>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sfc {
class SFCItem;
namespace gen {

/// The functions of a chart item: entering it, one step of it, leaving it.
enum SFCItemCallbackType { ITEM_CALLBACK_START = 0, ITEM_CALLBACK_STEP = 1, ITEM_CALLBACK_STOP = 2 };

/// The C type of an item function, declared by "qz/codegen.h".
extern const char* const sfcItemCallbackTypeName;

/// Prefix + kind word + "_" + the item's identifier; empty (with a Warning) for a null item.
std::string generateItemCallbackReference(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                          morlin::gen::session::CodegenSession& session);
/// The function's head without its body: result type, name and " (void)"; empty (with a Warning)
/// for a null item.
std::string generateItemCallbackSignature(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                          morlin::gen::session::CodegenSession& session);
/// The function's address cast to the callback type; "0" (with a Warning) for a null item, which
/// ends the generated chart there.
std::string generateItemCallbackPointer(const boost::shared_ptr<SFCItem>& item, SFCItemCallbackType type,
                                        morlin::gen::session::CodegenSession& session);

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
