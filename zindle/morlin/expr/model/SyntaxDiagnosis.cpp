/*
 * Turns a condition text that does not match the grammar into one message with a column. The text
 * is first cut into words closed by an End word; a backtracking reader then runs the rules over
 * these words and remembers only the furthest failure. The message is chosen from the kind of word
 * at that place and, where needed, from what the rule wanted there. Words store byte offsets, so
 * an offset is converted to a character column before it is shown. The list of operand offsets
 * uses the same words but not the reader.
 */
#include "morlin/expr/model/SyntaxDiagnosis.h"

#include <algorithm>
#include <vector>

namespace morlin {
namespace expr {
namespace model {

namespace {

// No rule of the reader accepts TooLarge, BadNumber or Stray, so such a word cannot be passed and
// its kind later selects the message.
enum class Kind { Name, Number, TooLarge, BadNumber, Symbol, Stray, End };

const char* const Context = "morlin::expr::model::SyntaxDiagnosis";

struct Token {
  Kind kind;
  // A byte offset into the text, not a column; for the End word it is the text's size.
  std::size_t begin;
  std::string text;
};

/// What a rule needed where it failed; of two needs at one place the smaller is told.
enum Need { NeedClose, NeedCondition, NeedValue, NeedComparison, NeedEnd };

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '.'; }
/// What a writer may take for a decimal separator: the point the language uses, or a comma.
bool isDecimalMark(char c) { return c == '.' || c == ','; }

/// Whether the word is a number of the language: digits, or digits (maybe none) with a point and
/// digits after it.
bool wellFormed(const std::string& word) {
  // Without a point, whole is the full word and part stays empty. "1.5" splits into "1" and "5",
  // and ".5" passes with an empty whole; "1." fails on its empty part, and "1.2.3" fails because
  // the part "2.3" still holds a point.
  const std::size_t point = word.find('.');
  const std::string whole = word.substr(0, point);
  const std::string part = point == std::string::npos ? std::string() : word.substr(point + 1);
  const auto digits = [](const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c); });
  };
  return digits(whole) && digits(part) && (point == std::string::npos ? !whole.empty() : !part.empty());
}

/// Where the number that starts at `begin` ends, taken as a writer may have meant it: digits with
/// any points and commas among them, and an exponent ("5e", "1e-3") that the language does not have.
std::size_t numberEnd(const std::string& text, std::size_t begin) {
  const std::size_t size = text.size();
  std::size_t end = begin;
  // A mark is taken only when a digit follows it: "1,5" is one word, while in "5." the end stays
  // before the point.
  while (end < size &&
         (isDigit(text[end]) || (isDecimalMark(text[end]) && end + 1 < size && isDigit(text[end + 1])))) {
    ++end;
  }
  if (end < size && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < size && (text[exponent] == '+' || text[exponent] == '-')) {
      ++exponent;
    }
    while (exponent < size && isDigit(text[exponent])) {
      ++exponent;
    }
    // The exponent counts only if no letter follows it: "5e" and "1e-3" are taken whole, but in
    // "5em" the end stays after the 5.
    if (exponent == size || !(isLetter(text[exponent]) || isDigit(text[exponent]))) {
      end = exponent;
    }
  }
  return end;
}

/// Whether the digits' value fits in 32 unsigned bits, as the grammar's integers must.
bool fitsInteger(const std::string& digits) {
  // Leading zeros are dropped so that the length tells the size: "0000000007" is compared as "7".
  // Zeros alone leave nothing to compare and fit.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return true;
  }
  const std::string significant = digits.substr(first);
  static const std::string largest = "4294967295";
  // For digit strings of equal length, text order is number order, so nothing is converted and
  // nothing can overflow: "4294967296" also has ten digits but sorts after the largest.
  return significant.size() < largest.size() ||
         (significant.size() == largest.size() && significant <= largest);
}

