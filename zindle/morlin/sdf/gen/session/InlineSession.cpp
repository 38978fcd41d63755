/*
 * Keeps, for each unit type and role, one code template with its inline flags and answers flag
 * queries by searching those entries. Templates enter without flags, and nothing here sets one
 * later: that is left to code that changes the entries through the mutable container. A query
 * without a unit type searches the types in turn. A query that finds no entry throws, so zero
 * flags mean a known template without a decision.
 */
#include "morlin/sdf/gen/session/InlineSession.h"

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

// The class gives the values; these definitions give the constants storage, which binding one to a
// reference needs, as the pair constructor in addCodeTemplate() does.
const InlineSession::InlineFlags InlineSession::INLINE_NONE;
const InlineSession::InlineFlags InlineSession::INLINE_INLINE;
const InlineSession::InlineFlags InlineSession::INLINE_ENCAPSULATE;

InlineSessionPtr
InlineSession::create(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session) {
  return InlineSessionPtr(new InlineSession(session));
}

InlineSession::InlineSession(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : _session(session) {}

void InlineSession::addCodeTemplate(const boost::shared_ptr<CodeTemplate>& codeTemplate, int role,
                                    const boost::shared_ptr<ActorType>& actorType) {
  // Assigning the whole entry also resets the flags, so flags set for an earlier template of this
  // role are lost, even when the same template is added again.
  _container[actorType][role] = Entry(codeTemplate, INLINE_NONE);
}

namespace {

const InlineSession::Entry* findIn(const InlineSession::RoleContainer& roles,
                                   const boost::shared_ptr<CodeTemplate>& codeTemplate) {
  for (const auto& role : roles) {
    // Templates match by pointer, not by content. If one template fills two roles, the entry with
    // the lower role number answers.
    if (role.second.first == codeTemplate) {
      return &role.second;
    }
  }
  return nullptr;
}

} // namespace

InlineSession::InlineFlags
InlineSession::getCodeTemplateFlags(const boost::shared_ptr<CodeTemplate>& codeTemplate,
                                    const boost::shared_ptr<ActorType>& actorType) const {
  if (actorType) {
    const auto type = _container.find(actorType);
    if (type == _container.end()) {
      throw util::Exception("Inline session: Unknown code template!");
    }
    const Entry* entry = findIn(type->second, codeTemplate);
    if (!entry) {
      throw util::Exception("Inline session: Wrong actor type hint!");
    }
    return entry->second;
  }
  // Types come in the map's pointer order, which can differ between runs. Where several types hold
  // the same template with different flags, pass the type to get a definite answer.
  for (const auto& type : _container) {
    if (const Entry* entry = findIn(type.second, codeTemplate)) {
      return entry->second;
    }
  }
  throw util::Exception("Inline session: Unknown code template!");
}

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin
