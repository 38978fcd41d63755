/*
 * Bridges plain C functions to the virtual operations of a C++ service object. Each typed function
 * hands the matching member pointer to one of two templates, which check for null and make the
 * call; the program id is fetched without a template. No state is kept here between calls.
 */
#include "plugin/service/ServiceApi.h"

#include "plugin/service/Service.h"

using plugin::service::Service;

namespace {

// T is deduced from the value pointer and from the member pointer, and both must agree. Pairing an
// int16_t pointer with readInt32 therefore fails to compile instead of writing four bytes into
// two.
template <class T>
bool readValue(Service* service, uint16_t address, T* value, bool (Service::*read)(const uint16_t&, T&)) {
  if (!service || !value) {
    return false;
  }
  // T() is zero or false, so there is a defined value to copy out even if the service leaves its
  // reference untouched: a failed 16-bit read over a caller's 7 then leaves 0.
  T local = T();
  // A pointer to a virtual member still dispatches on the object, so the implementation's override
  // runs.
  const bool ok = (service->*read)(address, local);
  *value = local;
  return ok;
}

// The service receives a reference to this function's own copy of the value, which ends with the
// call.
template <class T>
bool writeValue(Service* service, uint16_t address, T value,
                bool (Service::*write)(const uint16_t&, const T&)) {
  // The null test must come first, because && then skips applying the member pointer to a null
  // object.
  return service && (service->*write)(address, value);
}

} // namespace

// Unlike the typed reads, this passes the caller's variable straight to the service, so after a
// failure it keeps its old content unless the service wrote to it.
bool service_getProgramId(Service* service, uint16_t* id) {
  return service && id && service->getProgramId(*id);
}

bool service_readInt8(Service* s, uint16_t a, int8_t* v) { return readValue(s, a, v, &Service::readInt8); }
bool service_writeInt8(Service* s, uint16_t a, int8_t v) { return writeValue(s, a, v, &Service::writeInt8); }
bool service_readInt16(Service* s, uint16_t a, int16_t* v) { return readValue(s, a, v, &Service::readInt16); }
bool service_writeInt16(Service* s, uint16_t a, int16_t v) {
  return writeValue(s, a, v, &Service::writeInt16);
}
bool service_readInt32(Service* s, uint16_t a, int32_t* v) { return readValue(s, a, v, &Service::readInt32); }
bool service_writeInt32(Service* s, uint16_t a, int32_t v) {
  return writeValue(s, a, v, &Service::writeInt32);
}
bool service_readInt64(Service* s, uint16_t a, int64_t* v) { return readValue(s, a, v, &Service::readInt64); }
bool service_writeInt64(Service* s, uint16_t a, int64_t v) {
  return writeValue(s, a, v, &Service::writeInt64);
}
bool service_readUInt8(Service* s, uint16_t a, uint8_t* v) { return readValue(s, a, v, &Service::readUInt8); }
bool service_writeUInt8(Service* s, uint16_t a, uint8_t v) {
  return writeValue(s, a, v, &Service::writeUInt8);
}
bool service_readUInt16(Service* s, uint16_t a, uint16_t* v) {
  return readValue(s, a, v, &Service::readUInt16);
}
bool service_writeUInt16(Service* s, uint16_t a, uint16_t v) {
  return writeValue(s, a, v, &Service::writeUInt16);
}
bool service_readUInt32(Service* s, uint16_t a, uint32_t* v) {
  return readValue(s, a, v, &Service::readUInt32);
}
bool service_writeUInt32(Service* s, uint16_t a, uint32_t v) {
  return writeValue(s, a, v, &Service::writeUInt32);
}
bool service_readUInt64(Service* s, uint16_t a, uint64_t* v) {
  return readValue(s, a, v, &Service::readUInt64);
}
bool service_writeUInt64(Service* s, uint16_t a, uint64_t v) {
  return writeValue(s, a, v, &Service::writeUInt64);
}
bool service_readFloat(Service* s, uint16_t a, float* v) { return readValue(s, a, v, &Service::readFloat); }
bool service_writeFloat(Service* s, uint16_t a, float v) { return writeValue(s, a, v, &Service::writeFloat); }
bool service_readDouble(Service* s, uint16_t a, double* v) {
  return readValue(s, a, v, &Service::readDouble);
}
bool service_writeDouble(Service* s, uint16_t a, double v) {
  return writeValue(s, a, v, &Service::writeDouble);
}
// A false in *v can be a value that was read or the result of a failed read; only the return value
// tells them apart.
bool service_readBool(Service* s, uint16_t a, bool* v) { return readValue(s, a, v, &Service::readBool); }
bool service_writeBool(Service* s, uint16_t a, bool v) { return writeValue(s, a, v, &Service::writeBool); }
