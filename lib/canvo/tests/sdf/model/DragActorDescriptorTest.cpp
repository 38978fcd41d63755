// The drag payload of the component library: its 16-byte encoding and the receiving diagram's
// checked decoding, which refuses every payload that is not one of its own variants.
#include <functional>
#include <string>

#include <QByteArray>
#include <QDataStream>
#include <QMimeData>

#include "ModelFixture.h"
#include "canvo/sdf/model/DragActorDescriptor.h"

namespace modeltest {
namespace {

typedef DragActorDescriptor::VariantId VariantId;

TEST(DragActorDescriptorEncoding, TypeFiveVariantTwelveGiveTheAddressThenBothNumbersBigEndian) {
  // Eight different bytes make a swapped order or a lost half visible in the output. The test only
  // compares this pointer, and the full number needs 64-bit pointers.
  Model* const fakeModel = reinterpret_cast<Model*>(quintptr(0x0102030405060708ull));
  const DragActorDescriptor descriptor(fakeModel, morlin::sdf::ActorTypeId::fromUnsignedInt(5),
                                       VariantId::fromUnsignedInt(12));
  // Eight address bytes, four for the type and four for the variant make 16: type 5 becomes
  // 00000005 and variant 12 becomes 0000000c.
  const QByteArray expected = QByteArray::fromHex("0102030405060708"
                                                  "00000005"
                                                  "0000000c");
  EXPECT_EQ(expected.toHex(), descriptor.data().toHex());
  EXPECT_EQ(16, descriptor.data().size());
  EXPECT_EQ(fakeModel, descriptor.model());
  EXPECT_EQ(5u, descriptor.actorId().toUnsignedInt());
  EXPECT_EQ(12u, descriptor.variantId().toUnsignedInt());
}

TEST(DragActorDescriptorEncoding, FromDataReadsTheNumbersBackButNamesNoModel) {
  // The bytes split 8/4/4 into the address 0xdeadbeef, type 7 and variant 9. The address comes
  // back as a plain number and model() stays null, so no pointer is made from received bytes.
  const auto read = DragActorDescriptor::fromData(QByteArray::fromHex("00000000deadbeef0000000700000009"));
  ASSERT_TRUE(read);
  EXPECT_EQ(nullptr, read->model());
  EXPECT_EQ(0xdeadbeefull, read->modelAddress());
  EXPECT_EQ(7u, read->actorId().toUnsignedInt());
  EXPECT_EQ(9u, read->variantId().toUnsignedInt());
}

TEST(DragActorDescriptorEncoding, FromDataTakesExactlySixteenBytes) {
  // 8 ends right after the address, 15 and 17 miss the right size by one on either side, and 32
  // would hold two whole payloads.
  for (int size : {0, 1, 8, 15, 17, 32}) {
    EXPECT_FALSE(DragActorDescriptor::fromData(QByteArray(size, '\x01'))) << size << " bytes";
  }
}

/// A diagram of the plain project, a second diagram beside it, and the first's "Addition" variant.
class DragActorDescriptorDecode : public ModelFixture {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    // Before the second diagram: the project's diagrams are ordered by address, so `subprogram()`
    // may name either once there are two.
    addition = variant("TYK GmbH Basic Addition", "Addition");
    // A fatal failure in SetUp keeps the test body from running, which matters because good()
    // dereferences this pointer.
    ASSERT_TRUE(addition);
    // Both diagrams live in the same project, so a refusal between them must come from the diagram
    // itself and not from a different project.
    other = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Other"));
    project.addSDFModel(other);
    otherModel = project.getModelController(other);
    ASSERT_TRUE(otherModel);
  }

  // Builds the bytes without DragActorDescriptor, so that a test can combine numbers that no real
  // drag would offer. QDataStream writes big-endian by default and puts no length before integers;
  // the parameter types therefore fix the layout at 8 + 4 + 4 bytes.
  static QByteArray payload(quint64 address, quint32 actor, quint32 variant) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << address << actor << variant;
    return bytes;
  }
  // The valid payload from which the refused ones are derived: the first diagram's address with
  // the type and id of its own variant.
  QByteArray good() const {
    return DragActorDescriptor(model.get(), addition->actorTypeId(), addition->id()).data();
  }

  boost::shared_ptr<morlin::sdf::Model> other;
  ModelPtr otherModel;
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> addition;
};

TEST_F(DragActorDescriptorDecode, TheOfferingDiagramAcceptsItsOwnVariant) {
  const auto accepted = DragActorDescriptor::decode(good(), *model);
  ASSERT_TRUE(accepted);
  // Unlike fromData, which leaves the model null, a successful decode names the receiving diagram.
  EXPECT_EQ(model.get(), accepted->model());
  EXPECT_EQ(addition->id(), accepted->variantId());
  EXPECT_EQ(addition->actorTypeId(), accepted->actorId());
}

