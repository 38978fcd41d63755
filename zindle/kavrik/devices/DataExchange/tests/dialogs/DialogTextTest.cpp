// What the dialogs read from typed text: server addresses and listener entries.
#include <gtest/gtest.h>

#include "DialogText.h"

namespace dxdialogtest {
namespace {

// One typed text and what must be left of it; the name only labels the generated test.
struct CleanCase {
  const char* name;
  const char* typed;
  const char* clean;
};

class CleanAddressTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanAddressTest, RemovesEveryWhiteSpaceCharacter) {
  EXPECT_EQ(dxdialog::cleanAddress(QString::fromUtf8(GetParam().typed)).toStdString(), GetParam().clean);
}

// White space goes wherever it stands, inside the text as well as at its ends, and text made of
// blanks alone becomes empty.
const CleanCase cleanCases[] = {
    {"Nothing", "127.0.0.1:9080", "127.0.0.1:9080"},
    {"TabsAndLineBreaks", "\t127.0.0.1\r\n:9080\v\f", "127.0.0.1:9080"},
    {"NoBreakAndEmSpaces", "\xC2\xA0host\xE2\x80\x83:1", "host:1"},
    {"OnlyBlanks", "   ", ""},
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, CleanAddressTest, ::testing::ValuesIn(cleanCases),
                         [](const ::testing::TestParamInfo<CleanCase>& info) { return info.param.name; });

struct ListenerCase {
  const char* name;
  const char* entry;
  const char* address;
  const char* port;
  const char* composed;
};

class ListenerTextTest : public ::testing::TestWithParam<ListenerCase> {};

// The composed text is compared with its own expectation rather than with the entry, since the
// round trip may lose parts: "a:b:c" comes back as "a".
TEST_P(ListenerTextTest, SplitsIntoAddressAndPortAndComposesBack) {
  const dxdialog::ListenerEntry row = dxdialog::splitListener(QString::fromLatin1(GetParam().entry));
  EXPECT_EQ(row.address.toStdString(), GetParam().address);
  EXPECT_EQ(row.port.toStdString(), GetParam().port);
  EXPECT_EQ(dxdialog::composeListener(row.address, row.port).toStdString(), GetParam().composed);
}

// A port is taken only when there is exactly one colon. An empty port drops the colon, so "x:"
// becomes "x", while an empty address keeps it, so ":7" stays ":7".
const ListenerCase listenerCases[] = {
    {"AddressAlone", "10.0.0.1", "10.0.0.1", "", "10.0.0.1"},
    {"AddressAndPort", "10.0.0.1:9180", "10.0.0.1", "9180", "10.0.0.1:9180"},
    {"ThreeParts", "a:b:c", "a", "", "a"},
    {"EmptyPort", "x:", "x", "", "x"},
    {"EmptyAddress", ":7", "", "7", ":7"},
    {"Empty", "", "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Entries, ListenerTextTest, ::testing::ValuesIn(listenerCases),
                         [](const ::testing::TestParamInfo<ListenerCase>& info) { return info.param.name; });

} // namespace
} // namespace dxdialogtest
