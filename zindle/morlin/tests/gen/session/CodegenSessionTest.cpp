// The run's session: its fixed inputs, the lazily made sub-sessions, the prefix check and the
// settings keys.
#include <string>

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include "morlin/gen/build/CodegenSettings.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "tessil/Exception.h"

namespace {

using morlin::gen::ServiceLevel;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;

// Makes a session without a project, tool chain or report set, so the tests depend on nothing but
// the level, the alignment and the prefix.
CodegenSessionPtr make(ServiceLevel level, std::uint16_t alignment = 2, const std::string& prefix = "app_") {
  return CodegenSession::create("/tmp/out", nullptr, nullptr, level, alignment, nullptr, prefix);
}

TEST(CodegenSessionTest, KeepsTheInputsOfTheRun) {
  const CodegenSessionPtr session = make(morlin::gen::SERVICE_LEVEL_SERVICE, 4, "robot_1");
  EXPECT_EQ(boost::filesystem::path("/tmp/out"), session->codegenDir());
  EXPECT_EQ(morlin::gen::SERVICE_LEVEL_SERVICE, session->serviceLevel());
  EXPECT_EQ(4, session->objectIdAlignment());
  // The alignment is handed on to the remote session, so both have to report the same number.
  EXPECT_EQ(4, session->remoteSession()->alignment());
  EXPECT_EQ("robot_1", session->prefix());
  // The null pointers given to create() come back as they are; a session without project or
  // platform is allowed.
  EXPECT_FALSE(session->getProject());
  EXPECT_FALSE(session->platform());
  EXPECT_FALSE(session->isCodeTemplateInlined());
  session->setCodeTemplateInlined(true);
  EXPECT_TRUE(session->isCodeTemplateInlined());
  EXPECT_TRUE(session->replacementMap().empty());
}

TEST(CodegenSessionTest, ModesFollowTheServiceLevel) {
  struct Case {
    ServiceLevel level;
    bool plain, service, debug;
  };
  // Exactly one mode holds for each level, and stepping goes with the debug level alone.
  for (const Case& c : {Case{morlin::gen::SERVICE_LEVEL_PLAIN, true, false, false},
                        Case{morlin::gen::SERVICE_LEVEL_SERVICE, false, true, false},
                        Case{morlin::gen::SERVICE_LEVEL_DEBUG, false, false, true}}) {
    SCOPED_TRACE(c.level);
    const CodegenSessionPtr session = make(c.level);
    EXPECT_EQ(c.plain, session->isPlainMode());
    EXPECT_EQ(c.service, session->isServiceMode());
    EXPECT_EQ(c.debug, session->isDebugMode());
    EXPECT_EQ(c.debug, session->isSteppingAvailable());
  }
}

TEST(CodegenSessionTest, SubSessionsAreMadeOnceAndKept) {
  const CodegenSessionPtr session = make(morlin::gen::SERVICE_LEVEL_PLAIN);
  // Made-up addresses that serve only as keys. No model exists behind them, so the session must
  // not dereference the pointers when it looks up or makes an entry.
  const auto* one = reinterpret_cast<const morlin::sdf::Model*>(0x1000);
  const auto* two = reinterpret_cast<const morlin::sdf::Model*>(0x2000);
  const auto first = session->activeActorTypeSpecializations(one);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, session->activeActorTypeSpecializations(one));
  // The specializations are kept per model, so a second key gets an object of its own.
  EXPECT_NE(first, session->activeActorTypeSpecializations(two));
  const auto inlined = session->inlineSession();
  ASSERT_TRUE(inlined);
  EXPECT_EQ(inlined, session->inlineSession());
  EXPECT_EQ(session, inlined->codegenSession());
  const auto* program = reinterpret_cast<const morlin::model::Interfaceable*>(0x3000);
  // The landed interface container makes an empty table on first use.
  const auto input = session->inputInterfaces(program);
  EXPECT_EQ(input, session->inputInterfaces(program));
  // Asking for the input side made an entry there and none on the output side. These counts have
  // to come before the next check, because outputInterfaces(program) adds the missing entry.
  EXPECT_EQ(1u, session->inputInterfaces().count(program));
  EXPECT_EQ(0u, session->outputInterfaces().count(program));
  EXPECT_NE(input, session->outputInterfaces(program));
}

