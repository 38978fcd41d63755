#ifndef MORLIN_SDF_GEN_SESSION_INLINESESSION_H
#define MORLIN_SDF_GEN_SESSION_INLINESESSION_H

#include <cstdint>
#include <map>
#include <utility>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace morlin {
class CodeTemplate;
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen

namespace sdf {
class ActorType;
namespace gen {
namespace session {

class InlineSession;
typedef boost::shared_ptr<InlineSession> InlineSessionPtr;

/// The inline decisions of one code-generation run: for every code template of every unit type
/// the run uses, whether its code is copied to the place of use, kept in the unit type's own
/// source and called there, or both. It refers back to its run's session weakly: the run's
/// session owns it, and a strong reference would keep both alive for ever.
class InlineSession {
public:
  typedef std::uint32_t InlineFlags;
  static const InlineFlags INLINE_NONE = 0;
  static const InlineFlags INLINE_INLINE = 1;
  static const InlineFlags INLINE_ENCAPSULATE = 2;

  typedef std::pair<boost::shared_ptr<CodeTemplate>, InlineFlags> Entry;
  /// Role of the template (the unit type's code-template role) to template and flags.
  typedef std::map<int, Entry> RoleContainer;
  /// Unit type (by address) to its templates.
  typedef std::map<boost::shared_ptr<ActorType>, RoleContainer> InlineContainer;

  static InlineSessionPtr create(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  InlineSession(const InlineSession&) = delete;
  InlineSession& operator=(const InlineSession&) = delete;

  /// The run's session; empty once it is gone.
  boost::shared_ptr<morlin::gen::session::CodegenSession> codegenSession() const { return _session.lock(); }

  /// Enters the template under the unit type and role without flags, replacing an earlier entry.
  void addCodeTemplate(const boost::shared_ptr<CodeTemplate>& codeTemplate, int role,
                       const boost::shared_ptr<ActorType>& actorType);
  /// The flags of the entry holding this very template; with a unit type only that type's entries
  /// are searched. Throws util::Exception "Inline session: Wrong actor type hint!" for a known type
  /// without the template and "Inline session: Unknown code template!" otherwise.
  InlineFlags getCodeTemplateFlags(const boost::shared_ptr<CodeTemplate>& codeTemplate,
                                   const boost::shared_ptr<ActorType>& actorType) const;
  bool isCodeTemplateInlined(const boost::shared_ptr<CodeTemplate>& codeTemplate,
                             const boost::shared_ptr<ActorType>& actorType) const {
    return (getCodeTemplateFlags(codeTemplate, actorType) & INLINE_INLINE) != 0;
  }
  bool isCodeTemplateEncapsulated(const boost::shared_ptr<CodeTemplate>& codeTemplate,
                                  const boost::shared_ptr<ActorType>& actorType) const {
    return (getCodeTemplateFlags(codeTemplate, actorType) & INLINE_ENCAPSULATE) != 0;
  }

  InlineContainer& inlineContainer() { return _container; }
  const InlineContainer& inlineContainer() const { return _container; }

private:
  explicit InlineSession(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);

  boost::weak_ptr<morlin::gen::session::CodegenSession> _session;
  InlineContainer _container;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
