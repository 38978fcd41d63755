/*
 * Pins the byte form of the messages, by fixed examples and by encoding and decoding again. A
 * message is a type byte, a little-endian 4-byte payload length and the payload. In a data message
 * the payload holds a 2-byte name length, the name, a type byte, a 4-byte value length and the
 * value. The decoders take the payload alone, so the tests cut off the first five bytes. Handmade
 * payloads with false lengths show what decoding must refuse.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "../TestSupport.h"
#include "tyk/core/Vector.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/messages/Configuration.h"
#include "tyk/dataexchange/messages/Data.h"
#include "tyk/dataexchange/messages/RegisterChannel.h"
#include "tyk/dataexchange/messages/UnregisterChannel.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

namespace {

struct Decoded {
  bool ok = false;
  QString name;
  DataType type = NOTYPE;
  Variant value;
};

Decoded decodeMessage(const QByteArray& message) {
  Decoded d;
  // Skips the type byte and the 4-byte length.
  d.ok = messages::Data::decode(message.mid(5), &d.name, &d.type, &d.value);
  return d;
}

/// A data payload with the given name, type byte, stated value length and value bytes.
QByteArray payload(const QByteArray& name, int type, quint32 k, const QByteArray& value) {
  // The stated length k is independent of the value's real size, so a test can make the two
  // disagree.
  QByteArray p;
  p.append(char(name.size() & 0xff)).append(char(name.size() >> 8)).append(name);
  p.append(char(type));
  // Lowest byte first: 9 becomes 9, 0, 0, 0.
  for (int i = 0; i < 4; ++i) {
    p.append(char((k >> (8 * i)) & 0xff));
  }
  return p + value;
}

} // namespace

TEST(DataTest, WorkedExamples) {
  // The payload length 13 is 2 for the name length, 2 for ab, 1 for the type, 4 for the value
  // length and 4 for the value 5.
  EXPECT_EQ(bytes({1, 13, 0, 0, 0, 2, 0, 97, 98, 1, 4, 0, 0, 0, 5, 0, 0, 0}),
            messages::Data::encode("ab", U32, Variant::fromInt(5)));
  // The payload is the bare name; its length follows from the message length, so there is no inner
  // length field.
  EXPECT_EQ(bytes({2, 2, 0, 0, 0, 97, 98}), messages::RegisterChannel::encode("ab"));
  EXPECT_EQ(bytes({3, 2, 0, 0, 0, 97, 98}), messages::UnregisterChannel::encode("ab"));
  EXPECT_EQ(QString("ab"), messages::RegisterChannel::decode("ab"));
  EXPECT_EQ(bytes({2, 0, 0, 0, 0}), messages::RegisterChannel::encode(""));
}

TEST(DataTest, EncodesNothingForTypesWithoutMessages) {
  EXPECT_TRUE(messages::Data::encode("a", NOTYPE, Variant::fromInt(1)).isEmpty());
  EXPECT_TRUE(messages::Data::encode("a", static_cast<DataType>(11), Variant::fromInt(1)).isEmpty());
}

TEST(DataTest, RoundTripsOfEveryType) {
  tyk::core::Vector<float> three;
  three << 1.5f << -2.0f << 3.25f;
  // k is the expected value size in bytes. The STRING has two characters but k is 3, as the second
  // takes two bytes in UTF-8. An int sent as BYTEARRAY gives no bytes, while an empty value sent
  // as U32 still fills four.
  const struct {
    DataType type;
    Variant value;
    int k;
  } cases[] = {{U32, Variant::fromUInt(4000000000u), 4}, {I32, Variant::fromInt(-7), 4},
               {FLOAT32, Variant::fromFloat(0.5f), 4},   {STRING, Variant::fromStdString("h\xc3\xa9"), 3},
               {FLOATARRAY, Variant(three), 12},         {BYTEARRAY, Variant(QByteArray("\0\1\2", 3)), 3},
               {BYTEARRAY, Variant::fromInt(1), 0},      {U32, Variant(), 4}};
  for (const auto& c : cases) {
    const QByteArray message = messages::Data::encode("ch", c.type, c.value);
    // Header, name length, the name ch, type and value length make 14 bytes, so a U32 message has
    // 18.
    ASSERT_EQ(5 + 2 + 2 + 1 + 4 + c.k, message.size()) << c.type;
    const Decoded d = decodeMessage(message);
    ASSERT_TRUE(d.ok) << c.type;
    EXPECT_EQ("ch", d.name);
    EXPECT_EQ(c.type, d.type);
    switch (c.type) {
    case U32:
      EXPECT_EQ(c.value.toUInt32(), d.value.get<unsigned int>());
      break;
    case I32:
      EXPECT_EQ(-7, d.value.get<int>());
      break;
    case FLOAT32:
      EXPECT_EQ(0.5f, d.value.get<float>());
      break;
    case STRING:
      EXPECT_EQ("h\xc3\xa9", d.value.get<std::string>());
      break;
    case FLOATARRAY:
      EXPECT_TRUE(three == d.value.get<tyk::core::Vector<float>>());
      break;
    case BYTEARRAY:
      EXPECT_EQ(c.value.get<QByteArray>(), d.value.get<QByteArray>());
      break;
    default:
      break;
    }
  }
}

TEST(DataTest, TextThatIsNoNumberGoesAsZero) {
  // The message is still sent and well formed; the text simply turns into 0.
  const Decoded d = decodeMessage(messages::Data::encode("u", U32, Variant::fromStdString("abc")));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(0u, d.value.get<unsigned int>());
}

TEST(DataTest, LongNamesAreCut) {
  const QString name(70000, QChar('n'));
  const Decoded d = decodeMessage(messages::Data::encode(name, I32, Variant::fromInt(1)));
  ASSERT_TRUE(d.ok);
  // The name length has 16 bits, so 65535 is the most it can state. Uncut, 70000 would be written
  // as 4464 and the rest of the name read as type and value.
  EXPECT_EQ(65535, d.name.size());
  EXPECT_EQ(65535 + 5, messages::RegisterChannel::encode(name).size());
}

TEST(DataTest, MalformedPayloadsAreRefused) {
  // Six bytes are too few even for an empty name, which needs 2 + 1 + 4 = 7. The length near 2^32
  // tests for overflow: 0xfffffffd plus the 8 bytes before the value wraps to 5 in 32 bits and
  // would seem to fit into the 11 bytes there are.
  const struct {
    const char* what;
    QByteArray payload;
    bool ok;
  } cases[] = {
      {"six bytes", QByteArray(6, '\0'), false},
      {"name reaches the end", payload("abcdef", 1, 4, QByteArray()), false},
      {"type byte 200", payload("a", 200, 4, QByteArray(4, '\0')), false},
      {"type 11", payload("a", 11, 4, QByteArray(4, '\0')), false},
      {"U32 with k 5", payload("a", U32, 5, QByteArray(5, '\0')), false},
      {"I32 with k 3", payload("a", I32, 3, QByteArray(3, '\0')), false},
      {"k larger than the payload", payload("a", STRING, 9, "abc"), false},
      {"k smaller than the payload", payload("a", STRING, 1, "abc"), false},
      {"k near 2^32", payload("a", STRING, 0xfffffffdu, "abc"), false},
      {"FLOATARRAY with k 6", payload("a", FLOATARRAY, 6, QByteArray(6, '\0')), false},
      {"type 7 without value", payload("a", 7, 0, QByteArray()), true},
      {"empty STRING", payload("a", STRING, 0, QByteArray()), true},
  };
  for (const auto& c : cases) {
    QString name;
    DataType type = NOTYPE;
    Variant value;
    EXPECT_EQ(c.ok, messages::Data::decode(c.payload, &name, &type, &value)) << c.what;
  }
  QString name;
  DataType type = NOTYPE;
  Variant value;
  // Type 7 without a value is accepted: the type is handed on as it came and the value stays
  // empty.
  ASSERT_TRUE(messages::Data::decode(payload("a", 7, 0, QByteArray()), &name, &type, &value));
  EXPECT_TRUE(value.isEmpty());
  EXPECT_EQ(7, type);
}

TEST(DataTest, ConfigurationMessageCarriesTheTable) {
  configuration::Configuration table;
  table.addItem("x", I32);
  const QByteArray message = messages::Configuration::encode(table);
  EXPECT_EQ(0, message[0]);
  // The payload is exactly the text that save gives, with no further framing.
  EXPECT_EQ(table.save(), message.mid(5));
  configuration::Configuration received;
  EXPECT_TRUE(messages::Configuration::decode(message.mid(5), &received));
  EXPECT_EQ(I32, received.type("x"));
  // A text that does not parse is reported through the return value.
  EXPECT_FALSE(messages::Configuration::decode("<broken", &received));
}
