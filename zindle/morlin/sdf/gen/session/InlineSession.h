#ifndef MORLIN_SDF_GEN_SESSION_INLINESESSION_H
#define MORLIN_SDF_GEN_SESSION_INLINESESSION_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen

namespace sdf {
namespace gen {
namespace session {

class InlineSession;
typedef boost::shared_ptr<InlineSession> InlineSessionPtr;

/// The inline decisions of one code-generation run. It refers back to its run's session weakly:
/// the run's session owns it, and a strong reference would keep both alive for ever.
class InlineSession {
public:
  static InlineSessionPtr create(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  InlineSession(const InlineSession&) = delete;
  InlineSession& operator=(const InlineSession&) = delete;

  /// The run's session; empty once it is gone.
  boost::shared_ptr<morlin::gen::session::CodegenSession> codegenSession() const { return _session.lock(); }

private:
  explicit InlineSession(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);

  boost::weak_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
