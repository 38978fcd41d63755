// Project settings: the input is the body of a document; its root and each top-level element are
// read as the settings of a project. Whatever the file holds, no plain password is kept, printing
// shows neither password nor hash, and checking an entered password answers without failing.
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

void readElement(DOMElement* element) {
  const util::KeyValue plain(element);
  const std::string legacy = plain.getValue(ProjectSettings::PASSWORD, "");
  const bool stored = !plain.getValue(ProjectSettings::PASSWORD_HASH, "").empty();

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
  settings->checkPassword("entered");
  // A plain password of an older file, with no hash beside it, is still the password.
  if (!stored && !legacy.empty() && !settings->checkPassword(legacy)) {
    fuzz::fail("the plain password \"" + legacy + "\" no longer opens the project");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance().readBody(data, size, readElement);
  return 0;
}
