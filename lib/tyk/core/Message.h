#ifndef TYK_CORE_MESSAGE_H
#define TYK_CORE_MESSAGE_H

#include <memory>
#include <string>
#include <vector>

/// A message a user may see, made where it arises: its template, marked for translation with a
/// context, and its arguments. lupdate reads TYK_MESSAGE as QT_TRANSLATE_NOOP and TYK_MESSAGE_N as
/// QT_TRANSLATE_N_NOOP (scripts/translations.py tells it so), so the German of each template lives
/// in the .ts file beside its code; the core itself needs no Qt.
///     TYK_MESSAGE("morlin::expr::Parser", "Unknown variable \"%1\" at column %2").arg(name).arg(column)
#define TYK_MESSAGE(context, text) ::tyk::core::Message(context, text)
/// A message that counts, its count given by `counting(n)`: "%n" in the template is the count, and
/// English reads "(s)" as "s" for every count but one; a translation gives its own forms.
///     TYK_MESSAGE_N("morlin::sfc::SFCTransition", "Transition after step(s) %1").counting(n).names(steps)
#define TYK_MESSAGE_N(context, text) ::tyk::core::Message(context, text, 0)
/// A template chosen among several before its message is made: Qt's own marker, the same macro
/// as Qt defines it, so that code without Qt can mark texts too.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tyk {
namespace core {

/// A template ("%1" to "%99" for its arguments, "%n" for its count) with its context and arguments.
/// An argument is a text (a name, a value: shown as it is), another message (a reason, a fault:
/// translated in its turn), or a list of names (quoted and joined as the language does). `english()`
/// is the text the console and every English reader get; the editor translates the template and
/// then fills in the arguments (tyk::qt::translation::shown).
class Message {
public:
  struct Argument {
    enum Kind { Text, Nested, Names };
    Kind kind = Text;
    std::string text;
    std::vector<std::string> names;
    std::shared_ptr<const Message> message;
  };

  Message() = default;
  Message(const char* context, const char* text);
  Message(const char* context, const char* text, long long count);
  /// A text that is no template: shown as it is in every language (an exception's own words).
  static Message verbatim(const std::string& text);

  /// The count of a counting message.
  Message& counting(long long count);
  Message& arg(const std::string& text);
  Message& arg(const char* text);
  Message& arg(const Message& message);
  Message& arg(int value);
  Message& arg(unsigned value);
  Message& arg(long value);
  Message& arg(unsigned long value);
  Message& arg(long long value);
  Message& arg(unsigned long long value);
  /// A list of names: English writes "\"a\", \"b\" and \"c\"".
  Message& names(const std::vector<std::string>& names);

  bool empty() const { return _text.empty(); }
  /// Whether it is a template to translate (not a verbatim text).
  bool translatable() const { return !_context.empty(); }
  const std::string& context() const { return _context; }
  const std::string& text() const { return _text; }
  bool counts() const { return _counts; }
  long long count() const { return _count; }
  const std::vector<Argument>& arguments() const { return _arguments; }

  /// The message as English text, arguments filled in.
  std::string english() const;

  /// `pattern` with each "%1" ... "%99" replaced by its part and "%n" by `count`, in one pass (a part may
  /// hold "%"). Shared with the translating side, which fills its translated templates the same way.
  static std::string filled(const std::string& pattern, const std::vector<std::string>& parts,
                            const std::string& count);
  /// The English plural of a counting template: "(s)" is "s" for every count but one.
  static std::string englishPlural(std::string pattern, long long count);
  /// The English list of names: each quoted, the last two joined by "and".
  static std::string englishNames(const std::vector<std::string>& names);

private:
  std::string _context;
  std::string _text;
  bool _counts = false;
  long long _count = 0;
  std::vector<Argument> _arguments;
};

} // namespace core
} // namespace tyk

#endif