// The inline session refers back weakly, so the run's session goes when its owner lets it go.
TEST(CodegenSessionTest, TheInlineSessionDoesNotKeepTheSessionAlive) {
  // Both are declared outside the block: the weak pointer observes the session, and the inline
  // session outlives it.
  boost::weak_ptr<CodegenSession> weak;
  boost::shared_ptr<morlin::sdf::gen::session::InlineSession> inlined;
  {
    const CodegenSessionPtr session = make(morlin::gen::SERVICE_LEVEL_DEBUG);
    weak = session;
    inlined = session->inlineSession();
  }
  // The block held the sole owner. A strong reference inside the inline session would form a
  // cycle, and the session would still be alive here.
  EXPECT_TRUE(weak.expired());
  // After the session is gone the inline session returns null, so a caller that may outlive the
  // run has to test the result.
  EXPECT_FALSE(inlined->codegenSession());
}

TEST(CodegenSessionTest, RefusesAlignmentZeroAndPrefixesThatAreNoCIdentifier) {
  // Zero is refused when the session is created, before an object id can be computed with it.
  EXPECT_THROW(make(morlin::gen::SERVICE_LEVEL_PLAIN, 0), util::Exception);
  struct Case {
    const char* prefix;
    bool accepted;
  };
  // The empty prefix is accepted although it is no identifier by itself. A leading digit, a
  // hyphen, a space, a slash and bytes outside ASCII are refused; digits after the first character
  // are fine.
  for (const Case& c : {Case{"", true}, Case{"_", true}, Case{"a1_", true}, Case{"Robot", true},
                        Case{"1a", false}, Case{"a-b", false}, Case{"../x", false}, Case{"a b", false},
                        Case{"a/b", false}, Case{"\xc3\xa4", false}}) {
    SCOPED_TRACE(c.prefix);
    if (c.accepted) {
      EXPECT_EQ(c.prefix, make(morlin::gen::SERVICE_LEVEL_PLAIN, 1, c.prefix)->prefix());
    } else {
      try {
        make(morlin::gen::SERVICE_LEVEL_PLAIN, 1, c.prefix);
        ADD_FAILURE() << "accepted";
      } catch (const util::Exception& e) {
        // The message has to quote the refused prefix, so the user can see which input was wrong.
        EXPECT_NE(std::string::npos, std::string(e.what()).find(c.prefix));
      }
    }
  }
}

TEST(CodegenSessionTest, SettingsKeys) {
  using morlin::gen::build::CodegenSettings;
  const std::pair<const char*, const char*> keys[] = {
      {CodegenSettings::DEBUG, "debug"},         {CodegenSettings::IGNORE_PRG_ID, "ignore_program_id"},
      {CodegenSettings::NO_CLEAN, "no_clean"},   {CodegenSettings::NO_COMPILE, "no_compile"},
      {CodegenSettings::NO_UPLOAD, "no_upload"}, {CodegenSettings::OUTPUT_DIRECTORY, "output_directory"},
      {CodegenSettings::PLATFORM, "platform"},   {CodegenSettings::PREFIX, "prefix"},
      {CodegenSettings::SERVICE, "service"},     {CodegenSettings::TOOLCHAIN, "toolchain"},
  };
  for (const auto& key : keys) {
    // Compares the characters, not the pointers. Code that uses the constants would still compile
    // after a key's text changed, so this table is what notices it.
    EXPECT_STREQ(key.second, key.first);
  }
}

} // namespace
