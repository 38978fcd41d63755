/*
 * Supplies what tests need to build and run generated C on this machine. hostPlatform writes a
 * main-program template to disk and wraps it in a platform, and testToolChain maps the model's
 * types to C types. cmakeBuildAndRun passes its commands through run, which appends to the output
 * string, so the string is cleared between steps. LogCapture collects log lines through a receiver
 * that is registered for as long as the object lives.
 */
#include "HostPlatform.h"

#include <cstdio>
#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/gen/c/CInclude.h"

namespace codegentest {

namespace fs = boost::filesystem;

morlin::gen::build::PlatformPtr hostPlatform(const fs::path& folder, const std::string& id,
                                             const std::vector<std::string>& globals) {
  fs::create_directories(folder);
  std::string format;
  std::string values;
  // For the names a and b the format becomes "%.9g %.9g" and the arguments ",
  // (double)app_global_a, (double)app_global_b". The cast lets integer variables share the one
  // format. Names go in unchanged, so they must be spelled as in the generated identifiers, in
  // lower case.
  for (const std::string& name : globals) {
    format += (format.empty() ? "" : " ") + std::string("%.9g");
    values += ", (double)app_global_" + name;
  }
  const std::string print = "printf(\"" + format + "\\n\"" + values + ");\n";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the platform is given its path. The program reference stands inside the endless loop;
  // the final print is reached only when the code put there leaves the loop.
  std::ofstream((folder / "main.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
         " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
         "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content>"
         "<tmpl:include tmpl:file=\"stdio.h\" tmpl:type=\"system\"/>"
         "<tmpl:include tmpl:file=\"sdf/app_global.h\" tmpl:type=\"user\"/>"
         "<tmpl:code><![CDATA[int main(void) {\n\tlong calls = 0;\n\tfor (;;) {\n"
         "\t\tif (++calls > 100000) {\n\t\t\tprintf(\"the chart did not end\\n\");\n\t\t\treturn 1;\n\t\t}\n"
         "]]></tmpl:code><tmpl:programRef/>"
         "<tmpl:code><![CDATA[\t\t"
      << print << "\t}\n\t" << print
      << "\treturn "
         "0;\n}\n]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
  const morlin::gen::build::PlatformPtr made =
      morlin::gen::build::Platform::create(util::XmlString(id), util::XmlString("Host"), folder);
  made->addTemplate(folder / "main.xml", "main.c");
  made->addIncludePath(fs::path(CODEGEN_FIXTURES));
  made->addSource(fs::path(CODEGEN_FIXTURES) / "qz" / "stub.c");
  return made;
}

std::string cmakeBuildAndRun(const fs::path& out, const fs::path& build) {
  std::string output;
  if (run("cmake -S '" + out.string() + "' -B '" + build.string() +
              "' -G Ninja -DCMAKE_C_FLAGS='-Werror -Wall'",
          &output) != 0) {
    ADD_FAILURE() << "cmake configure failed:\n" << output;
    return std::string();
  }
  // The shortened word matches both "Deprecated" and "Deprecation". A hit marks the test as
  // failed, but the build goes on.
  EXPECT_EQ(std::string::npos, output.find("Deprecat")) << output;
  output.clear();
  if (run("cmake --build '" + build.string() + "'", &output) != 0) {
    ADD_FAILURE() << "cmake build failed:\n" << output;
    return std::string();
  }
  output.clear();
  if (run("'" + (build / "image").string() + "'", &output) != 0) {
    ADD_FAILURE() << "the program failed:\n" << output;
    return std::string();
  }
  return output;
}

morlin::gen::build::ToolChainPtr testToolChain() {
  using tessil::gen::c::CInclude;
  const morlin::gen::build::ToolChainPtr toolChain = morlin::gen::build::ToolChain::create(
      util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
  // make_pair turns the literals into pointers, so entries of different lengths have one type and
  // can stand in one list.
  for (const auto& entry : {std::make_pair("float", "float"), std::make_pair("double", "double"),
                            std::make_pair("int16", "int16_t"), std::make_pair("bool", "unsigned char"),
                            std::make_pair("string", "const char*")}) {
    const auto type = morlin::model::TypeRegistry::singleton().getType(util::XmlString(entry.first));
    if (type) {
      toolChain->setTypeCIdentifier(type->getId(true), entry.second);
    }
  }
  if (const auto int16 = morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"))) {
    toolChain->addTypeIncludeReference(int16->getId(true),
                                       CInclude::create("stdint.h", CInclude::SYSTEM_INCLUDE));
  }
  return toolChain;
}

// The id is the last member declared, so the mutex and the lines already exist when the receiver
// is registered and may be called.
LogCapture::LogCapture(tessil::Log::LogMessageVerbosity verbosity)
    : _id(tessil::Log::registerReceiver(
          [this, verbosity](tessil::Log::LogMessageVerbosity written, const std::string& text) {
            std::lock_guard<std::mutex> lock(_mutex);
            if (written == verbosity) {
              _lines.push_back(text);
            }
          },
          verbosity)) {}

// The receiver holds a pointer to this object and must be gone before the members are.
LogCapture::~LogCapture() { tessil::Log::unregisterReceiver(_id); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines;
}

// Answers -1 when the pipe cannot be opened, otherwise the status from pclose. That is a wait
// status and not the bare exit code, so compare it only with 0.
int run(const std::string& command, std::string* output) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    return -1;
  }
  char buffer[4096];
  std::size_t read = 0;
  // The output is read to its end before the pipe is closed, so the command can write more than
  // the pipe holds.
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output->append(buffer, read);
  }
  return ::pclose(pipe);
}

} // namespace codegentest
