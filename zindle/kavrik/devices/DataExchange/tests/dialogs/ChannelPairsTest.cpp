// The reader/writer pairs shared by the client and server dialogs, on a bare dialog: the calls
// per channel type, the types that give no channel, and relabelling.
#include <QTranslator>

#include <gtest/gtest.h>

#include "ChannelPairs.h"
#include "DialogHost.h"
#include "plugin/gui/DeviceDialog.h"

namespace dxdialogtest {
namespace {

namespace dx = tyk::dataexchange;
using Strings = std::vector<std::string>;

// Only these calls are compared, so another call recorded by the host, such as a change of display
// name, does not upset the expected sequences.
const std::set<std::string> Structure = {"beginTransaction", "endTransaction", "addActorVariant", "addOutput",
                                         "addInput", "removeActorVariant", "removeOutput", "removeInput"};

// A null suffix marks a type that gives no channel. A case with a suffix needs a portType too,
// because the test builds a std::string from both.
struct TypeCase {
  const char* name;
  dx::DataType type;
  const char* suffix;
  const char* portType;
};

class ChannelPairTypeTest : public ::testing::TestWithParam<TypeCase> {
protected:
  // The host has to stand before the dialog: members are built in order of declaration and the
  // dialog takes the host's delegate. They are destroyed in reverse, so the host also outlives the
  // dialog.
  DialogHost host;
  plugin::gui::DeviceDialog dialog{host.delegate};
  Strings logged;
  std::function<void(const QString&)> log = [this](const QString& line) { logged.push_back(line.toStdString()); };
};

TEST_P(ChannelPairTypeTest, AddsWriterOutputReaderInputInOneTransaction) {
  const TypeCase& c = GetParam();
  // The channel name "N" gives two unit variants: the reader keeps "N" and the writer gets a "w"
  // behind it, "Nw".
  const kavrik::devices::ChannelAdded result = kavrik::devices::addChannelPair(dialog, "N", c.type, log);
  // This branch must return before the strings below are built, since a std::string may not be
  // made from a null pointer.
  if (!c.suffix) {
    EXPECT_EQ(result, kavrik::devices::ChannelAdded::NoType);
    // A refused type must not even open a transaction, which could leave an empty undo step
    // behind.
    EXPECT_TRUE(host.editorCalls(Structure).empty());
    return;
  }
  EXPECT_EQ(result, kavrik::devices::ChannelAdded::Added);
  const std::string suffix = c.suffix;
  const std::string port = c.portType;
  // The whole order counts: the writer with its output first, then the reader with its input, all
  // inside one transaction. For U32 the port calls are addOutput(Nw,uint32) and
  // addInput(N,uint32).
  EXPECT_EQ(host.editorCalls(Structure),
            (Strings{"beginTransaction()",
                     "addActorVariant(Nw,TYK GmbH Data Exchange Writer " + suffix + ",true,false,N,N Writer)",
                     "addOutput(Nw," + port + ")",
                     "addActorVariant(N,TYK GmbH Data Exchange Reader " + suffix + ",true,false,N,N Reader)",
                     "addInput(N," + port + ")", "endTransaction()"}));
  EXPECT_TRUE(logged.empty());
}

// BYTEARRAY is a type a server can offer, yet it has no reader or writer variant, so it is
// expected to end like NOTYPE. The cast value checks that a number from outside the listed types
// is refused as well.
const TypeCase typeCases[] = {
    {"U32", dx::U32, "U32", "uint32"},
    {"I32", dx::I32, "I32", "int32"},
    {"Float32", dx::FLOAT32, "Float32", "float"},
    {"String", dx::STRING, "String", "string"},
    {"FloatArray", dx::FLOATARRAY, "Float Array", "floatvector"},
    {"NoType", dx::NOTYPE, nullptr, nullptr},
    {"ByteArray", dx::BYTEARRAY, nullptr, nullptr},
    {"Unnamed5", static_cast<dx::DataType>(5), nullptr, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Types, ChannelPairTypeTest, ::testing::ValuesIn(typeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

TEST(ChannelPairsTest, DisplayNamesFollowTheLanguage) {
  DialogHost host;
  plugin::gui::DeviceDialog dialog(host.delegate);
  // Matches on the source text alone, whatever the context, and gives a null string for anything
  // but the two words it knows.
  struct German : QTranslator {
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
      return QString::fromLatin1(source) == "Reader" ? QStringLiteral("Leser")
             : QString::fromLatin1(source) == "Writer" ? QStringLiteral("Schreiber")
                                                         : QString();
    }
  } german;
  host.gui.translator = &german;
  kavrik::devices::addChannelPair(dialog, "speed", dx::FLOAT32, [](const QString&) {});
  // Drops the calls made while adding the pair, so that what is compared below comes from
  // relabelling alone.
  host.forget();
  kavrik::devices::relabelChannelPairs(dialog);
  // The other two call names are in the filter to show that relabelling neither opens a
  // transaction nor adds a variant; just the display names change, the variant names "speedw" and
  // "speed" stay.
  EXPECT_EQ(host.editorCalls({"setActorVariantDisplayName", "beginTransaction", "addActorVariant"}),
            (Strings{"setActorVariantDisplayName(speedw,speed Schreiber,false)",
                     "setActorVariantDisplayName(speed,speed Leser,false)"}));
}

TEST(ChannelPairsTest, ChannelNamesAreTheReaderNames) {
  DialogHost host;
  plugin::gui::DeviceDialog dialog(host.delegate);
  // "flow" is here without a writer and ends in "w" itself. It must still be listed as a channel,
  // so the variant's type decides and not the last letter of its name.
  host.model.variants = {{"aw", "TYK GmbH Data Exchange Writer U32"},
                         {"a", "TYK GmbH Data Exchange Reader U32"},
                         {"flow", "TYK GmbH Data Exchange Reader I32"}};
  const auto variants = kavrik::devices::unitVariants(dialog);
  EXPECT_EQ(kavrik::devices::channelNames(variants), (QStringList{"a", "flow"}));
  EXPECT_TRUE(kavrik::devices::channelNameTaken(variants, "a"));
  // No variant is called "flo", but its writer would have to be "flow", and that name is in use. A
  // channel needs both names free.
  EXPECT_TRUE(kavrik::devices::channelNameTaken(variants, "flo"));
  EXPECT_FALSE(kavrik::devices::channelNameTaken(variants, "A"));
}

TEST(ChannelPairsTest, WithoutAnEditorNothingIsAskedAndNothingBreaks) {
  DialogHost host;
  // The callback is taken away before the dialog is built, so the dialog has no editor from the
  // start. The query then has to come back empty, the removal has to report false and relabelling
  // has to return quietly.
  host.delegate.setGuiCallback(nullptr);
  plugin::gui::DeviceDialog dialog(host.delegate);
  EXPECT_TRUE(kavrik::devices::unitVariants(dialog).empty());
  EXPECT_FALSE(kavrik::devices::removeChannelPair(dialog, "a"));
  kavrik::devices::relabelChannelPairs(dialog);
}

} // namespace
} // namespace dxdialogtest