/// The words of the text as the grammar's lexemes make them; a character no lexeme takes is a
/// stray of its own (a whole UTF-8 sequence).
std::vector<Token> tokenize(const std::string& text) {
  // Two-character symbols stand before their one-character beginnings; if ">" were tried first,
  // ">=" would be cut into ">" and a stray "=".
  static const char* const symbols[] = {"||", "&&", "==", "!=", ">=", "<=", ">", "<",
                                        "!",  "+",  "-",  "*",  "/",  "%",  "(", ")"};
  std::vector<Token> tokens;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (true) {
    while (i < size && isSpace(text[i])) {
      ++i;
    }
    if (i >= size) {
      break;
    }
    const std::size_t begin = i;
    Kind kind = Kind::Stray;
    if (isLetter(text[i])) {
      while (i < size && (isLetter(text[i]) || isDigit(text[i]))) {
        ++i;
      }
      kind = Kind::Name;
    } else if ((isDigit(text[i]) || (isDecimalMark(text[i]) && i + 1 < size && isDigit(text[i + 1]))) &&
               !wellFormed(text.substr(begin, numberEnd(text, begin) - begin))) {
      // The miswritten number becomes one word, so "1,5" is reported as a number and not as 1
      // followed by a stray comma.
      i = numberEnd(text, begin);
      kind = Kind::BadNumber;
    } else if (isDigit(text[i]) || (isSeparator(text[i]) && i + 1 < size && isDigit(text[i + 1]))) {
      while (i < size && isDigit(text[i])) {
        ++i;
      }
      // The point belongs to the number only with a digit after it: "5." gives the number 5 and
      // then a stray point.
      if (i + 1 < size && isSeparator(text[i]) && isDigit(text[i + 1])) {
        ++i;
        while (i < size && isDigit(text[i])) {
          ++i;
        }
        kind = Kind::Number;
      } else {
        // The 32-bit limit holds for whole numbers only; the branch above accepts digits with a
        // point at any length.
        kind = fitsInteger(text.substr(begin, i - begin)) ? Kind::Number : Kind::TooLarge;
      }
    } else {
      for (const char* symbol : symbols) {
        const std::string word(symbol);
        if (text.compare(i, word.size(), word) == 0) {
          i += word.size();
          kind = Kind::Symbol;
          break;
        }
      }
      if (kind == Kind::Stray) {
        ++i;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the bytes C3 A9 end up in one
        // word and the message can quote the character unbroken.
        while (i < size && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
          ++i;
        }
      }
    }
    tokens.push_back(Token{kind, begin, text.substr(begin, i - begin)});
  }
  // No rule advances past the End word, so indexing the words at a rule's position stays in range.
  // For an empty or blank text it is the only word.
  tokens.push_back(Token{Kind::End, size, std::string()});
  return tokens;
}

/// The grammar's rules over the words, alternatives in the grammar's order, keeping the furthest
/// failure. A position is an index into the words; a rule advances it only when it matches.
class Reader {
public:
  explicit Reader(const std::vector<Token>& tokens) : _tokens(tokens) {}

  bool condition() {
    std::size_t at = 0;
    // A rule may match just the front of the text: in "a b" the disjunction stops after a, and
    // atEnd makes the leftover word a failure.
    return disjunction(at) && atEnd(at);
  }
  bool wholeSum() {
    std::size_t at = 0;
    return sum(at) && atEnd(at);
  }

  // Can be true after a successful reading too, because alternatives that failed on the way are
  // recorded: for "a" alone, the missing comparison operator is. The rule's result has to be asked
  // first.
  bool failed = false;
  std::size_t failAt = 0;
  Need need = NeedEnd;
  /// For a missing ")": the word index of its "(".
  std::size_t opening = 0;

private:
  bool atEnd(std::size_t at) {
    if (_tokens[at].kind == Kind::End) {
      return true;
    }
    fail(at, NeedEnd);
    return false;
  }

  void fail(std::size_t at, Need what, std::size_t open = 0) {
    // For "a >" the missing value at word 2 beats the unread ">" at word 1. For "(a" the end lacks
    // both a comparison operator and a ")", and the ")" is told because NeedClose is smaller. On a
    // full tie the first record stays.
    if (!failed || at > failAt || (at == failAt && what < need)) {
      failed = true;
      failAt = at;
      need = what;
      opening = open;
    }
  }

  bool symbol(std::size_t& at, const char* text) const {
    if (_tokens[at].kind == Kind::Symbol && _tokens[at].text == text) {
      ++at;
      return true;
    }
    return false;
  }

  /// `item` followed by any number of rounds of one of the operators and another `item`.
  template <typename Item>
  bool chain(std::size_t& at, std::initializer_list<const char*> operators, Item item) {
    if (!item(at)) {
      return false;
    }
    while (true) {
      // The operator is consumed on a copy of the position. In "a +" no item follows, so the chain
      // still matches, ending before the "+", while the missing value stays recorded as the
      // furthest failure.
      std::size_t next = at;
      bool matched = false;
      for (const char* op : operators) {
        if (symbol(next, op)) {
          matched = true;
          break;
        }
      }
      if (!matched || !item(next)) {
        return true;
      }
      at = next;
    }
  }

