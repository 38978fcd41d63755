// The binary encoding: values encode and decode to themselves, known values give the bytes the
// wire format fixes, and malformed bytes are refused.
#include "tyk/opcua/Binary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UaBytes.h"

namespace tyk::opcua {
namespace {

using test::Bytes;

// The writer is a temporary that appends into `out`, so the finished bytes stay behind when it
// dies at the semicolon. Both the round-trip and the known-bytes tests go through this one
// function, which means they check the same encoder.
std::string encode(const Variant& v) {
  std::string out;
  BinaryWriter(out).writeVariant(v);
  return out;
}

// Fills the id with multiples of 17: 0, 17, 34 and so on, up to 15 * 17 = 255 for the sixteenth
// byte, which still fits a uint8_t. No two bytes are equal, so a byte dropped or moved on one side
// only shows up in the comparison.
Guid guid() {
  Guid g;
  for (size_t i = 0; i < g.size(); ++i)
    g[i] = static_cast<uint8_t>(i * 17);
  return g;
}

// The name becomes the end of the generated test's name through the lambda at the end of the
// suite. GoogleTest accepts only letters, digits and underscores there, and two cases of one suite
// may not share a name.
struct RoundTripCase {
  const char* name;
  Variant value;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, DecodesToWhatWasEncoded) {
  std::string bytes = encode(GetParam().value);
  BinaryReader in(bytes);
  Variant back = in.readVariant();
  // readVariant stops after one value and does not look further. Without this call an encoder that
  // wrote a stray byte at the end would still pass.
  in.expectEnd();
  // The FloatNaN case comes through here too, so the comparison of variants has to hold two NaNs
  // equal, where a plain float comparison would say they differ.
  EXPECT_TRUE(back == GetParam().value);
  // Encoding the decoded value again compares the bytes as well. A field that is written but then
  // lost by the reader, and also skipped by the comparison above, is still caught here.
  EXPECT_EQ(encode(back), bytes);
}

// Sets the fields directly, since an empty list could not tell its type: EmptyArray is an array of
// String with no values. The scalars must already have the C++ type that belongs to `type`, which
// is why callers write int32_t(1) or uint8_t(1). Given dimensions must multiply to the number of
// values, as {2, 3} does for the six bytes of Matrix; left empty, they make a plain array.
Variant array(BuiltinType type, std::vector<Scalar> values, std::vector<int32_t> dimensions = {}) {
  Variant v;
  v.type = type;
  v.isArray = true;
  v.values = std::move(values);
  v.dimensions = std::move(dimensions);
  return v;
}

// The inner variant is held through a shared pointer, because a variant cannot contain another one
// by value. Encoded, this is the type byte 24, then 6 and the Int32 3.
Variant nestedVariant() {
  return Variant::scalar(BuiltinType::Variant, std::make_shared<Variant>(Variant::int32(3)));
}

// A data value with its value, status, both timestamps and both picosecond fields present, so that
// no optional field is skipped. The numbers 1, -2, 3 and 4 all differ, so a reader that took two
// fields in the wrong order would not get the same value back; the negative one also checks that a
// timestamp keeps its sign.
Variant fullDataValue() {
  DataValue d(Variant::string("x"));
  d.hasStatus = true;
  d.status = status::BadNotWritable;
  d.hasSourceTimestamp = d.hasServerTimestamp = d.hasSourcePicoseconds = d.hasServerPicoseconds = true;
  d.sourceTimestamp = 1;
  d.serverTimestamp = -2;
  d.sourcePicoseconds = 3;
  d.serverPicoseconds = 4;
  return Variant::scalar(BuiltinType::DataValue, std::make_shared<DataValue>(d));
}

Variant diagnostics() {
  DiagnosticInfo d;
  d.mask = 0x3F;
  d.symbolicId = 1;
  d.namespaceUri = 2;
  d.localizedText = 3;
  d.locale = 4;
  d.additionalInfo = String("more");
  d.innerStatusCode = status::BadDecodingError;
  d.inner = std::make_shared<DiagnosticInfo>();
  d.inner->mask = 0x01;
  d.inner->symbolicId = 9;
  return Variant::scalar(BuiltinType::DiagnosticInfo, std::make_shared<DiagnosticInfo>(d));
}

// Carries both optional parts, the namespace URI and the server index. They add the flags 0x80 and
// 0x40 to the string encoding 3, which gives the byte 0xC3 that the ExpandedNodeIdFlags case
// expects.
ExpandedNodeId expanded() {
  ExpandedNodeId e;
  e.nodeId = NodeId::string(2, "x");
  e.namespaceUri = String("urn:ns");
  e.serverIndex = 7;
  return e;
}

// The integers sit at the ends of their ranges, where a wrong width or sign would show. Node ids
// take the shortest form that holds them: (0, 85) fits two bytes, (3, 2000) four, while (300,
// 100000) exceeds both one byte of namespace and two bytes of id and needs the full numeric form.
// Null and empty strings are separate cases because they must not turn into each other. The
// ByteString gives its length 3 explicitly, as its first byte is a zero that would otherwise end
// it.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"Empty", Variant()}, RoundTripCase{"Boolean", Variant::boolean(true)},
        RoundTripCase{"SByte", Variant::scalar(BuiltinType::SByte, int8_t(-128))},
        RoundTripCase{"Byte", Variant::scalar(BuiltinType::Byte, uint8_t(255))},
        RoundTripCase{"Int16", Variant::scalar(BuiltinType::Int16, int16_t(-32768))},
        RoundTripCase{"UInt16", Variant::scalar(BuiltinType::UInt16, uint16_t(65535))},
        RoundTripCase{"Int32", Variant::int32(std::numeric_limits<int32_t>::min())},
        RoundTripCase{"UInt32", Variant::scalar(BuiltinType::UInt32, uint32_t(4000000000u))},
        RoundTripCase{"Int64", Variant::scalar(BuiltinType::Int64, std::numeric_limits<int64_t>::min())},
        RoundTripCase{"UInt64", Variant::scalar(BuiltinType::UInt64, std::numeric_limits<uint64_t>::max())},
        RoundTripCase{"Float", Variant::scalar(BuiltinType::Float, -1.5f)},
        RoundTripCase{"FloatNaN", Variant::scalar(BuiltinType::Float, std::nanf(""))},
        RoundTripCase{"Double", Variant::scalar(BuiltinType::Double, 1e300)},
        RoundTripCase{"String", Variant::string("ünïcode")},
        RoundTripCase{"EmptyString", Variant::string("")},
        RoundTripCase{"NullString", Variant::scalar(BuiltinType::String, String())},
        RoundTripCase{"DateTime", Variant::dateTime(133000000000000000)},
        RoundTripCase{"Guid", Variant::scalar(BuiltinType::Guid, guid())},
        RoundTripCase{"ByteString",
                      Variant::scalar(BuiltinType::ByteString, String(std::string("\0\1\2", 3)))},
        RoundTripCase{"XmlElement", Variant::scalar(BuiltinType::XmlElement, String("<a/>"))},
        RoundTripCase{"NodeIdTwoByte", Variant::scalar(BuiltinType::NodeId, NodeId(0, 85))},
        RoundTripCase{"NodeIdFourByte", Variant::scalar(BuiltinType::NodeId, NodeId(3, 2000))},
        RoundTripCase{"NodeIdNumeric", Variant::scalar(BuiltinType::NodeId, NodeId(300, 100000))},
        RoundTripCase{"NodeIdString", Variant::scalar(BuiltinType::NodeId, NodeId::string(1, "in1"))},
        RoundTripCase{"NodeIdGuid", Variant::scalar(BuiltinType::NodeId, NodeId::fromGuid(1, guid()))},
        RoundTripCase{"NodeIdOpaque",
                      Variant::scalar(BuiltinType::NodeId, NodeId::opaque(0, std::string(32, '\x9c')))},
        RoundTripCase{"ExpandedNodeId", Variant::scalar(BuiltinType::ExpandedNodeId, expanded())},
        RoundTripCase{"StatusCode", Variant::scalar(BuiltinType::StatusCode, status::BadTypeMismatch)},
        RoundTripCase{"QualifiedName", Variant::scalar(BuiltinType::QualifiedName, QualifiedName{1, "in1"})},
        RoundTripCase{"LocalizedText",
                      Variant::scalar(BuiltinType::LocalizedText, LocalizedText{"en", "text"})},
        RoundTripCase{"LocalizedTextOnly",
                      Variant::scalar(BuiltinType::LocalizedText, LocalizedText{String(), "t"})},
        RoundTripCase{"ExtensionObject", Variant::scalar(BuiltinType::ExtensionObject,
                                                         ExtensionObject{NodeId(0, 864), 1, "body"})},
        RoundTripCase{"ExtensionObjectEmpty",
                      Variant::scalar(BuiltinType::ExtensionObject, ExtensionObject{})},
        RoundTripCase{"DataValue", fullDataValue()}, RoundTripCase{"Variant", nestedVariant()},
        RoundTripCase{"DiagnosticInfo", diagnostics()},
        RoundTripCase{"Int32Array", array(BuiltinType::Int32, {int32_t(1), int32_t(-2), int32_t(3)})},
        RoundTripCase{"EmptyArray", array(BuiltinType::String, {})},
        RoundTripCase{"Matrix",
                      array(BuiltinType::Byte,
                            {uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4), uint8_t(5), uint8_t(6)},
                            {2, 3})},
        RoundTripCase{"StringArray", Variant::stringArray({"a", "", "c"})},
        RoundTripCase{"VariantArray",
                      array(BuiltinType::Variant, {std::make_shared<Variant>(Variant::boolean(false)),
                                                   std::make_shared<Variant>(Variant::string("s"))})}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Round trips cannot see a mistake that the writer and the reader share, such as both using the
// wrong byte order. These cases therefore compare against bytes spelled out field by field.
struct KnownBytesCase {
  const char* name;
  Variant value;
  std::string bytes;
};

class KnownBytesTest : public ::testing::TestWithParam<KnownBytesCase> {};

TEST_P(KnownBytesTest, EncodesAsTheWireFormatFixes) { EXPECT_EQ(encode(GetParam().value), GetParam().bytes); }

// The leading byte is the type number plus flags: 0x86 is Int32 (6) with the array bit 0x80, and
// 0xC3 is Byte (3) with the array bit and the dimensions bit 0x40. Matrix then reads as two
// values, 1 and 2, followed by two dimensions, 1 and 2, so the dimensions come after the values. A
// null string is the length -1 with nothing behind it, and a text without a locale has the mask 2.
INSTANTIATE_TEST_SUITE_P(
    Values, KnownBytesTest,
    ::testing::Values(
        KnownBytesCase{"Int32", Variant::int32(-2), Bytes().u8(6).i32(-2).b},
        KnownBytesCase{"BooleanTrue", Variant::boolean(true), Bytes().u8(1).u8(1).b},
        KnownBytesCase{"NullString", Variant::scalar(BuiltinType::String, String()),
                       Bytes().u8(12).i32(-1).b},
        KnownBytesCase{"NodeIdTwoByte", Variant::scalar(BuiltinType::NodeId, NodeId(0, 85)),
                       Bytes().u8(17).u8(0).u8(85).b},
        KnownBytesCase{"NodeIdFourByte", Variant::scalar(BuiltinType::NodeId, NodeId(1, 1000)),
                       Bytes().u8(17).u8(1).u8(1).u16(1000).b},
        KnownBytesCase{"NodeIdNumeric", Variant::scalar(BuiltinType::NodeId, NodeId(1, 70000)),
                       Bytes().u8(17).u8(2).u16(1).u32(70000).b},
        KnownBytesCase{"NodeIdString", Variant::scalar(BuiltinType::NodeId, NodeId::string(1, "in1")),
                       Bytes().u8(17).stringId(1, "in1").b},
        KnownBytesCase{"ExpandedNodeIdFlags", Variant::scalar(BuiltinType::ExpandedNodeId, expanded()),
                       Bytes().u8(18).u8(0xC3).u16(2).str("x").str("urn:ns").u32(7).b},
        KnownBytesCase{"LocalizedTextOnly",
                       Variant::scalar(BuiltinType::LocalizedText, LocalizedText{String(), "t"}),
                       Bytes().u8(21).u8(2).str("t").b},
        KnownBytesCase{"Int32Array", array(BuiltinType::Int32, {int32_t(7)}),
                       Bytes().u8(0x86).i32(1).i32(7).b},
        KnownBytesCase{"Matrix", array(BuiltinType::Byte, {uint8_t(1), uint8_t(2)}, {1, 2}),
                       Bytes().u8(0xC3).i32(2).u8(1).u8(2).i32(2).i32(1).i32(2).b}),
    [](const ::testing::TestParamInfo<KnownBytesCase>& info) { return std::string(info.param.name); });

// The mask 0x1D is value 0x01, source timestamp 0x04, server timestamp 0x08 and source picoseconds
// 0x10. On the wire the source picoseconds (30) stand between the two timestamps (10 and 20),
// which is not the order of the mask bits; the three different numbers make a swap visible.
TEST(DataValueEncodingTest, FieldsFollowTheirMaskInOrder) {
  DataValue d(Variant::int32(1));
  d.hasSourceTimestamp = d.hasServerTimestamp = d.hasSourcePicoseconds = true;
  d.sourceTimestamp = 10;
  d.serverTimestamp = 20;
  d.sourcePicoseconds = 30;
  std::string out;
  BinaryWriter(out).writeDataValue(d);
  EXPECT_EQ(out, Bytes().u8(0x1D).u8(6).i32(1).u64(10).u16(30).u64(20).b);
  BinaryReader in(out);
  EXPECT_TRUE(in.readDataValue() == d);
}

struct MalformedCase {
  const char* name;
  std::string bytes;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

// Either call may refuse the bytes: a truncated value fails in readVariant, while TrailingByte
// decodes well and fails in expectEnd. Only DecodingError is caught, so an exception of another
// type leaves the test body and fails the test. FAIL() also returns, so nothing after it runs.
TEST_P(MalformedTest, IsRefusedWithAReason) {
  BinaryReader in(GetParam().bytes);
  try {
    in.readVariant();
    in.expectEnd();
    FAIL() << "decoded";
  } catch (const DecodingError& e) {
    EXPECT_STRNE(e.what(), "");
  }
}

// The depth counts the innermost Int32 as a level: 17 gives sixteen bytes of type 24, each a
// variant holding the next, and then the Int32. A depth of 1 is the bare Int32.
std::string nestedVariants(int depth) {
  Bytes b;
  for (int i = 0; i < depth - 1; ++i)
    b.u8(24);
  return b.u8(6).i32(1).b;
}

// Lengths and counts must be held against the bytes that are left, as ArrayLongerThanBytes
// announces 0x7FFFFFFF elements and brings none. DimensionsNotMatching has two values but one
// dimension of 3; DimensionsOnScalar sets 0x40 without the array bit. In DataValuesSeventeenDeep
// the byte 0x17 works twice, as the type 23 of a data value and as a mask whose value bit is set,
// so a run of it nests by itself. The diagnostics case does the same with 0x40, the bit that
// announces an inner record.
INSTANTIATE_TEST_SUITE_P(
    Bytes, MalformedTest,
    ::testing::Values(
        MalformedCase{"Empty", ""}, MalformedCase{"UnknownType", Bytes().u8(26).b},
        MalformedCase{"Truncated", Bytes().u8(6).u8(1).b},
        MalformedCase{"NegativeStringLength", Bytes().u8(12).i32(-2).b},
        MalformedCase{"StringLongerThanBytes", Bytes().u8(12).i32(5).raw("abc").b},
        MalformedCase{"NegativeArrayLength", Bytes().u8(0x86).i32(-5).b},
        MalformedCase{"ArrayLongerThanBytes", Bytes().u8(0x86).i32(0x7FFFFFFF).b},
        MalformedCase{"DimensionsNotMatching", Bytes().u8(0xC6).i32(2).i32(1).i32(2).i32(1).i32(3).b},
        MalformedCase{"NegativeDimension", Bytes().u8(0xC6).i32(0).i32(1).i32(-1).b},
        MalformedCase{"DimensionsOnScalar", Bytes().u8(0x46).i32(1).b},
        MalformedCase{"UnknownNodeIdEncoding", Bytes().u8(17).u8(6).b},
        MalformedCase{"NodeIdWithExpandedFlags", Bytes().u8(17).u8(0x80).u8(1).b},
        MalformedCase{"UnknownExtensionObjectEncoding", Bytes().u8(22).u8(0).u8(0).u8(3).b},
        MalformedCase{"UnknownLocalizedTextBits", Bytes().u8(21).u8(4).b},
        MalformedCase{"UnknownDataValueBits", Bytes().u8(23).u8(0x40).b},
        MalformedCase{"VariantsSeventeenDeep", nestedVariants(17)},
        MalformedCase{"DataValuesSeventeenDeep", Bytes().raw(std::string(17, '\x17')).u8(0).b},
        MalformedCase{"DiagnosticsSeventeenDeep", Bytes().u8(25).raw(std::string(16, '\x40')).u8(0).b},
        MalformedCase{"TrailingByte", Bytes().u8(6).i32(1).u8(0).b}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// Together with the seventeen-level case above this pins the nesting limit from both sides:
// sixteen levels are accepted, one more is refused.
TEST(NestingTest, SixteenLevelsDecode) {
  std::string bytes = nestedVariants(16);
  BinaryReader in(bytes);
  EXPECT_NO_THROW(in.readVariant());
}

} // namespace
} // namespace tyk::opcua
