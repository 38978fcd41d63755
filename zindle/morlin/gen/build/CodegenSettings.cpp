/*
 * Defines the string constants declared in the CodegenSettings struct, one key text each, so code
 * that stores a setting and code that reads it can share one spelling; changing a text here makes
 * values stored under the old key unfindable.
 */
#include "morlin/gen/build/CodegenSettings.h"

namespace morlin {
namespace gen {
namespace build {

const char* const CodegenSettings::DEBUG = "debug";
const char* const CodegenSettings::IGNORE_PRG_ID = "ignore_program_id";
const char* const CodegenSettings::NO_CLEAN = "no_clean";
const char* const CodegenSettings::NO_COMPILE = "no_compile";
const char* const CodegenSettings::NO_UPLOAD = "no_upload";
const char* const CodegenSettings::OUTPUT_DIRECTORY = "output_directory";
const char* const CodegenSettings::PLATFORM = "platform";
const char* const CodegenSettings::PREFIX = "prefix";
const char* const CodegenSettings::SERVICE = "service";
const char* const CodegenSettings::TOOLCHAIN = "toolchain";

} // namespace build
} // namespace gen
} // namespace morlin
