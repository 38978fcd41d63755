/*
 * Classifies unit variants by the text of their type id and remembers the result by name.
 * VariantRecord::add() stores what kindOfType() finds, and remove() gives it back when only the
 * name is known. Both take the record's lock, while the text functions share no state.
 */
#include "ChannelVariants.h"

#include <cstring>

namespace dxdevice {

namespace {

bool hasWord(const char* text, const char* word) {
  if (!text) {
    return false;
  }
  const std::size_t length = std::strlen(word);
  // The search resumes one character after a rejected hit, so a later whole word still counts: in
  // "Readers Reader" the first hit fails on the "s" and the second is accepted.
  for (const char* at = std::strstr(text, word); at; at = std::strstr(at + 1, word)) {
    // The test for the start of the text comes first, so at[-1] is not read in front of the
    // string.
    const bool startsWord = at == text || at[-1] == ' ';
    const bool endsWord = at[length] == '\0' || at[length] == ' ';
    if (startsWord && endsWord) {
      return true;
    }
  }
  return false;
}

bool endsWith(const char* text, const char* ending) {
  const std::size_t n = std::strlen(text);
  const std::size_t m = std::strlen(ending);
  // The length check keeps text + n - m from pointing before the text when the ending is longer.
  return n >= m && std::strcmp(text + n - m, ending) == 0;
}

} // namespace

VariantKind kindOfType(const char* typeId) {
  // Reader is tested first, so an id holding both words counts as a reader; a null id matches
  // neither and ends as Other.
  if (hasWord(typeId, "Reader")) {
    return VariantKind::Reader;
  }
  if (hasWord(typeId, "Writer")) {
    return VariantKind::Writer;
  }
  return VariantKind::Other;
}

tyk::dataexchange::DataType channelTypeOf(const char* typeId) {
  using namespace tyk::dataexchange;
  if (!typeId) {
    return NOTYPE;
  }
  static const struct {
    const char* ending;
    DataType type;
  } endings[] = {{"Reader U32", U32},
                 {"Reader I32", I32},
                 {"Reader Float32", FLOAT32},
                 {"Reader String", STRING},
                 {"Reader Float Array", FLOATARRAY}};
  for (const auto& entry : endings) {
    if (endsWith(typeId, entry.ending)) {
      return entry.type;
    }
  }
  return NOTYPE;
}

VariantKind VariantRecord::add(const std::string& name, const char* typeId) {
  const VariantKind kind = kindOfType(typeId);
  std::lock_guard<std::mutex> lock(_lock);
  // Adding a name again replaces its kind.
  _kinds[name] = kind;
  return kind;
}

VariantKind VariantRecord::remove(const std::string& name) {
  std::lock_guard<std::mutex> lock(_lock);
  const auto it = _kinds.find(name);
  if (it == _kinds.end()) {
    // back() needs a non-empty string, hence the check before it. An unrecorded "7w" gives Writer,
    // "7" gives Reader.
    return !name.empty() && name.back() == 'w' ? VariantKind::Writer : VariantKind::Reader;
  }
  const VariantKind kind = it->second;
  _kinds.erase(it);
  return kind;
}

} // namespace dxdevice
