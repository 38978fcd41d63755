/*
 * Checks how a type id gives a variant's kind and channel type, and how the record gives the kind
 * back on removal. The first part is a table of ids, the second a sequence on one record in which
 * each step depends on those before it.
 */
#include <gtest/gtest.h>

#include "ChannelVariants.h"

namespace dxdevice {
namespace {

namespace dx = tyk::dataexchange;

struct TypeCase {
  const char* name;
  const char* typeId;
  VariantKind kind;
  dx::DataType channel;
};

class ChannelVariantsTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ChannelVariantsTypeTest, KindAndChannelTypeComeFromTheTypeId) {
  EXPECT_EQ(GetParam().kind, kindOfType(GetParam().typeId));
  EXPECT_EQ(GetParam().channel, channelTypeOf(GetParam().typeId));
}

// Kind and channel type are separate answers: a writer has NOTYPE, and "Reader Bool" is still a
// reader although no channel type fits. The match is by whole word and case, so "Readers" and
// "reader" give Other, as do empty and null ids.
INSTANTIATE_TEST_SUITE_P(
    TypeIds, ChannelVariantsTypeTest,
    ::testing::Values(
        TypeCase{"ReaderU32", "TYK GmbH Data Exchange Reader U32", VariantKind::Reader, dx::U32},
        TypeCase{"ReaderI32", "TYK GmbH Data Exchange Reader I32", VariantKind::Reader, dx::I32},
        TypeCase{"ReaderFloat32", "TYK GmbH Data Exchange Reader Float32", VariantKind::Reader, dx::FLOAT32},
        TypeCase{"ReaderString", "TYK GmbH Data Exchange Reader String", VariantKind::Reader, dx::STRING},
        TypeCase{"ReaderFloatArray", "TYK GmbH Data Exchange Reader Float Array", VariantKind::Reader,
                 dx::FLOATARRAY},
        TypeCase{"WriterFloat32", "TYK GmbH Data Exchange Writer Float32", VariantKind::Writer, dx::NOTYPE},
        TypeCase{"ReaderOfNoType", "TYK GmbH Data Exchange Reader Bool", VariantKind::Reader, dx::NOTYPE},
        TypeCase{"WordInsideAWord", "TYK GmbH Data Exchange Readers U32", VariantKind::Other, dx::NOTYPE},
        TypeCase{"LowerCase", "TYK GmbH Data Exchange reader U32", VariantKind::Other, dx::NOTYPE},
        TypeCase{"OtherBlock", "TYK GmbH Basic Addition", VariantKind::Other, dx::NOTYPE},
        TypeCase{"Empty", "", VariantKind::Other, dx::NOTYPE},
        TypeCase{"Null", nullptr, VariantKind::Other, dx::NOTYPE}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

TEST(VariantRecordTest, RemovalGivesTheRecordedKind) {
  VariantRecord record;
  EXPECT_EQ(VariantKind::Reader, record.add("flow", "TYK GmbH Data Exchange Reader Float32"));
  EXPECT_EQ(VariantKind::Writer, record.add("speed", "TYK GmbH Data Exchange Writer Float32"));
  EXPECT_EQ(VariantKind::Other, record.add("gain", "TYK GmbH Basic Addition"));
  // The recorded kind wins over the name, and removal deletes the record. The second removal of
  // "flow" therefore goes by its final w and gives Writer, while "speed" and the empty name give
  // Reader.
  EXPECT_EQ(VariantKind::Reader, record.remove("flow")) << "a reader whose name ends in w";
  EXPECT_EQ(VariantKind::Writer, record.remove("speed")) << "a writer whose name does not";
  EXPECT_EQ(VariantKind::Other, record.remove("gain"));
  // Unknown names fall back to the naming scheme.
  EXPECT_EQ(VariantKind::Writer, record.remove("flow"));
  EXPECT_EQ(VariantKind::Reader, record.remove("speed"));
  EXPECT_EQ(VariantKind::Reader, record.remove(""));
}

} // namespace
} // namespace dxdevice
