// Project settings: the input is the body of a document; its root and each top-level element are
// read as the settings of a project. Whatever the file holds, no plain password is kept, printing
// shows neither password nor hash, and checking an entered password answers without failing.
//
// Password hashing costs a deliberate amount of work (one key derivation is about a second under
// the sanitizers), and one project reads one settings element: of each input only the first
// element that holds a password or a hash is read, and a stored hash asks for a derivation only
// up to the work factor the writer uses. More elements or iterations would only find time-outs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "FuzzSetup.h"
#include "morlin/model/ProjectSettings.h"

using morlin::model::ProjectSettings;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

/// The iteration count of a stored hash ("scheme$count$salt$hash"), 0 when there is none to read.
unsigned long storedIterations(const std::string& stored) {
  const std::string::size_type begin = stored.find('$');
  const std::string::size_type end = begin == std::string::npos ? begin : stored.find('$', begin + 1);
  const std::string count =
      end == std::string::npos ? std::string() : stored.substr(begin + 1, end - begin - 1);
  if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return std::stoul(count);
}

void readElement(DOMElement* element, bool* hashed) {
  const util::KeyValue plain(element);
  const std::string legacy = plain.getValue(ProjectSettings::PASSWORD, "");
  const std::string storedText = plain.getValue(ProjectSettings::PASSWORD_HASH, "");
  const bool stored = !storedText.empty();
  if (stored || !legacy.empty()) {
    if (*hashed) {
      return;
    }
    *hashed = true;
  }

  const morlin::model::ProjectSettingsPtr settings = ProjectSettings::create(element);
  if (settings->isSet(ProjectSettings::PASSWORD)) {
    fuzz::fail("a plain password was kept");
  }
  std::ostringstream out;
  settings->printOn(out);
  const std::string hash = settings->getValue(ProjectSettings::PASSWORD_HASH, "");
  if (!hash.empty() && out.str().find(hash) != std::string::npos) {
    fuzz::fail("printing shows the password hash:\n" + out.str());
  }
  if (stored && storedIterations(storedText) <= ProjectSettings::PASSWORD_ITERATIONS) {
    settings->checkPassword("entered");
  }
  // A plain password of an older file, with no hash beside it, is still the password.
  if (!stored && !legacy.empty() && !settings->checkPassword(legacy)) {
    fuzz::fail("the plain password \"" + legacy + "\" no longer opens the project");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool hashed = false;
  fuzz::FuzzSetup::instance().readBody(data, size,
                                       [&hashed](DOMElement* element) { readElement(element, &hashed); });
  return 0;
}
