#include "tyk/core/variant/Variant.h"

// The value headers above must not pull in Qt (its keyword macros clash with
// code that uses the names signals, slots or emit).
#if defined(QT_VERSION) || defined(signals) || defined(slots) || defined(emit)
#error "Variant.h and the headers it includes pull in Qt"
#endif

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "QueuedReceiver.h"
#include "tyk/core/Map.h"
#include "tyk/core/variant/VariantMetaType.h"

using tyk::core::Vector;
using tyk::core::variant::Id;
using tyk::core::variant::Variant;

namespace {

// Which getters succeed for which payload: each row a payload, each column
// the getter's exact type. Only the exact type reads.
struct Probe {
  const char* name;
  Variant value;
  bool asInt, asUInt, asFloat, asDouble, asBool, asString, asShort;
};

template <class T> bool reads(const Variant& v, T expectedDefault = T()) {
  bool ok = true;
  T r = v.get<T>(&ok);
  if (!ok) {
    EXPECT_EQ(r, expectedDefault) << "a failed get gives the value-initialised result";
  }
  // A null flag gives the same answer and never throws.
  EXPECT_EQ(v.get<T>(nullptr), r);
  // The read in place agrees with the copying read.
  const T* inPlace = v.getIf<T>();
  EXPECT_EQ(inPlace != nullptr, ok);
  if (inPlace) {
    EXPECT_EQ(*inPlace, r);
  }
  return ok;
}

} // namespace

TEST(Variant, GetReadsOnlyTheExactKind) {
  const Probe probes[] = {
      {"int 5", Variant::fromInt(5), true, false, false, false, false, false, false},
      {"uint 5", Variant::fromUInt(5u), false, true, false, false, false, false, false},
      {"float 1.5", Variant::fromFloat(1.5f), false, false, true, false, false, false, false},
      {"double 1.5", Variant::fromDouble(1.5), false, false, false, true, false, false, false},
      {"bool true", Variant::fromBool(true), false, false, false, false, true, false, false},
      {"string", Variant::fromStdString("x"), false, false, false, false, false, true, false},
      {"short", Variant(short(3)), false, false, false, false, false, false, true},
      {"empty", Variant(), false, false, false, false, false, false, false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(reads<int>(p.value), p.asInt);
    EXPECT_EQ(reads<unsigned int>(p.value), p.asUInt);
    EXPECT_EQ(reads<float>(p.value), p.asFloat);
    EXPECT_EQ(reads<double>(p.value), p.asDouble);
    EXPECT_EQ(reads<bool>(p.value), p.asBool);
    EXPECT_EQ(reads<std::string>(p.value), p.asString);
    EXPECT_EQ(reads<short>(p.value), p.asShort);
    EXPECT_FALSE(reads<Vector<float>>(p.value));
  }
  EXPECT_EQ(Variant::fromInt(5).get<int>(), 5);
  EXPECT_TRUE(Variant::fromBool(true).get<bool>());
  EXPECT_EQ(Variant::fromStdString("x").get<std::string>(), "x");
  bool ok = true;
  EXPECT_TRUE(Variant::fromFloat(1.5f).get<Vector<float>>(&ok).isEmpty());
  EXPECT_FALSE(ok);
}

TEST(Variant, StampsDecideEquality) {
  Variant a = Variant::fromInt(5);
  Variant b = Variant::fromInt(5);
  EXPECT_NE(a, b) << "two values made separately are two values";
  Variant copy(a);
  EXPECT_EQ(copy, a);
  Variant assigned;
  assigned = b;
  EXPECT_EQ(assigned, b);
  EXPECT_EQ(assigned.id(), b.id());

  Variant first = Variant::fromFloat(1.0f);
  Variant second = Variant::fromFloat(1.0f);
  EXPECT_EQ(second.id().value(), first.id().value() + 1);

  for (const Variant& v : {a, b, copy, first, second, Variant()}) {
    EXPECT_NE(v.id(), Id::null) << "no drawn stamp equals null";
  }
  EXPECT_EQ(Id::null, Id::null);
}

namespace {

/// Counts its destructions, so a test sees when the payload holding it goes.
struct Counted {
  explicit Counted(std::atomic<int>* destroyed) : destroyed(destroyed) {}
  Counted(const Counted&) = default;
  ~Counted() { ++*destroyed; }
  std::atomic<int>* destroyed;
};

} // namespace

// The read in place hands out the payload every copy shares, with its const qualifier or without,
// and the payload lives exactly as long as the last variant holding it.
TEST(Variant, ReadsInPlaceAndKeepsThePayloadWhileShared) {
  std::atomic<int> destroyed(0);
  const Counted* inPlace = nullptr;
  {
    Variant copy;
    {
      const Variant original{Counted(&destroyed)};
      destroyed = 0;
      inPlace = original.getIf<Counted>();
      ASSERT_NE(inPlace, nullptr);
      EXPECT_EQ(original.getIf<const Counted>(), inPlace);
      EXPECT_EQ(inPlace->destroyed, &destroyed);
      copy = original;
      EXPECT_EQ(copy.getIf<Counted>(), inPlace) << "a copy shares the payload";
      EXPECT_EQ(original.getIf<int>(), nullptr);
      EXPECT_EQ(Variant().getIf<Counted>(), nullptr);
    }
    EXPECT_EQ(destroyed.load(), 0) << "the copy still holds the payload";
    EXPECT_EQ(copy.getIf<Counted>(), inPlace);
  }
  EXPECT_EQ(destroyed.load(), 1);
}

// Copies made and dropped on several threads at once destroy the shared payload once, after the
// last of them.
TEST(Variant, CopiesOnSeveralThreadsReleaseThePayloadOnce) {
  std::atomic<int> destroyed(0);
  {
    Variant shared{Counted(&destroyed)};
    destroyed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&shared] {
        for (int i = 0; i < 20000; ++i) {
          Variant copy(shared);
          Variant other;
          other = copy;
        }
      });
    }
    for (std::thread& thread : threads) {
      thread.join();
    }
    EXPECT_EQ(destroyed.load(), 0);
  }
  EXPECT_EQ(destroyed.load(), 1);
}

