/*
 * Checks the datagram format without a network: exact encoded bytes, the range the checksum
 * covers, the byte order of the integer helpers, and which input the messages accept or refuse.
 * Signal spies count the change signals, and captured log lines show which check refused a
 * datagram.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../TestSupport.h"
#include "tyk/dataexchange/udp/ByteArrayMessage.h"
#include "tyk/dataexchange/udp/Checksum.h"
#include "tyk/dataexchange/udp/Message0.h"
#include "tyk/dataexchange/udp/Message1.h"

using namespace tyk::dataexchange::udp;

namespace {
const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
bool correct(const QByteArray& b) { return isMessageCorrect(u(b), static_cast<unsigned int>(b.size())); }
} // namespace

// The header is the id, the total length in two bytes with the low byte first, and a checksum that
// brings the sum to 255. For message 0 that is 0x00 + 0x24 + 0xDB = 0xFF, for the empty byte array
// 0x0A + 0x04 + 0xF1 = 0xFF.
TEST(UdpMessageTest, EncodedForms) {
  EXPECT_EQ(bytes({0x00, 0x24, 0x00, 0xDB}) + QByteArray(32, '\0'), Message0().encode());
  EXPECT_EQ(bytes({0x01, 0x24, 0x00, 0xDA}) + QByteArray(32, '\0'), Message1().encode());
  EXPECT_EQ(bytes({0x0A, 0x04, 0x00, 0xF1}), ByteArrayMessage().encode());

  Message0 m;
  m.setData(0, -1);
  m.setData(7, 1);
  const QByteArray d = m.encode();
  EXPECT_EQ(bytes({0xFF, 0xFF, 0xFF, 0xFF}), d.mid(4, 4));
  // Value 7 starts at byte 4 + 7 * 4 = 32.
  EXPECT_EQ(bytes({1, 0, 0, 0}), d.mid(32, 4));
  EXPECT_TRUE(correct(d));
}

TEST(UdpMessageTest, ChecksumCoversBothEndsOfLongDatagrams) {
  ByteArrayMessage m;
  m.setData(QByteArray(200, 'x'));
  QByteArray d = m.encode();
  ASSERT_EQ(204, d.size());
  EXPECT_EQ(bytes({0x0A, 204, 0}), d.left(3));
  EXPECT_TRUE(correct(d));
  // With 204 bytes the sum covers bytes 0 to 49 and 154 to 203. A change between them goes
  // unnoticed, and 153 and 154 lie on either side of the border.
  const int uncovered[] = {50, 100, 153};
  for (int i : uncovered) {
    QByteArray changed = d;
    changed[i] = static_cast<char>(changed[i] + 1);
    EXPECT_TRUE(correct(changed)) << i;
  }
  for (int i : {0, 49, 154, 203}) {
    QByteArray changed = d;
    changed[i] = static_cast<char>(changed[i] + 1);
    EXPECT_FALSE(correct(changed)) << i;
  }
  QByteArray sum254 = Message0().encode();
  // One less than the right checksum 0xDB, so the sum is 254.
  sum254[3] = static_cast<char>(0xDA);
  EXPECT_FALSE(correct(sum254));
  EXPECT_FALSE(correct(QByteArray(36, '\0')));
  // Length 0 is refused before the pointer is read.
  EXPECT_FALSE(isMessageCorrect(nullptr, 0));
  EXPECT_EQ(0xFF, sumMessage(u(d), 204));
}

TEST(UdpMessageTest, ByteHelpers) {
  unsigned char buffer[6] = {};
  EXPECT_EQ(buffer + 2, writeUInt16(buffer, 0x1234));
  EXPECT_EQ(buffer + 6, writeInt32(buffer + 2, -2));
  // The low byte comes first: 0x1234 becomes 34 12, and -2 becomes FE FF FF FF.
  EXPECT_EQ(bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF}), QByteArray(reinterpret_cast<char*>(buffer), 6));
  std::uint16_t a = 0;
  std::int32_t b = 0;
  EXPECT_EQ(buffer + 2, readUInt16(buffer, &a));
  EXPECT_EQ(buffer + 6, readInt32(buffer + 2, &b));
  EXPECT_EQ(0x1234, a);
  EXPECT_EQ(-2, b);
}

TEST(UdpMessageTest, SettingValues) {
  ensureTestApplication();
  MessageCapture capture;
  Message0 m;
  QSignalSpy changed(&m, &Message0::dataChanged);
  // Writing outside 0 to 7 is ignored silently, while reading outside it returns 0 and logs a
  // line.
  m.setData(8, 1);
  m.setData(-1, 1);
  EXPECT_EQ(0, changed.count());
  EXPECT_EQ(0, m.data(8));
  EXPECT_EQ(QStringList({"tyk::dataexchange::udp::Message0::data:  8 < 0 || 8 >= 8"}), capture.lines());
  m.setData(2, 5);
  m.setData(2, 5);
  EXPECT_EQ(1, changed.count());
  // Only the first eight of the ten values are taken, with one signal for the whole array.
  m.setData(QVector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(2, changed.count());
  EXPECT_EQ(8, m.data(7));
  // A shorter array replaces the leading values and keeps the rest, so value 3 is still 4.
  m.setData(QVector<int>({9, 9, 9}));
  EXPECT_EQ(3, changed.count());
  EXPECT_EQ(9, m.data(2));
  EXPECT_EQ(4, m.data(3));
  m.setData(QVector<int>({9, 9, 9}));
  EXPECT_EQ(3, changed.count());
}

TEST(UdpMessageTest, DecodingChecksSizes) {
  ensureTestApplication();
  MessageCapture capture;
  Message0 m;
  QSignalSpy changed(&m, &Message0::dataChanged);
  Message0 source;
  source.setData(QVector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
  const QByteArray good = source.encode();
  m.decode(good.left(35));
  // One byte too many is refused just like one too few.
  m.decode(good + '\0');
  EXPECT_EQ(0, m.data(0));
  m.decode(good);
  // Decoding equal values again emits no signal.
  m.decode(good);
  EXPECT_EQ(1, changed.count());
  EXPECT_EQ(8, m.data(7));
  QByteArray lengthZero = good;
  // The id and the checksum no longer fit the contents either, yet the value is expected to be
  // taken: decode() leaves those checks out.
  lengthZero[0] = 1;
  lengthZero[1] = 0;
  lengthZero[4] = 42;
  m.decode(lengthZero);
  EXPECT_EQ(42, m.data(0)) << "the length field of messages 0 and 1 is not examined";

  ByteArrayMessage b;
  QSignalSpy bytesChanged(&b, &ByteArrayMessage::dataChanged);
  b.decode(bytes({10, 3, 0}));
  b.decode(bytes({10, 5, 0, 0, 'a', 'b'}));
  EXPECT_EQ(0, bytesChanged.count());
  ByteArrayMessage source2;
  source2.setData("hi", 2);
  b.decode(source2.encode());
  // Unlike message 0, a byte array signals on each accepted datagram, even when the payload is the
  // same.
  b.decode(source2.encode());
  EXPECT_EQ(2, bytesChanged.count());
  EXPECT_EQ(QByteArray("hi"), b.data());
  // A bare header is a valid empty payload and clears the old one.
  b.decode(bytes({10, 4, 0, 0}));
  EXPECT_TRUE(b.data().isEmpty());
  EXPECT_EQ(QStringList({"tyk::dataexchange::udp::Message0::decode: 35 != 36",
                         "tyk::dataexchange::udp::Message0::decode: 37 != 36",
                         "tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() == 3",
                         "tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() != 5"}),
            capture.lines());
}
