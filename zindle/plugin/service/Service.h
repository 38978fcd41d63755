/*
 * Sets out the abstract interface through which numbers and booleans are read and written one at a
 * time, the operation chosen fixing the width and signedness. The C functions select an operation
 * by pointer to member and call it virtually, so the object behind the pointer decides the
 * outcome. Results travel back through references, and success through the return value.
 */
#ifndef PLUGIN_SERVICE_SERVICE_H
#define PLUGIN_SERVICE_SERVICE_H

#include <cstdint>

namespace plugin {
namespace service {

/// Typed access to values at 16-bit addresses, and a program id. Implemented outside the system;
/// C callers reach it through the service_* functions. Every operation returns true on success.
class __attribute__((visibility("default"))) Service {
public:
  // The value is given out of line, so code that sees only this header cannot use it as a
  // compile-time constant, for instance as a case label.
  static const std::uint16_t OVA_PROGRAM_ID;

  // As the first virtual that is neither pure nor inline, its out-of-line definition decides where
  // the vtable and type information are emitted.
  virtual ~Service();

  virtual bool getProgramId(std::uint16_t& id) = 0;
  // The address arrives by reference, here and in the operations below; the C wrappers pass a
  // reference to their own parameter, so an implementation that needs it after the call must copy
  // it.
  virtual bool readInt8(const std::uint16_t& address, std::int8_t& value) = 0;
  virtual bool writeInt8(const std::uint16_t& address, const std::int8_t& value) = 0;
  virtual bool readInt16(const std::uint16_t& address, std::int16_t& value) = 0;
  virtual bool writeInt16(const std::uint16_t& address, const std::int16_t& value) = 0;
  virtual bool readInt32(const std::uint16_t& address, std::int32_t& value) = 0;
  virtual bool writeInt32(const std::uint16_t& address, const std::int32_t& value) = 0;
  virtual bool readInt64(const std::uint16_t& address, std::int64_t& value) = 0;
  virtual bool writeInt64(const std::uint16_t& address, const std::int64_t& value) = 0;
  virtual bool readUInt8(const std::uint16_t& address, std::uint8_t& value) = 0;
  virtual bool writeUInt8(const std::uint16_t& address, const std::uint8_t& value) = 0;
  virtual bool readUInt16(const std::uint16_t& address, std::uint16_t& value) = 0;
  virtual bool writeUInt16(const std::uint16_t& address, const std::uint16_t& value) = 0;
  virtual bool readUInt32(const std::uint16_t& address, std::uint32_t& value) = 0;
  virtual bool writeUInt32(const std::uint16_t& address, const std::uint32_t& value) = 0;
  virtual bool readUInt64(const std::uint16_t& address, std::uint64_t& value) = 0;
  virtual bool writeUInt64(const std::uint16_t& address, const std::uint64_t& value) = 0;
  virtual bool readFloat(const std::uint16_t& address, float& value) = 0;
  virtual bool writeFloat(const std::uint16_t& address, const float& value) = 0;
  virtual bool readDouble(const std::uint16_t& address, double& value) = 0;
  virtual bool writeDouble(const std::uint16_t& address, const double& value) = 0;
  virtual bool readBool(const std::uint16_t& address, bool& value) = 0;
  virtual bool writeBool(const std::uint16_t& address, const bool& value) = 0;
};

} // namespace service
} // namespace plugin

#endif