// A variant takes over whatever the other holds: a number kept in the variant itself, a shared
// payload, or nothing, in every order, also from itself; the payload it gave up goes at once.
TEST(Variant, AssignmentsBetweenSmallSharedAndEmptyValuesKeepKindValueAndStamp) {
  std::atomic<int> destroyed(0);
  const Variant number = Variant::fromFloat(2.5f);
  const Variant flag = Variant::fromBool(true);
  const Variant text = Variant::fromStdString("two and a half");
  const Variant none;
  const Variant* sources[] = {&number, &flag, &text, &none};
  for (const Variant* from : sources) {
    for (const Variant* to : sources) {
      Variant target(*to);
      {
        Variant counted{Counted(&destroyed)};
        target = counted;
        destroyed = 0;
      }
      EXPECT_EQ(0, destroyed.load()) << "the target still holds the payload";
      target = *from;
      EXPECT_EQ(1, destroyed.load()) << "the payload given up goes";
      Variant& alias = target;
      target = alias;
      EXPECT_EQ(from->type(), target.type());
      EXPECT_EQ(*from, target) << "the stamp is kept";
      EXPECT_EQ(from->isEmpty(), target.isEmpty());
      EXPECT_EQ(from->toString(), target.toString());
      destroyed = 0;
    }
  }
  EXPECT_EQ(typeid(float), number.type());
  EXPECT_EQ(typeid(bool), flag.type());
  EXPECT_EQ(typeid(void), none.type());
}

// A value that cannot be copied into the payload makes no variant and draws no stamp.
TEST(Variant, AValueThatFailsToCopyDrawsNoStamp) {
  struct Refusing {
    Refusing() = default;
    Refusing(const Refusing&) { throw std::runtime_error("no copy"); }
  };
  const Refusing refusing;
  const Variant before;
  EXPECT_THROW(Variant{refusing}, std::runtime_error);
  const Variant after;
  EXPECT_EQ(after.id().value(), before.id().value() + 1);
}

TEST(Variant, EmptinessAndConvertingReaders) {
  EXPECT_TRUE(Variant().isEmpty());
  EXPECT_FALSE(Variant::fromInt(0).isEmpty());
  Variant emptied = Variant::fromInt(1);
  emptied = Variant();
  EXPECT_TRUE(emptied.isEmpty());

  bool ok = false;
  EXPECT_EQ(Variant::fromInt(7).toFloat(&ok), 7.0f);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Variant::fromFloat(2.75f).toInt(&ok), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Variant::fromStdString("12").toUInt(&ok), 12u);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Variant::fromInt(300).toUInt8(&ok), 0) << "out of range for 8 bits";
  EXPECT_FALSE(ok);
  EXPECT_EQ(Variant::fromInt(-1).toUInt32(&ok), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Variant::fromDouble(65535.0).toUInt16(&ok), 65535);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Variant::fromStdString("true").toBool(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(Variant::fromStdString("abc").toDouble(&ok), 0.0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Variant().toInt32(&ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Variant::fromBool(true).toString(&ok), "true");
  EXPECT_TRUE(ok);

  Vector<int> iv;
  iv << 1 << 2;
  Vector<float> fv = Variant(iv).toFloatVector(&ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(fv.size(), 2);
  EXPECT_EQ(fv.at(1), 2.0f);
  EXPECT_EQ(Variant(fv).toIntVector(&ok), iv);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Variant::fromStdString("x").toIntVector(&ok).isEmpty());
  EXPECT_FALSE(ok);

  // The flag is set true first: a failed read followed by a good one.
  ok = false;
  Variant::fromInt(1).toInt(&ok);
  EXPECT_TRUE(ok);
}

TEST(Variant, NamedValuesInAMap) {
  tyk::core::Map<std::string, Variant> named;
  EXPECT_TRUE(named.value("calib_camera_matrix").isEmpty());
  named.insert("x", Variant::fromInt(1));
  named.insert("x", Variant::fromInt(2));
  EXPECT_EQ(named.size(), 1);
  EXPECT_EQ(named.value("x").get<int>(), 2);
}

TEST(Variant, PassesThroughAQueuedSignal) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  const int typeId = qRegisterMetaType<Variant>("tyk::core::variant::Variant");
  EXPECT_STREQ(QMetaType::typeName(typeId), "tyk::core::variant::Variant");

  QueuedReceiver r;
  QObject::connect(&r, &QueuedReceiver::valueSent, &r, &QueuedReceiver::onValue, Qt::QueuedConnection);
  Variant sent = Variant::fromStdString("over the queue");
  emit r.valueSent(sent);
  EXPECT_EQ(r.count, 0) << "queued, not direct";
  QCoreApplication::processEvents();
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.received, sent) << "the copy keeps the stamp";
  EXPECT_EQ(r.received.get<std::string>(), "over the queue");
}
