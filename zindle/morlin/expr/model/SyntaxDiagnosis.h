#ifndef MORLIN_EXPR_MODEL_SYNTAXDIAGNOSIS_H
#define MORLIN_EXPR_MODEL_SYNTAXDIAGNOSIS_H

#include <cstddef>
#include <string>
#include <vector>

#include "tyk/core/Message.h"

namespace morlin {
namespace expr {
namespace model {

/// Says where and why a condition text does not match the condition grammar, for the person who
/// wrote it ("Expected a value after \">\" at column 6"). The grammar alone decides whether a text
/// parses; this reads the text a second time, word by word, along the same rules in the same order,
/// and reports the furthest place that no rule could pass.
class SyntaxDiagnosis {
public:
  /// The fault of a text the grammar refused (already without trailing blanks and tabs); with
  /// `arithmetic`, of a text that is to be one sum. Empty when this reading finds none.
  static tyk::core::Message explain(const std::string& text, bool arithmetic);
  /// Where the names, literals and numbers of the text begin (byte offsets, in text order): of a
  /// text that matched, the leaves of its syntax tree, left to right.
  static std::vector<std::size_t> operandOffsets(const std::string& text);
  /// The column (from 1, in characters) of the byte at `offset` of the UTF-8 text.
  static std::size_t column(const std::string& text, std::size_t offset);
};

} // namespace model
} // namespace expr
} // namespace morlin

#endif
