#ifndef MORLIN_MODEL_PROJECTSETTINGS_H
#define MORLIN_MODEL_PROJECTSETTINGS_H

#include <iosfwd>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/KeyValue.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {

class ProjectSettings;
typedef boost::shared_ptr<ProjectSettings> ProjectSettingsPtr;

/// The key/value settings of a project, in named top-level groups.
///
/// The project password is never kept in the clear: the settings hold, under PASSWORD_HASH, a
/// random salt and a PBKDF2-HMAC-SHA256 hash of it, and an entered password is checked by hashing
/// it with that salt and comparing in constant time. A plain PASSWORD entry (older files) is
/// turned into a hash when the settings are read and so is not written again. Printing the
/// settings leaves both entries out.
class ProjectSettings : public util::SharedForThisEnabled<ProjectSettings>,
                        public tessil::gen::Generatable,
                        public util::KeyValue {
public:
  /// Group of the project's own settings (the execution mode).
  static const std::string GENERIC;
  /// Group of the code generation settings.
  static const std::string CODEGEN;
  static const std::string DEBUGGER;
  /// Group of the editor's skill-level settings.
  static const std::string SKILL;
  static const std::string UPLOADER;
  /// Top-level key of a password kept in the clear by older files; read only, never written.
  static const std::string PASSWORD;
  /// Top-level key of the salted password hash.
  static const std::string PASSWORD_HASH;
  /// PBKDF2 iterations for a newly set password.
  static const unsigned int PASSWORD_ITERATIONS;

  static ProjectSettingsPtr create();
  /// The tree of the element's kv:item children; a plain password among them is hashed.
  static ProjectSettingsPtr create(XERCES_CPP_NAMESPACE::DOMElement* element);
  ~ProjectSettings() override;

  /// Throws gen::NoProjectVisitor for a generator that cannot visit projects.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// The settings without the password entries.
  void printOn(std::ostream& out) const override;

  /// Stores a salted hash of the password with a fresh salt; an empty text removes the password.
  void setPassword(const std::string& password);
  /// Whether a password is set.
  bool hasPassword() const;
  /// Whether the text is the password; true for any text when none is set. A malformed stored
  /// hash matches nothing.
  bool checkPassword(const std::string& password) const;

protected:
  ProjectSettings();
  explicit ProjectSettings(XERCES_CPP_NAMESPACE::DOMElement* element);

private:
  /// Replaces a plain PASSWORD entry by its hash.
  void hashLegacyPassword();
};

} // namespace model
} // namespace morlin

#endif
