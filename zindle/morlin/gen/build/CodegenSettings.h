#ifndef MORLIN_GEN_BUILD_CODEGENSETTINGS_H
#define MORLIN_GEN_BUILD_CODEGENSETTINGS_H

namespace morlin {
namespace gen {
namespace build {

/// The keys of the project settings group "codegen" that describe a code-generation run.
struct CodegenSettings {
  static const char* const DEBUG;
  static const char* const IGNORE_PRG_ID;
  static const char* const NO_CLEAN;
  static const char* const NO_COMPILE;
  static const char* const NO_UPLOAD;
  static const char* const OUTPUT_DIRECTORY;
  static const char* const PLATFORM;
  static const char* const PREFIX;
  static const char* const SERVICE;
  static const char* const TOOLCHAIN;
};

} // namespace build
} // namespace gen
} // namespace morlin

#endif
