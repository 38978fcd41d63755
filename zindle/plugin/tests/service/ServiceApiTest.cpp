/*
 * Calls the C functions of the service API with a recording service and compares what reaches the
 * service with what comes back to the caller. The functions differ only in their value type, so a
 * table of TypedAccess entries wraps each read and write behind one signature, and the tests loop
 * over that table. Values travel through the table as double, whatever their real type.
 * FakeService logs names, addresses and incoming values, and its two switches set the answer and
 * whether reads store something, independently of each other. The last test pins the order of the
 * virtual functions.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SlotIndex.h"
#include "plugin/service/Service.h"
#include "plugin/service/ServiceApi.h"

namespace {

using plugin::service::Service;

/// A service that records each call and answers with `answer`; with `writesOnRead` its reads store 1.
class FakeService : public Service {
public:
  // The program id has no address, so this call goes straight to answerWith and adds nothing to
  // addresses.
  bool getProgramId(std::uint16_t& id) override { return answerWith("getProgramId", id); }
  bool readInt8(const std::uint16_t& a, std::int8_t& v) override { return read("readInt8", a, v); }
  bool writeInt8(const std::uint16_t& a, const std::int8_t& v) override { return write("writeInt8", a, v); }
  bool readInt16(const std::uint16_t& a, std::int16_t& v) override { return read("readInt16", a, v); }
  bool writeInt16(const std::uint16_t& a, const std::int16_t& v) override {
    return write("writeInt16", a, v);
  }
  bool readInt32(const std::uint16_t& a, std::int32_t& v) override { return read("readInt32", a, v); }
  bool writeInt32(const std::uint16_t& a, const std::int32_t& v) override {
    return write("writeInt32", a, v);
  }
  bool readInt64(const std::uint16_t& a, std::int64_t& v) override { return read("readInt64", a, v); }
  bool writeInt64(const std::uint16_t& a, const std::int64_t& v) override {
    return write("writeInt64", a, v);
  }
  bool readUInt8(const std::uint16_t& a, std::uint8_t& v) override { return read("readUInt8", a, v); }
  bool writeUInt8(const std::uint16_t& a, const std::uint8_t& v) override {
    return write("writeUInt8", a, v);
  }
  bool readUInt16(const std::uint16_t& a, std::uint16_t& v) override { return read("readUInt16", a, v); }
  bool writeUInt16(const std::uint16_t& a, const std::uint16_t& v) override {
    return write("writeUInt16", a, v);
  }
  bool readUInt32(const std::uint16_t& a, std::uint32_t& v) override { return read("readUInt32", a, v); }
  bool writeUInt32(const std::uint16_t& a, const std::uint32_t& v) override {
    return write("writeUInt32", a, v);
  }
  bool readUInt64(const std::uint16_t& a, std::uint64_t& v) override { return read("readUInt64", a, v); }
  bool writeUInt64(const std::uint16_t& a, const std::uint64_t& v) override {
    return write("writeUInt64", a, v);
  }
  bool readFloat(const std::uint16_t& a, float& v) override { return read("readFloat", a, v); }
  bool writeFloat(const std::uint16_t& a, const float& v) override { return write("writeFloat", a, v); }
  bool readDouble(const std::uint16_t& a, double& v) override { return read("readDouble", a, v); }
  bool writeDouble(const std::uint16_t& a, const double& v) override { return write("writeDouble", a, v); }
  bool readBool(const std::uint16_t& a, bool& v) override { return read("readBool", a, v); }
  bool writeBool(const std::uint16_t& a, const bool& v) override { return write("writeBool", a, v); }

  // Names are logged without the service_ prefix of the C functions, for example "readInt8". A
  // typed read or write adds one entry to each of the three vectors, so equal indexes belong to
  // the same call.
  std::vector<std::string> calls;
  std::vector<std::uint16_t> addresses;
  std::vector<double> received; // the value each call found in its argument
  bool answer = true;
  bool writesOnRead = false;

private:
  // The incoming value is logged before it may be overwritten, so received shows what the API
  // handed in and not what the service stored. The store does not depend on answer, which lets a
  // test build a read that fails but still writes.
  template <class T> bool answerWith(const char* name, T& value) {
    calls.push_back(name);
    received.push_back(static_cast<double>(value));
    if (writesOnRead) {
      value = static_cast<T>(1);
    }
    return answer;
  }
  template <class T> bool read(const char* name, std::uint16_t address, T& value) {
    addresses.push_back(address);
    return answerWith(name, value);
  }
  // Writes ignore writesOnRead, since their value is const; only the answer can be varied.
  template <class T> bool write(const char* name, std::uint16_t address, const T& value) {
    calls.push_back(name);
    addresses.push_back(address);
    received.push_back(static_cast<double>(value));
    return answer;
  }
};

/// One value type of the API: its read and write called with a service, and the pointer-taking
/// read also called with a null value pointer.
struct TypedAccess {
  // The tests put "read" or "write" in front of this word to get the name expected in calls, so it
  // must match the spelling in FakeService.
  const char* word;
  bool (*read)(service_Service*, std::uint16_t, double* stored); // 99 in *stored before the call
  bool (*readNullValue)(service_Service*);
  bool (*write)(service_Service*, std::uint16_t); // writes 42
  double untouched;                               // 99 as the type holds it
  double written;                                 // 42 as the type holds it
};

// Read and Write are template arguments so that the lambdas capture nothing and convert to the
// plain function pointers of TypedAccess. The signatures in the parameter list also make a C
// function with another value type fail to compile. The braces below fill the struct by position,
// so their order must follow its fields.
template <class T, bool (*Read)(service_Service*, std::uint16_t, T*),
          bool (*Write)(service_Service*, std::uint16_t, T)>
TypedAccess access(const char* word) {
  return {word,
          [](service_Service* s, std::uint16_t a, double* stored) {
            // A non-zero start value tells an untouched variable from one set to 0. For bool, 99
            // becomes true and comes back as 1, which is why the expected numbers are converted
            // the same way instead of being written as 99 and 42.
            T value = static_cast<T>(99);
            const bool ok = Read(s, a, &value);
            *stored = static_cast<double>(value);
            return ok;
          },
          [](service_Service* s) { return Read(s, 1, nullptr); },
          [](service_Service* s, std::uint16_t a) { return Write(s, a, static_cast<T>(42)); },
          static_cast<double>(static_cast<T>(99)),
          static_cast<double>(static_cast<T>(42))};
}

const std::vector<TypedAccess>& accesses() {
  // Built once on the first call and then shared by the tests. A new value type needs a line here
  // as well as its two overrides in FakeService.
  static const std::vector<TypedAccess> all = {
      access<std::int8_t, service_readInt8, service_writeInt8>("Int8"),
      access<std::int16_t, service_readInt16, service_writeInt16>("Int16"),
      access<std::int32_t, service_readInt32, service_writeInt32>("Int32"),
      access<std::int64_t, service_readInt64, service_writeInt64>("Int64"),
      access<std::uint8_t, service_readUInt8, service_writeUInt8>("UInt8"),
      access<std::uint16_t, service_readUInt16, service_writeUInt16>("UInt16"),
      access<std::uint32_t, service_readUInt32, service_writeUInt32>("UInt32"),
      access<std::uint64_t, service_readUInt64, service_writeUInt64>("UInt64"),
      access<float, service_readFloat, service_writeFloat>("Float"),
      access<double, service_readDouble, service_writeDouble>("Double"),
      access<bool, service_readBool, service_writeBool>("Bool"),
  };
  return all;
}

TEST(ServiceApiTest, ReadsHandTheServiceAZeroedLocalAndStoreItWhateverTheAnswer) {
  // The third number is what the caller's variable must hold afterwards. With {false, false, 0}
  // the service refuses and writes nothing, yet the caller's 99 is replaced by the 0 of the local;
  // with {false, true, 1} the stored 1 arrives despite the refusal.
  const struct {
    bool answer;
    bool writesOnRead;
    double stored;
  } cases[] = {{true, true, 1}, {false, false, 0}, {false, true, 1}, {true, false, 0}};
  for (const TypedAccess& type : accesses()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(type.word) + (c.answer ? " succeeds" : " fails") +
                   (c.writesOnRead ? " writing" : " without writing"));
      // A new service for each case keeps the logs to exactly one call, so whole vectors can be
      // compared.
      FakeService service;
      service.answer = c.answer;
      service.writesOnRead = c.writesOnRead;
      double stored = -1;
      EXPECT_EQ(type.read(&service, 0x1234, &stored), c.answer);
      EXPECT_EQ(stored, c.stored);
      EXPECT_EQ(service.calls, std::vector<std::string>{std::string("read") + type.word});
      EXPECT_EQ(service.addresses, std::vector<std::uint16_t>{0x1234});
      // Had the API passed the caller's variable on directly, this would be 99, or 1 for bool.
      EXPECT_EQ(service.received, std::vector<double>{0});
    }
  }
}

TEST(ServiceApiTest, WritesPassAddressAndValueAndReturnTheAnswer) {
  for (const TypedAccess& type : accesses()) {
    for (const bool answer : {true, false}) {
      SCOPED_TRACE(type.word);
      FakeService service;
      service.answer = answer;
      // The largest 16-bit address shows that no bits are lost on the way.
      EXPECT_EQ(type.write(&service, 0xFFFF), answer);
      EXPECT_EQ(service.calls, std::vector<std::string>{std::string("write") + type.word});
      EXPECT_EQ(service.addresses, std::vector<std::uint16_t>{0xFFFF});
      EXPECT_EQ(service.received, std::vector<double>{type.written});
    }
  }
}

TEST(ServiceApiTest, NullPointersGiveFalseWithoutCallingTheService) {
  // One service serves the whole loop, so a single stray call from any type makes the final check
  // on calls fail.
  FakeService service;
  for (const TypedAccess& type : accesses()) {
    SCOPED_TRACE(type.word);
    double stored = -1;
    EXPECT_FALSE(type.read(nullptr, 1, &stored));
    EXPECT_EQ(stored, type.untouched) << "a read without service leaves the value alone";
    EXPECT_FALSE(type.write(nullptr, 1));
    // The service is valid here and would answer true, so false can only come from the check on
    // the value pointer.
    EXPECT_FALSE(type.readNullValue(&service));
  }
  std::uint16_t id = 7;
  EXPECT_FALSE(service_getProgramId(nullptr, &id));
  EXPECT_EQ(id, 7);
  EXPECT_FALSE(service_getProgramId(&service, nullptr));
  EXPECT_TRUE(service.calls.empty());
}

TEST(ServiceApiTest, ProgramIdComesFromTheService) {
  FakeService service;
  // The service stores 1 over the initial 0, so the id below must have come through the call.
  service.writesOnRead = true;
  std::uint16_t id = 0;
  EXPECT_TRUE(service_getProgramId(&service, &id));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Service::OVA_PROGRAM_ID, 0xFFFE);
}

TEST(ServiceApiTest, ServiceOperationsKeepTheirSlotOrder) {
  using plugin_test::slotIndex;
  // The position in this list is the expected order, so it must not be sorted or regrouped.
  // Callers built separately reach these functions by slot number, and moving one would make them
  // call another function.
  const std::ptrdiff_t slots[] = {
      slotIndex(&Service::getProgramId), slotIndex(&Service::readInt8),    slotIndex(&Service::writeInt8),
      slotIndex(&Service::readInt16),    slotIndex(&Service::writeInt16),  slotIndex(&Service::readInt32),
      slotIndex(&Service::writeInt32),   slotIndex(&Service::readInt64),   slotIndex(&Service::writeInt64),
      slotIndex(&Service::readUInt8),    slotIndex(&Service::writeUInt8),  slotIndex(&Service::readUInt16),
      slotIndex(&Service::writeUInt16),  slotIndex(&Service::readUInt32),  slotIndex(&Service::writeUInt32),
      slotIndex(&Service::readUInt64),   slotIndex(&Service::writeUInt64), slotIndex(&Service::readFloat),
      slotIndex(&Service::writeFloat),   slotIndex(&Service::readDouble),  slotIndex(&Service::writeDouble),
      slotIndex(&Service::readBool),     slotIndex(&Service::writeBool),
  };
  for (std::size_t i = 0; i < sizeof(slots) / sizeof(slots[0]); ++i) {
    // The first two slots belong to the virtual destructor, so counting starts at 2: getProgramId
    // sits in slot 2, readInt8 in 3 and writeBool, the entry with index 22, in 24.
    EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i) + 2);
  }
}

} // namespace
