// Version and vector text forms. Each value read is written and read again to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include <QString>

#include "FuzzSetup.h"
#include "tyk/core/TextForms.h"
#include "tyk/core/Vector.h"
#include "tyk/core/Version.h"
#include "tyk/math/RealText.h"
#include "tyk/math/Vector.h"

namespace {

// Bits are compared, so 0.0 and -0.0 count as different, while two NaNs match whatever their
// payload, which == would deny.
bool sameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares the written text and emptiness of two parses, the second fed from the first one's
// output; the raw input need not match either.
void checkVersion(const std::string& text) {
  tyk::core::Version version;
  version.fromString(text.c_str());
  tyk::core::Version again;
  again.fromString(version.toString().c_str());
  if (again.toString() != version.toString() || again.isEmpty() != version.isEmpty()) {
    fuzz::fail("version \"" + version.toString() + "\" reads back as \"" + again.toString() + "\"");
  }
  const tyk::core::Version latin(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
  // fromString gets a C string and stops at the first NUL, whereas the Latin-1 constructor gets
  // the full length, so the two are comparable only for text without a NUL.
  if (text.find('\0') == std::string::npos && latin.toString() != version.toString()) {
    fuzz::fail("version from Latin-1 text differs: \"" + latin.toString() + "\"");
  }
  // The result is dropped; the call only runs the ordering on parsed values.
  version < again;
}

template <class T> std::string streamForm(const tyk::core::Vector<T>& vector) {
  std::ostringstream out;
  out << vector;
  return out.str();
}

// The stream state is not checked, so text that fails to parse still yields a vector to write.
template <class T> tyk::core::Vector<T> readStreamForm(const std::string& text) {
  tyk::core::Vector<T> vector;
  std::istringstream in(text);
  in >> vector;
  return vector;
}

// Reals are written with six digits, so the first write may round; from then on a vector must
// read back to the same text.
template <class T> void checkVector(const char* what, const std::string& text) {
  const std::string written = streamForm(readStreamForm<T>(text));
  const std::string again = streamForm(readStreamForm<T>(written));
  if (again != written) {
    fuzz::fail(std::string(what) + " \"" + written + "\" reads back as \"" + again + "\"");
  }
  // Starts from the raw text again, so the friendly form is tested independently of the stream
  // form.
  const std::string friendly =
      tyk::core::vectorToFriendlyString(tyk::core::vectorFromFriendlyString<T>(text));
  const std::string friendlyAgain =
      tyk::core::vectorToFriendlyString(tyk::core::vectorFromFriendlyString<T>(friendly));
  if (friendlyAgain != friendly) {
    fuzz::fail(std::string(what) + " friendly form \"" + friendly + "\" reads back as \"" + friendlyAgain +
               "\"");
  }
}

// Unlike checkVector, this compares component values after a single write, which is why the output
// uses roundTrip. Both vectors start at zero.
void checkPlaneVector(const std::string& text) {
  tyk::math::Vector<float, 2> vector(0.0f, 0.0f);
  std::istringstream in(text);
  in >> vector;
  std::ostringstream out;
  out << tyk::math::roundTrip << vector;
  tyk::math::Vector<float, 2> again(0.0f, 0.0f);
  std::istringstream back(out.str());
  back >> again;
  for (std::size_t i = 0; i < 2; ++i) {
    // Components next to zero are written as "0" on purpose.
    const bool nearZero = std::fabs(vector[i]) < tyk::math::RealEpsilon && again[i] == 0.0f;
    // A -0.0 read back as 0.0 differs in bits but passes as nearZero. A NaN is never nearZero,
    // since comparing it yields false, and is left to sameFloat.
    if (!nearZero && !sameFloat(vector[i], again[i])) {
      fuzz::fail("plane vector \"" + out.str() + "\" does not read back to the same value");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  // Built with an explicit size, so embedded NUL bytes reach the checks.
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkVersion(text);
  checkVector<float>("float vector", text);
  checkVector<int>("int vector", text);
  // Only whether parsing copes matters here, so the numbers are dropped. An exception of an
  // unrelated type would still escape and end the run.
  try {
    tyk::core::fromString<unsigned int>(text, std::dec);
    tyk::core::fromString<unsigned int>(text, std::hex);
  } catch (const tyk::core::Exception&) {
  }
  checkPlaneVector(text);
  return 0;
}
