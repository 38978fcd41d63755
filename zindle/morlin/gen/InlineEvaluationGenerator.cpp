/*
 * Turns the tool chain's per-template permission into the two placement flags kept in the inline
 * session. For each unit type, visitProject first gathers which roles may be inlined and then sets
 * the flags, because the decision for local code depends on the answers for start, step and stop.
 * The inline session must already hold the templates, which InlineGenerator brings in, as this
 * pass adds no entries of its own.
 */
#include "morlin/gen/InlineEvaluationGenerator.h"

#include <map>

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

namespace {
const char* const inlineAllowedKey = "inline-allowed";
} // namespace

InlineEvaluationGenerator::InlineEvaluationGenerator(
    const boost::shared_ptr<session::CodegenSession>& session)
    : _session(session) {
  if (!_session) {
    throw util::Exception("The inline evaluation pass needs a code-generation session.");
  }
}

InlineEvaluationGenerator::~InlineEvaluationGenerator() = default;

void InlineEvaluationGenerator::visitProject(boost::shared_ptr<model::Project>) {
  typedef sdf::gen::session::InlineSession InlineSession;
  typedef sdf::ActorType ActorType;
  const boost::shared_ptr<InlineSession> inlineSession = _session->inlineSession();
  const boost::shared_ptr<build::ToolChain>& toolChain = _session->toolChain();
  if (!toolChain) {
    throw util::Exception("Inline evaluation generator: The code generation has no tool chain!");
  }
  for (auto& type : inlineSession->inlineContainer()) {
    // A role the type has no template for counts as allowed, so its absence never forces
    // encapsulation.
    std::map<int, bool> allowed = {{ActorType::ROLE_LOCAL, true},
                                   {ActorType::ROLE_START, true},
                                   {ActorType::ROLE_STEP, true},
                                   {ActorType::ROLE_STOP, true}};
    for (const auto& role : type.second) {
      const CodeTemplatePtr& codeTemplate = role.second.first;
      // An entry without a template is allowed; a template lacking the attribute falls back to
      // false.
      allowed[role.first] =
          !codeTemplate || codeTemplate->attributes(toolChain).getBooleanValue(inlineAllowedKey, false);
    }
    const bool local = allowed[ActorType::ROLE_LOCAL];
    const bool anyFunctionAllowed =
        allowed[ActorType::ROLE_START] || allowed[ActorType::ROLE_STEP] || allowed[ActorType::ROLE_STOP];
    const bool everyRoleAllowed = local && allowed[ActorType::ROLE_START] && allowed[ActorType::ROLE_STEP] &&
                                  allowed[ActorType::ROLE_STOP];
    for (auto& role : type.second) {
      InlineSession::InlineFlags& flags = role.second.second;
      // Clearing both bits first keeps an earlier run's decision from lingering, while other flags
      // in the set survive.
      flags &= ~(InlineSession::INLINE_INLINE | InlineSession::INLINE_ENCAPSULATE);
      switch (role.first) {
      case ActorType::ROLE_GLOBAL:
        // Global code is always written into the global files; nothing asks for its flags.
        break;
      case ActorType::ROLE_LOCAL:
        // Local code may be needed in both places. With local allowed, step refused and no start
        // or stop template, the two absent roles count as allowed, so local gets both flags and
        // step just INLINE_ENCAPSULATE. If start, step and stop are all refused, local is
        // encapsulated alone.
        if (local && anyFunctionAllowed) {
          flags |= InlineSession::INLINE_INLINE;
        }
        if (!everyRoleAllowed) {
          flags |= InlineSession::INLINE_ENCAPSULATE;
        }
        break;
      case ActorType::ROLE_START:
      case ActorType::ROLE_STEP:
      case ActorType::ROLE_STOP:
        flags |= allowed[role.first] ? InlineSession::INLINE_INLINE : InlineSession::INLINE_ENCAPSULATE;
        break;
      default:
        throw util::Exception("Inline evaluation generator: Unknown code template role!");
      }
    }
  }
}

void InlineEvaluationGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

} // namespace gen
} // namespace morlin
