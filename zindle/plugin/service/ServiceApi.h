#ifndef PLUGIN_SERVICE_SERVICEAPI_H
#define PLUGIN_SERVICE_SERVICEAPI_H

/*
 * C access to a service object. Every function returns false when the service is null.
 *
 * A read calls the service with a zeroed local value and stores that local into *value whatever
 * the service answered, so after a failed read *value holds zero unless the service wrote
 * something. Reads, and service_getProgramId, return false without calling the service when the
 * value pointer is null.
 */

#include <stdint.h>

#ifdef __cplusplus
namespace plugin {
namespace service {
class Service;
}
} // namespace plugin
typedef plugin::service::Service service_Service;
extern "C" {
#else
#include <stdbool.h>
typedef struct service_Service service_Service;
#endif

#define SERVICE_API __attribute__((visibility("default")))

SERVICE_API bool service_getProgramId(service_Service* service, uint16_t* id);

SERVICE_API bool service_readInt8(service_Service* service, uint16_t address, int8_t* value);
SERVICE_API bool service_writeInt8(service_Service* service, uint16_t address, int8_t value);
SERVICE_API bool service_readInt16(service_Service* service, uint16_t address, int16_t* value);
SERVICE_API bool service_writeInt16(service_Service* service, uint16_t address, int16_t value);
SERVICE_API bool service_readInt32(service_Service* service, uint16_t address, int32_t* value);
SERVICE_API bool service_writeInt32(service_Service* service, uint16_t address, int32_t value);
SERVICE_API bool service_readInt64(service_Service* service, uint16_t address, int64_t* value);
SERVICE_API bool service_writeInt64(service_Service* service, uint16_t address, int64_t value);
SERVICE_API bool service_readUInt8(service_Service* service, uint16_t address, uint8_t* value);
SERVICE_API bool service_writeUInt8(service_Service* service, uint16_t address, uint8_t value);
SERVICE_API bool service_readUInt16(service_Service* service, uint16_t address, uint16_t* value);
SERVICE_API bool service_writeUInt16(service_Service* service, uint16_t address, uint16_t value);
SERVICE_API bool service_readUInt32(service_Service* service, uint16_t address, uint32_t* value);
SERVICE_API bool service_writeUInt32(service_Service* service, uint16_t address, uint32_t value);
SERVICE_API bool service_readUInt64(service_Service* service, uint16_t address, uint64_t* value);
SERVICE_API bool service_writeUInt64(service_Service* service, uint16_t address, uint64_t value);
SERVICE_API bool service_readFloat(service_Service* service, uint16_t address, float* value);
SERVICE_API bool service_writeFloat(service_Service* service, uint16_t address, float value);
SERVICE_API bool service_readDouble(service_Service* service, uint16_t address, double* value);
SERVICE_API bool service_writeDouble(service_Service* service, uint16_t address, double value);
SERVICE_API bool service_readBool(service_Service* service, uint16_t address, bool* value);
SERVICE_API bool service_writeBool(service_Service* service, uint16_t address, bool value);

#ifdef __cplusplus
}
#endif

#endif
