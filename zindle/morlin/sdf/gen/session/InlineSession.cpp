#include "morlin/sdf/gen/session/InlineSession.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

InlineSessionPtr
InlineSession::create(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session) {
  return InlineSessionPtr(new InlineSession(session));
}

InlineSession::InlineSession(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : _session(session) {}

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
