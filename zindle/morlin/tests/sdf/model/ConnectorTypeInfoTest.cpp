// Connector display information: defaults, copies, and the notification of each setter.
#include <gtest/gtest.h>

#include "../UnitTestSupport.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"

namespace {

using morlin::sdf::ConnectorTypeInfo;
using namespace morlin::observer;

// Checks the display information of a connector as a plain value that can be observed. A new
// object is shown and has no side. Setters store the value first and then notify, with the new
// value as payload, except for the value display, which changes silently. A copy takes over the
// fields and is independent from then on.
TEST(ConnectorTypeInfoTest, StartsOnNoSideFirstShown) {
  const ConnectorTypeInfo info;
  EXPECT_EQ(util::UndefinedSide, info.side());
  EXPECT_EQ(0u, info.channel());
  EXPECT_TRUE(info.display());
  EXPECT_TRUE(info.valueDisplay());
  EXPECT_TRUE(info.description().isEmpty());
}

TEST(ConnectorTypeInfoTest, SettersStoreThenNotifyWithTheirPayload) {
  ConnectorTypeInfo info;
  modeltest::RecordingObserver observer;
  info.registerObserver(&observer);
  info.setDescription("the input");
  info.setSide(util::RightSide);
  info.setChannel(3);
  info.setDisplay(false);
  info.setValueDisplay(false);

  const auto records = observer.records();
  // Five setters ran but only four notified: setValueDisplay leaves no record.
  ASSERT_EQ(4u, records.size());
  EXPECT_EQ(CONNECTOR_DESCRIPTION_CHANGED, records[0].role);
  EXPECT_EQ("the input", records[0].payload.get<std::string>());
  EXPECT_EQ(CONNECTOR_SIDE_CHANGED, records[1].role);
  EXPECT_EQ(static_cast<int>(util::RightSide), records[1].payload.get<int>());
  EXPECT_EQ(CONNECTOR_CHANNEL_CHANGED, records[2].role);
  EXPECT_EQ(3u, records[2].payload.get<unsigned int>());
  EXPECT_EQ(CONNECTOR_DISPLAY_CHANGED, records[3].role);
  // The expected value is false, so the result alone would not prove that the payload holds a
  // bool. The flag does.
  bool ok = false;
  EXPECT_FALSE(records[3].payload.get<bool>(&ok));
  EXPECT_TRUE(ok);
  for (const auto& record : records) {
    EXPECT_EQ(&info, record.source);
  }
  EXPECT_EQ(util::XmlString("the input"), info.description());
  EXPECT_FALSE(info.valueDisplay());
}

TEST(ConnectorTypeInfoTest, CopyTakesEveryFieldAndChangesAlone) {
  ConnectorTypeInfo type;
  type.setDescription("text");
  type.setSide(util::TopSide);
  type.setChannel(2);
  type.setValueDisplay(false);
  ConnectorTypeInfo instance(type);
  EXPECT_EQ(util::XmlString("text"), instance.description());
  EXPECT_EQ(util::TopSide, instance.side());
  EXPECT_EQ(2u, instance.channel());
  EXPECT_TRUE(instance.display());
  EXPECT_FALSE(instance.valueDisplay());
  // Hiding the copy must leave the original shown, or one connector would change its whole type.
  instance.setDisplay(false);
  EXPECT_TRUE(type.display());
}

} // namespace
