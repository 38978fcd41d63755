/*
 * Keeps the settings of a project as keys and values and looks after its password, which is stored
 * as a salted PBKDF2 hash in text form. `setPassword` writes that text; `checkPassword` parses it,
 * repeats the derivation with the stored salt and count, and compares the results. Settings read
 * from a document first pass `hashLegacyPassword`, which replaces a plain text password.
 */
#include "morlin/model/ProjectSettings.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/VisitorCast.h"
#include "tessil/Exception.h"

namespace morlin {
namespace model {

const std::string ProjectSettings::GENERIC = "generic";
const std::string ProjectSettings::CODEGEN = "codegen";
const std::string ProjectSettings::DEBUGGER = "debugger";
const std::string ProjectSettings::SKILL = "skill";
const std::string ProjectSettings::UPLOADER = "uploader";
const std::string ProjectSettings::PASSWORD = "password";
const std::string ProjectSettings::PASSWORD_HASH = "passwordHash";
// Used for new hashes only. Each hash carries its own count, so a change here leaves stored ones
// checkable, but the value must not exceed `kMaxIterations`.
const unsigned int ProjectSettings::PASSWORD_ITERATIONS = 100000;

namespace {

// Stored form: "pbkdf2-sha256$" iterations "$" salt "$" hash, salt and hash in lower-case hex.
const char* const kScheme = "pbkdf2-sha256";
// Both sizes are part of the stored form: `parse` demands exact lengths, so changing one makes it
// refuse the hashes already stored.
const std::size_t kSaltBytes = 16;
const std::size_t kHashBytes = 32;
// A stored count above this is refused rather than computed: a file must not make a check hang.
const unsigned long kMaxIterations = 1000000;

typedef std::vector<unsigned char> Bytes;

std::string toHex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // High half first: the byte 0x3f becomes "3f".
    text += digits[byte >> 4];
    text += digits[byte & 0x0f];
  }
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Needs exactly two digits per byte, so 32 for the salt and 64 for the hash. "3f" gives 3 * 16 +
// 15 = 63. After a false result `bytes` may be partly filled.
bool fromHex(const std::string& text, std::size_t size, Bytes* bytes) {
  if (text.size() != size * 2) {
    return false;
  }
  bytes->assign(size, 0);
  for (std::size_t i = 0; i < size; ++i) {
    const int high = hexDigit(text[2 * i]);
    const int low = hexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) {
      return false;
    }
    (*bytes)[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return true;
}

Bytes derive(const std::string& password, const Bytes& salt, unsigned long iterations) {
  Bytes hash(kHashBytes);
  // OpenSSL reports success as 1; anything else must not pass as a hash.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(hash.size()), hash.data()) != 1) {
    throw util::Exception("Unable to compute the password hash.");
  }
  return hash;
}

struct StoredHash {
  unsigned long iterations = 0;
  Bytes salt;
  Bytes hash;
};

// False for anything but the exact stored form with a sane iteration count.
bool parse(const std::string& text, StoredHash* stored) {
  const std::string scheme = std::string(kScheme) + "$";
  if (text.compare(0, scheme.size(), scheme) != 0) {
    return false;
  }
  const std::size_t countEnd = text.find('$', scheme.size());
  if (countEnd == std::string::npos) {
    return false;
  }
  const std::size_t saltEnd = text.find('$', countEnd + 1);
  if (saltEnd == std::string::npos) {
    return false;
  }
  const std::string count = text.substr(scheme.size(), countEnd - scheme.size());
  // At most nine digits, so that `strtoul` cannot overflow even a 32-bit long. The digit test also
  // refuses signs and spaces, which `strtoul` would accept.
  if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  stored->iterations = std::strtoul(count.c_str(), nullptr, 10);
  return stored->iterations >= 1 && stored->iterations <= kMaxIterations &&
         fromHex(text.substr(countEnd + 1, saltEnd - countEnd - 1), kSaltBytes, &stored->salt) &&
         fromHex(text.substr(saltEnd + 1), kHashBytes, &stored->hash);
}

} // namespace

ProjectSettings::ProjectSettings() = default;

ProjectSettings::ProjectSettings(XERCES_CPP_NAMESPACE::DOMElement* element) : util::KeyValue(element) {}

ProjectSettings::~ProjectSettings() = default;

ProjectSettingsPtr ProjectSettings::create() { return ProjectSettingsPtr(new ProjectSettings()); }

ProjectSettingsPtr ProjectSettings::create(XERCES_CPP_NAMESPACE::DOMElement* element) {
  ProjectSettingsPtr settings(new ProjectSettings(element));
  // Done before anyone gets the object, so callers do not see the plain text entry.
  settings->hashLegacyPassword();
  return settings;
}

void ProjectSettings::acceptGenerator(tessil::gen::Generator& generator) {
  gen::visitorCast<gen::ProjectVisitor, gen::NoProjectVisitor>(generator).visitProjectSettings(getPtr());
}

void ProjectSettings::printOn(std::ostream& out) const {
  // Erases from a copy, so the password entries are missing from the output but stay in the
  // settings.
  util::KeyValue shown(*this);
  shown.erase(PASSWORD);
  shown.erase(PASSWORD_HASH);
  shown.util::KeyValue::printOn(out);
}

// An empty password removes the protection. Otherwise a fresh random salt is drawn, so setting the
// same password twice stores different texts.
void ProjectSettings::setPassword(const std::string& password) {
  erase(PASSWORD);
  if (password.empty()) {
    erase(PASSWORD_HASH);
    return;
  }
  Bytes salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    throw util::Exception("Unable to make a salt for the password hash.");
  }
  const Bytes hash = derive(password, salt, PASSWORD_ITERATIONS);
  setValue(PASSWORD_HASH, std::string(kScheme) + "$" + std::to_string(PASSWORD_ITERATIONS) + "$" +
                              toHex(salt) + "$" + toHex(hash));
}

// Looks only for a stored text, not at its form. With an unreadable one this is true, and
// `checkPassword` refuses every password.
bool ProjectSettings::hasPassword() const { return !getValue(PASSWORD_HASH, std::string()).empty(); }

bool ProjectSettings::checkPassword(const std::string& password) const {
  const std::string text = getValue(PASSWORD_HASH, std::string());
  // Without a stored hash there is nothing to check, and any password is accepted.
  if (text.empty()) {
    return true;
  }
  StoredHash stored;
  if (!parse(text, &stored)) {
    return false;
  }
  const Bytes entered = derive(password, stored.salt, stored.iterations);
  // Compares in a time that does not depend on where the bytes differ. Both sides hold
  // `kHashBytes` bytes, as `derive` and `parse` ensure.
  return CRYPTO_memcmp(entered.data(), stored.hash.data(), kHashBytes) == 0;
}

void ProjectSettings::hashLegacyPassword() {
  if (!isSet(PASSWORD)) {
    return;
  }
  const std::string plain = getValue(PASSWORD, std::string());
  // The plain text goes in every case, even when it is empty or a hash exists already.
  erase(PASSWORD);
  // A hash written beside a plain text is the newer of the two.
  if (!plain.empty() && !hasPassword()) {
    setPassword(plain);
  }
}

} // namespace model
} // namespace morlin
