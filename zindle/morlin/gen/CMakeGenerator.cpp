/*
 * Writes a CMake build description in one pass, driven by visitPlatform(). It first books the
 * platform's own headers and sources with the CMake session, because the session's sections then
 * decide which variables, libraries and executable sources are written. generateSection() also
 * triggers the writing of the generated files, so that files left without text can be dropped from
 * the lists. The text goes out in the order variables, definitions, search paths, libraries,
 * executable and link commands, and later blocks refer to variables and targets set by earlier
 * ones.
 */
#include "morlin/gen/CMakeGenerator.h"

#include <map>

#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CMakeSession.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/gen/GeneratedFile.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace gen {

namespace {

// Compares with explicit ASCII ranges, so the answer does not depend on the locale and a byte of a
// multi-byte character is refused. An empty name and a leading digit are refused too.
bool isCIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
    return false;
  }
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  return true;
}

// generic_string() gives forward slashes on each platform, which is the separator CMake expects in
// paths.
std::string quotedPath(const boost::filesystem::path& path) {
  return CMakeGenerator::quoted(path.generic_string(), "path");
}

} // namespace

CMakeGenerator::CMakeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                               const boost::filesystem::path& fileName,
                               const boost::shared_ptr<session::CMakeSession>& cmakeSession,
                               ServiceLevel serviceLevel,
                               const boost::shared_ptr<build::ToolChain>& toolChain)
    : FileGenerator(baseDir, subDir, fileName), _toolChain(toolChain), _cmakeSession(cmakeSession),
      _serviceLevel(serviceLevel) {}

CMakeGenerator::CMakeGenerator(const boost::shared_ptr<tessil::gen::GeneratedFile>& file,
                               const boost::shared_ptr<session::CMakeSession>& cmakeSession,
                               ServiceLevel serviceLevel,
                               const boost::shared_ptr<build::ToolChain>& toolChain)
    : FileGenerator(file), _toolChain(toolChain), _cmakeSession(cmakeSession), _serviceLevel(serviceLevel) {}

CMakeGenerator::~CMakeGenerator() = default;

void CMakeGenerator::visitProject(boost::shared_ptr<model::Project>) {}

void CMakeGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

// Escaping the dollar sign keeps CMake from expanding ${...} inside the argument. A definition X
// with the value "a", quotes included, comes out as "-DX=\"a\"".
std::string CMakeGenerator::quoted(const std::string& text, const std::string& what) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      // The message quotes the text up to the first line break, so it stays on one line itself.
      throw util::Exception("CMake generation: the " + what + " \"" +
                            text.substr(0, text.find_first_of("\r\n")) + "...\" holds a line break.");
    }
    if (c == '\\' || c == '"' || c == '$') {
      result += '\\';
    }
    result += c;
  }
  return result + "\"";
}

void CMakeGenerator::generateSection(const std::string& variable) {
  std::ostream& out = file();
  out << "set(\n" << util::indent << variable << "\n";
  // A variable without booked files still gets its set() block, with no values in it.
  const auto found = _cmakeSession->files().find(variable);
  if (found != _cmakeSession->files().end()) {
    for (const session::CMakeSession::FileEntry& entry : found->second) {
      if (entry.second) {
        // The file has to be written before isWritten() can tell whether it belongs in the list.
        // An entry without a generated file is an existing file that is just referenced, and is
        // listed as it is.
        entry.second->write(false);
        if (!entry.second->isWritten()) {
          continue;
        }
      }
      out << quotedPath(entry.first) << "\n";
    }
  }
  out << util::rev_indent << ")\n\n";
}