TEST_F(DragActorDescriptorDecode, MimeDataWithThePayloadEntryIsAccepted) {
  QMimeData mime;
  EXPECT_FALSE(DragActorDescriptor::decode(&mime, *model));
  // The cast states that the QMimeData overload is meant, not the one that takes the bytes.
  EXPECT_FALSE(DragActorDescriptor::decode(static_cast<const QMimeData*>(nullptr), *model));
  mime.setData("application/x-dragactordescriptor", good());
  EXPECT_TRUE(DragActorDescriptor::decode(&mime, *model));
  // setData replaces the entry of the same format, so the mime data now holds only a payload of 17
  // bytes.
  mime.setData("application/x-dragactordescriptor", good() + "x");
  EXPECT_FALSE(DragActorDescriptor::decode(&mime, *model));
}

TEST_F(DragActorDescriptorDecode, AnotherDiagramRefusesThePayload) {
  // The variant is real and the project is the same; the address in the payload is that of
  // `model`, not of the diagram asked here.
  EXPECT_FALSE(DragActorDescriptor::decode(good(), *otherModel));
}

// The payload is made by a function because addresses and ids exist only once SetUp has run, while
// the parameters are built before that.
struct BadPayload {
  std::string name;
  std::function<QByteArray(const DragActorDescriptorDecode&)> make;
};

class RefusedPayload : public DragActorDescriptorDecode, public ::testing::WithParamInterface<BadPayload> {};

// The items and the unit count are taken before and after the decoding, so a refusal that still
// left something behind in the diagram would fail.
TEST_P(RefusedPayload, IsRefusedAndCreatesNothing) {
  const ModelIndexList before = allItems();
  const std::size_t units = unitCount();
  EXPECT_FALSE(DragActorDescriptor::decode(GetParam().make(*this), *model));
  EXPECT_EQ(before, allItems());
  EXPECT_EQ(units, unitCount());
}

quint64 addressOf(const ModelPtr& m) { return DragActorDescriptor::addressOf(m.get()); }

INSTANTIATE_TEST_SUITE_P(
    Payloads, RefusedPayload,
    ::testing::Values(
        BadPayload{"Empty", [](const DragActorDescriptorDecode&) { return QByteArray(); }},
        BadPayload{"FifteenBytes", [](const DragActorDescriptorDecode& f) { return f.good().left(15); }},
        BadPayload{"SeventeenBytes", [](const DragActorDescriptorDecode& f) { return f.good() + '\0'; }},
        BadPayload{"OtherAddress",
                   [](const DragActorDescriptorDecode& f) {
                     // Eight bytes further is an address that is neither null nor the diagram's
                     // own, while type and variant stay valid. Only the address comparison can
                     // refuse it.
                     return f.payload(addressOf(f.model) + 8, f.addition->actorTypeId().toUnsignedInt(),
                                      f.addition->id().toUnsignedInt());
                   }},
        BadPayload{"NullAddress",
                   [](const DragActorDescriptorDecode& f) {
                     return f.payload(0, f.addition->actorTypeId().toUnsignedInt(),
                                      f.addition->id().toUnsignedInt());
                   }},
        BadPayload{"UnknownVariant",
                   [](const DragActorDescriptorDecode& f) {
                     // The address and type are right, so the refusal depends on looking up the
                     // variant id, which this diagram is expected not to have.
                     return f.payload(addressOf(f.model), f.addition->actorTypeId().toUnsignedInt(), 0xfffffff0u);
                   }},
        BadPayload{"NullVariant",
                   [](const DragActorDescriptorDecode& f) {
                     return f.payload(addressOf(f.model), f.addition->actorTypeId().toUnsignedInt(), 0);
                   }},
        BadPayload{"WrongUnitType",
                   [](const DragActorDescriptorDecode& f) {
                     // The variant exists in this diagram but belongs to another type. Finding the
                     // id is not enough; the type sent with it must match as well.
                     return f.payload(addressOf(f.model), f.addition->actorTypeId().toUnsignedInt() + 1,
                                      f.addition->id().toUnsignedInt());
                   }},
        BadPayload{"NullUnitType",
                   [](const DragActorDescriptorDecode& f) {
                     return f.payload(addressOf(f.model), 0, f.addition->id().toUnsignedInt());
                   }},
        BadPayload{"VariantOfAnotherDiagram",
                   [](const DragActorDescriptorDecode& f) {
                     const auto theirs = f.project.morlinProject()->actorVariantRegistry()->getAVD(
                         f.other, f.addition->actorTypeId(), util::XmlString("Addition"), f.generic());
                     // An ASSERT cannot be used in a lambda that returns a value. Without this
                     // check a missing variant would fall back to id 0 below and be refused for
                     // the same reason as NullVariant, hiding that the case was not tested.
                     EXPECT_TRUE(theirs);
                     return f.payload(addressOf(f.model), f.addition->actorTypeId().toUnsignedInt(),
                                      theirs ? theirs->id().toUnsignedInt() : 0);
                   }},
        BadPayload{"OtherDiagramsAddressWithItsVariant",
                   [](const DragActorDescriptorDecode& f) {
                     // Only the address differs from good(): it is that of the second diagram,
                     // while type and variant are still those of `addition`.
                     return f.payload(addressOf(f.otherModel), f.addition->actorTypeId().toUnsignedInt(),
                                      f.addition->id().toUnsignedInt());
                   }}),
    [](const ::testing::TestParamInfo<BadPayload>& info) { return info.param.name; });

} // namespace
} // namespace modeltest
