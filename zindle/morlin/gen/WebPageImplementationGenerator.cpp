/*
 * Writes fixed C text for a small web page: two string constants, a buffer and a function that
 * joins them. The project only triggers the output and none of its values are used; the includes
 * for the text are added by the caller.
 */
#include "morlin/gen/WebPageImplementationGenerator.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

WebPageImplementationGenerator::WebPageImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

WebPageImplementationGenerator::WebPageImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

WebPageImplementationGenerator::~WebPageImplementationGenerator() = default;

void WebPageImplementationGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void WebPageImplementationGenerator::visitProject(boost::shared_ptr<model::Project>) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  // Declaring sprintf in the generated text spares it an include of stdio.h.
  out << "extern int sprintf(char *out, const char *format, ...);\n";
  out << "\n";
  out << "/* Web page */\n";
  out << "const char webpage_header[] = \"<!DOCTYPE HTML PUBLIC \\\"-//W3C//DTD HTML 4.01//EN\\\"\"\n";
  out << "\"\\\"http://www.w3.org/TR/html4/strict.dtd\\\">\"\n";
  out << "\"<html>\"\n";
  out << "\"<head>\"\n";
  out << "\"<title>Zindle Mini</title>\"\n";
  out << "\"</head>\"\n";
  out << "\"<body>\";\n";
  out << "\n";
  out << "const char webpage_footer[] = \"</body>\"\n";
  out << "\"</html>\";\n";
  out << "\n";
  // The finished page must fit in here with its closing NUL, as sprintf does not check. At present
  // the header has 140 characters, the newline 1 and the footer 14, so 156 bytes are used. Recount
  // when the HTML grows.
  out << "#define webpage_size 1024\n";
  out << "char webpage[webpage_size];\n";
  out << "\n";
  out << "const char* page( void )\n";
  out << "{\n";
  out << "  memset( webpage, 0, webpage_size);\n";
  out << "  sprintf( webpage, \"%s\\n%s\", webpage_header, webpage_footer );\n";
  out << "  \n";
  out << "  return webpage;\n";
  out << "}\n";
}

} // namespace gen
} // namespace morlin