void CMakeGenerator::visitPlatform(boost::shared_ptr<build::Platform> platform) {
  // Checked before the first output, so a missing tool chain leaves no half-written text behind.
  if (!_toolChain) {
    throw util::Exception("CMake generation: no tool chain is given, so the definitions cannot be written.");
  }
  std::ostream& out = file();
  // 3.5 is the oldest release that current ones still accept; the policy range up to 3.25 keeps
  // later releases from warning about old behaviour (releases before 3.12 ignore the range).
  out << "cmake_minimum_required(VERSION 3.5...3.25)\n\n";
  out << "set(\n" << util::indent << "CMAKE_COLOR_MAKEFILE\nOFF\n" << util::rev_indent << ")\n\n";
  out << "project(\n" << util::indent << "image\nC\n" << util::rev_indent << ")\n\n";

  // The platform's files are booked under the empty section name, which puts them directly into
  // the executable rather than into a library. This must come before the loop over the sections,
  // or their variables would lack these files.
  for (auto it = platform->getHeadersBegin(); it != platform->getHeadersEnd(); ++it) {
    _cmakeSession->addHeaderFileReference("", *it);
  }
  for (auto it = platform->getSourcesBegin(); it != platform->getSourcesEnd(); ++it) {
    _cmakeSession->addSourceFileReference("", *it);
  }
  for (const auto& section : _cmakeSession->sections()) {
    for (const std::string& variable : section.second) {
      generateSection(variable);
    }
  }

  // Later assignments replace earlier ones: a tool chain definition overrides the service level's,
  // and a platform definition overrides both. The map also sorts by name, so the same input gives
  // the same order of lines.
  std::map<std::string, std::string> definitions;
  if (_serviceLevel == SERVICE_LEVEL_SERVICE) {
    definitions["SERVICE_ENABLE"] = std::string();
  } else if (_serviceLevel == SERVICE_LEVEL_DEBUG) {
    definitions["DEBUG_ENABLE"] = std::string();
  }
  for (auto it = _toolChain->getDefinesBegin(); it != _toolChain->getDefinesEnd(); ++it) {
    definitions[_toolChain->defineNameFromIterator(it).toStdString()] =
        _toolChain->defineValueFromIterator(it).toStdString();
  }
  for (auto it = platform->getDefinesBegin(); it != platform->getDefinesEnd(); ++it) {
    definitions[it->first.toStdString()] = it->second.toStdString();
  }
  if (!definitions.empty()) {
    out << "add_definitions(\n" << util::indent;
    for (const auto& definition : definitions) {
      if (!isCIdentifier(definition.first)) {
        throw util::Exception("CMake generation: the definition name \"" + definition.first +
                              "\" is no C identifier.");
      }
      // An empty value leaves out the equals sign: the debug level gives "-DDEBUG_ENABLE".
      out << quoted("-D" + definition.first + (definition.second.empty() ? "" : "=" + definition.second),
                    "definition")
          << "\n";
    }
    out << util::rev_indent << ")\n\n";
  }

  out << "include_directories(\n" << util::indent;
  for (auto it = platform->getIncludePathsBegin(); it != platform->getIncludePathsEnd(); ++it) {
    out << quotedPath(*it) << "\n";
  }
  // This file's own folder, which cmake knows wherever the folder was given or moved to.
  out << "\"${CMAKE_CURRENT_SOURCE_DIR}\"\n";
  out << quotedPath(platform->getPath()) << "\n";
  out << util::rev_indent << ")\n\n";

  // link_directories() affects targets created after it, so this block has to stay ahead of
  // add_library() and add_executable(). Without any paths the block is left out.
  if (platform->getLinkLibraryPathsBegin() != platform->getLinkLibraryPathsEnd()) {
    out << "link_directories(\n" << util::indent;
    for (auto it = platform->getLinkLibraryPathsBegin(); it != platform->getLinkLibraryPathsEnd(); ++it) {
      out << quotedPath(*it) << "\n";
    }
    out << util::rev_indent << ")\n\n";
  }

  // The unnamed section is skipped here because its files go straight into the executable.
  for (const auto& section : _cmakeSession->sections()) {
    if (section.first.empty()) {
      continue;
    }
    const std::string& s = section.first;
    // The condition is evaluated when CMake runs: a section whose _SRCS variable is empty, for
    // instance because its generated files had no text, defines no library.
    out << "if (" << s << "_SRCS)\n" << util::indent << "add_library(\n" << util::indent << s << "\nSTATIC\n";
    for (const std::string& variable : section.second) {
      out << "${" << variable << "}\n";
    }
    out << util::rev_indent << ")\n";
    out << "set_target_properties(" << s << " PROPERTIES LINKER_LANGUAGE C)\n";
    out << util::rev_indent << "endif (" << s << "_SRCS)\n\n";
  }

  // The variables are referenced by name, so CMake inserts the file lists that the set() blocks
  // above defined.
  out << "add_executable(\n" << util::indent << "image\n";
  const auto unnamed = _cmakeSession->sections().find(std::string());
  if (unnamed != _cmakeSession->sections().end()) {
    for (const std::string& variable : unnamed->second) {
      out << "${" << variable << "}\n";
    }
  }
  out << util::rev_indent << ")\n\n";

  // A second loop is needed because the link command requires the target "image" to exist already.
  // The condition must match the one around add_library(), otherwise a library that was not
  // defined would be linked.
  for (const auto& section : _cmakeSession->sections()) {
    if (section.first.empty()) {
      continue;
    }
    const std::string& s = section.first;
    out << "if (" << s << "_SRCS)\n"
        << util::indent << "target_link_libraries(\n"
        << util::indent << "image\n"
        << s << "\n"
        << util::rev_indent << ")\n"
        << util::rev_indent << "endif (" << s << "_SRCS)\n\n";
  }

  // The platform's libraries come after the sections' libraries on the link line, so that static
  // linking can resolve what the sections use from them.
  out << "target_link_libraries(\n" << util::indent << "image\n";
  for (auto it = platform->getLibrariesBegin(); it != platform->getLibrariesEnd(); ++it) {
    out << quotedPath(platform->libraryFromIterator(it)) << "\n";
  }
  out << util::rev_indent << ")\n\n";
}

} // namespace gen
} // namespace morlin