  bool disjunction(std::size_t& at) {
    return chain(at, {"||"}, [this](std::size_t& p) { return conjunction(p); });
  }
  bool conjunction(std::size_t& at) {
    return chain(at, {"&&"}, [this](std::size_t& p) { return factor(p); });
  }

  bool factor(std::size_t& at) {
    const Token& word = _tokens[at];
    // A literal is taken before a comparison is tried, so "true == a" stops after true and the
    // "==" is reported as unexpected.
    if (word.kind == Kind::Name && (word.text == "true" || word.text == "false")) {
      ++at;
      return true;
    }
    // The comparison has to come before the bare name; in the other order "a > 1" would end after
    // a.
    std::size_t next = at;
    if (comparison(next)) {
      at = next;
      return true;
    }
    if (word.kind == Kind::Name) {
      ++at;
      return true;
    }
    // A "(" can open a sum or a condition. The comparison above has already tried the sum, so this
    // is the reading for texts such as "(a > 1)".
    next = at;
    if (symbol(next, "(") && disjunction(next)) {
      if (symbol(next, ")")) {
        at = next;
        return true;
      }
      // Here next is where the ")" was wanted and at is still the "(", which the message for a
      // text that ends too early points to.
      fail(next, NeedClose, at);
    }
    next = at;
    // The negation takes one whole factor, and that may be a comparison: "!a > 1" negates "a > 1",
    // not a.
    if (symbol(next, "!") && factor(next)) {
      at = next;
      return true;
    }
    fail(at, NeedCondition);
    return false;
  }

  bool comparison(std::size_t& at) {
    std::size_t next = at;
    if (!sum(next)) {
      return false;
    }
    // Whole words are compared, so ">" cannot match the front of ">=" and the order of this list
    // does not change the result.
    for (const char* op : {"==", "!=", ">=", ">", "<=", "<"}) {
      if (symbol(next, op)) {
        if (!sum(next)) {
          return false;
        }
        // One operator is all a comparison takes: in "a < b < c" the second "<" is left over and
        // becomes the furthest failure.
        at = next;
        return true;
      }
    }
    fail(next, NeedComparison);
    return false;
  }

  bool sum(std::size_t& at) {
    return chain(at, {"+", "-"}, [this](std::size_t& p) { return product(p); });
  }
  bool product(std::size_t& at) {
    return chain(at, {"*", "/", "%"}, [this](std::size_t& p) { return value(p); });
  }

  bool value(std::size_t& at) {
    const Token& word = _tokens[at];
    // The words true and false are of kind Name as well, so "a == true" passes as a comparison of
    // two values.
    if (word.kind == Kind::Number || word.kind == Kind::Name) {
      ++at;
      return true;
    }
    std::size_t next = at;
    if (symbol(next, "(") && sum(next)) {
      if (symbol(next, ")")) {
        at = next;
        return true;
      }
      fail(next, NeedClose, at);
    }
    next = at;
    // The minus takes a single value, so "-a + b" negates a alone, and "--a" is allowed.
    if (symbol(next, "-") && value(next)) {
      at = next;
      return true;
    }
    fail(at, NeedValue);
    return false;
  }

  // Held by reference: the words must outlive the reader.
  const std::vector<Token>& _tokens;
};

tyk::core::Message described(Need need) {
  switch (need) {
  case NeedClose:
    return tyk::core::Message::verbatim("\")\"");
  case NeedCondition:
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "a condition");
  case NeedValue:
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "a value");
  case NeedComparison:
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "a comparison operator");
  case NeedEnd:
    break;
  }
  return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "the end of the condition");
}

