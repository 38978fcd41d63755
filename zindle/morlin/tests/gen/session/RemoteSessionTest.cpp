// Object ids of the remote session: alignment, the start at 16, the end of the id range, the
// variable maps, and a program id that neither repeats nor touches the process's generator.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/GlobalVariable.h"
#include "tessil/Exception.h"

namespace {

using morlin::gen::session::RemoteSession;
using morlin::gen::session::RemoteSessionPtr;

TEST(RemoteSessionTest, IdsStartAt16AndAdvanceByAlignmentUnits) {
  struct Case {
    std::uint16_t alignment;
    std::vector<std::uint16_t> widths;
    std::vector<std::uint16_t> ids;
  };
  const Case cases[] = {
      {2, {3, 1}, {16, 18}},
      {4, {4, 8, 1}, {16, 17, 19}},
      {1, {8, 2, 1}, {16, 24, 26}},
      {8, {1, 9, 65535}, {16, 17, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment));
    const RemoteSessionPtr session = RemoteSession::create(c.alignment);
    EXPECT_EQ(c.alignment, session->alignment());
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_EQ(c.ids[i], session->getNextObjectId(c.widths[i])) << "width " << c.widths[i];
    }
  }
}

TEST(RemoteSessionTest, WidthZeroFailsAndReservesNothing) {
  const RemoteSessionPtr session = RemoteSession::create(2);
  try {
    session->getNextObjectId(0);
    FAIL() << "width 0 accepted";
  } catch (const util::Exception& e) {
    EXPECT_STREQ(
        "Invalid data type width! Please check that all data type widths in config/types.xml are set "
        "up correctly!",
        e.what());
  }
  EXPECT_EQ(16, session->getNextObjectId(2));
}

TEST(RemoteSessionTest, AlignmentZeroIsRefused) { EXPECT_THROW(RemoteSession::create(0), util::Exception); }

// The counter used to wrap in 16 bits and hand out ids already in use; the last id is 65535.
TEST(RemoteSessionTest, TheEndOfTheIdRangeFailsInsteadOfWrapping) {
  const RemoteSessionPtr session = RemoteSession::create(1);
  std::uint16_t last = 0;
  for (int i = 0; i < 4094; ++i) {
    last = session->getNextObjectId(16);
  }
  EXPECT_EQ(16 + 4093 * 16, last);
  // 65536 - 65520 = 16 ids are left: 15 bytes fit, then one id of one byte.
  EXPECT_EQ(65520, session->getNextObjectId(15));
  EXPECT_THROW(session->getNextObjectId(2), util::Exception);
  EXPECT_EQ(65535, session->getNextObjectId(1));
  EXPECT_THROW(session->getNextObjectId(1), util::Exception);
}

class RemoteSessionVariablesTest : public modeltest::ValuesCatalogueTest {};

TEST_F(RemoteSessionVariablesTest, MapsVariablesAndIdsBothWays) {
  using morlin::model::GlobalVariable;
  using morlin::model::VariableType;
  const morlin::model::VariablePtr a = GlobalVariable::create(int16, VariableType::READ_WRITE, "a", nullptr);
  const morlin::model::VariablePtr b = GlobalVariable::create(int16, VariableType::READ_WRITE, "b", nullptr);
  const RemoteSessionPtr session = RemoteSession::create(2);
  EXPECT_EQ(0, session->getObjectId(a));
  EXPECT_FALSE(session->getVariable(16));
  session->addVariable(a, 16);
  session->addVariable(b, 17);
  EXPECT_EQ(16, session->getObjectId(a));
  EXPECT_EQ(b, session->getVariable(17));
  session->addVariable(a, 20);
  EXPECT_EQ(20, session->getObjectId(a));
  EXPECT_EQ(a, session->getVariable(20));
  // The old id still names a: each side keeps its own last entry.
  EXPECT_EQ(a, session->getVariable(16));
}

TEST(RemoteSessionTest, ProgramIdsDifferAndLeaveTheProcessGeneratorAlone) {
  std::srand(1234);
  const int expected = std::rand();
  std::srand(1234);
  const std::uint32_t first = RemoteSession::create(1)->getProgramId();
  const std::uint32_t second = RemoteSession::create(1)->getProgramId();
  EXPECT_EQ(expected, std::rand());
  EXPECT_NE(first, second);
}

} // namespace
