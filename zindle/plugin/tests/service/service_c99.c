/* A C99 caller of the service API: the header compiles as C, the functions link under their plain
 * names with the declared types, and a null service gives false without touching the value. */
#include <stdio.h>

#include "plugin/service/ServiceApi.h"

/* Assigning to pointers with spelled-out signatures lets the compiler compare each declaration
   with the expected type. Word is pasted into the names, so Int8 gives service_readInt8 and
   service_writeInt8. The macro counts in a variable called failures that must exist where it is
   used. */
#define CHECK_TYPE(Word, Type)                                                                               \
  do {                                                                                                       \
    bool (*read)(service_Service*, uint16_t, Type*) = service_read##Word;                                    \
    bool (*write)(service_Service*, uint16_t, Type) = service_write##Word;                                   \
    Type value = (Type)1;                                                                                    \
    if (read(NULL, 7, &value) || value != (Type)1 || write(NULL, 7, (Type)1)) {                              \
      fprintf(stderr, "service_read/write" #Word " accepted a null service\n");                              \
      ++failures;                                                                                            \
    }                                                                                                        \
  } while (0)

int main(void) {
  int failures = 0;
  uint16_t id = 5;
  bool (*getProgramId)(service_Service*, uint16_t*) = service_getProgramId;
  if (getProgramId(NULL, &id) || id != 5) {
    fprintf(stderr, "service_getProgramId accepted a null service\n");
    ++failures;
  }
  CHECK_TYPE(Int8, int8_t);
  CHECK_TYPE(Int16, int16_t);
  CHECK_TYPE(Int32, int32_t);
  CHECK_TYPE(Int64, int64_t);
  CHECK_TYPE(UInt8, uint8_t);
  CHECK_TYPE(UInt16, uint16_t);
  CHECK_TYPE(UInt32, uint32_t);
  CHECK_TYPE(UInt64, uint64_t);
  CHECK_TYPE(Float, float);
  CHECK_TYPE(Double, double);
  CHECK_TYPE(Bool, bool);
  if (failures == 0) {
    /* The total is 11 types with a read and a write each, plus service_getProgramId; it is a fixed
       text and must be adapted when a type is added. */
    printf("23 service functions checked\n");
  }
  /* The exit status carries the result to whoever runs the program. */
  return failures == 0 ? 0 : 1;
}