/// A word the language does not have, with what to write instead where there is a likely one.
tyk::core::Message unexpected(const std::string& word, std::size_t column) {
  // The strays "=", "&" and "|" come here by their kind. "and" and "or" are ordinary names to the
  // tokenizer and arrive when they stand where an operator or the end was due, as in "a and b".
  const char* const text =
      word == "="                    ? QT_TRANSLATE_NOOP("morlin::expr::model::SyntaxDiagnosis",
                                                         "Unexpected \"%1\" at column %2: compare with \"==\"")
      : word == "&" || word == "and" ? QT_TRANSLATE_NOOP("morlin::expr::model::SyntaxDiagnosis",
                                                         "Unexpected \"%1\" at column %2: write \"&&\"")
      : word == "|" || word == "or"
          ? QT_TRANSLATE_NOOP("morlin::expr::model::SyntaxDiagnosis",
                              "Unexpected \"%1\" at column %2: write \"||\"")
          : QT_TRANSLATE_NOOP("morlin::expr::model::SyntaxDiagnosis", "Unexpected \"%1\" at column %2");
  // QT_TRANSLATE_NOOP only marks a text and yields it unchanged, so the context is given again
  // here and must be spelled as in the marks.
  return tyk::core::Message(Context, text).arg(word).arg(column);
}

/// A number the language cannot read, with how to write it: a decimal comma as a point.
tyk::core::Message badNumber(const std::string& word, std::size_t column) {
  std::string pointed = word;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  // "1,5" becomes "1.5" and is offered as the correction. "1,234.5" becomes "1.234.5", which is
  // still malformed, and "5e" has no comma to replace; both get the general advice.
  if (pointed != word && wellFormed(pointed)) {
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis",
                       "Number \"%1\" at column %2 cannot be read: write %3 with a point")
        .arg(word)
        .arg(column)
        .arg(pointed);
  }
  return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis",
                     "Number \"%1\" at column %2 cannot be read: write digits with at most one point, "
                     "for example 1.5")
      .arg(word)
      .arg(column);
}

} // namespace

std::size_t SyntaxDiagnosis::column(const std::string& text, std::size_t offset) {
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    // Only bytes that begin a character are counted: if a two-byte letter stands before ">", the
    // ">" has offset 2 and column 2.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return column;
}

std::vector<std::size_t> SyntaxDiagnosis::operandOffsets(const std::string& text) {
  std::vector<std::size_t> offsets;
  for (const Token& word : tokenize(text)) {
    // Numbers that are malformed or too large are left out along with symbols and strays. For "a >
    // 1.5" the offsets are 0 and 4.
    if (word.kind == Kind::Name || word.kind == Kind::Number) {
      offsets.push_back(word.begin);
    }
  }
  return offsets;
}

tyk::core::Message SyntaxDiagnosis::explain(const std::string& text, bool arithmetic) {
  const std::vector<Token> tokens = tokenize(text);
  if (tokens.size() == 1) {
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "The condition is empty");
  }
  Reader reader(tokens);
  if ((arithmetic ? reader.wholeSum() : reader.condition()) || !reader.failed) {
    return tyk::core::Message();
  }
  const Token& word = tokens[reader.failAt];
  const std::size_t at = column(text, word.begin);
  // A word the language cannot read is explained by its kind alone, whatever the rule needed; the
  // need matters only for the End word and for valid words.
  switch (word.kind) {
  case Kind::TooLarge:
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis",
                       "Number \"%1\" is too large at column %2 (the largest is 4294967295)")
        .arg(word.text)
        .arg(at);
  case Kind::BadNumber:
    return badNumber(word.text, at);
  case Kind::Stray:
    return unexpected(word.text, at);
  case Kind::End: {
    // The useful place is the unclosed "(", not the end of the text: "(a > 1" points to column 1.
    if (reader.need == NeedClose) {
      return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "Missing \")\" for the \"(\" at column %1")
          .arg(column(text, tokens[reader.opening].begin));
    }
    // There is a word before the End word here, since a text with no other word has already
    // returned.
    const Token& last = tokens[reader.failAt - 1];
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "Expected %1 after \"%2\" at column %3")
        .arg(described(reader.need))
        .arg(last.text)
        .arg(column(text, last.begin));
  }
  default:
    break;
  }
  // Where an operand is missing, the need says more than the word: "a > )" gives a value expected
  // at column 5. In the remaining cases the word itself is the surprise, like b in "a b".
  if (reader.need == NeedValue || reader.need == NeedCondition) {
    return TYK_MESSAGE("morlin::expr::model::SyntaxDiagnosis", "Expected %1 at column %2, found \"%3\"")
        .arg(described(reader.need))
        .arg(at)
        .arg(word.text);
  }
  return unexpected(word.text, at);
}

} // namespace model
} // namespace expr
} // namespace morlin
