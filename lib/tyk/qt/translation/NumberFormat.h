#ifndef TYK_QT_TRANSLATION_NUMBERFORMAT_H
#define TYK_QT_TRANSLATION_NUMBERFORMAT_H

#include <QCoreApplication>
#include <QLocale>
#include <QString>

class QObject;

namespace tyk {
namespace qt {
namespace translation {

/// How numbers look to the user: the one place every widget asks. The chosen language decides
/// (a decimal comma in German, a point in English), never the system's locale; no group
/// separators. Truth values are words of the chosen language as well („wahr“, „falsch“). Files,
/// conditions and every other code text keep the C form ("1.5", "true").
class NumberFormat {
  Q_DECLARE_TR_FUNCTIONS(tyk::qt::translation::NumberFormat)

public:
  /// The locale of a language's short name ("de" gives German numbers, anything else C's),
  /// without group separators, rejecting them when reading.
  static QLocale localeOf(const QString& languageShortName);
  /// The locale of the chosen language (the application's default locale, which the language
  /// manager sets with every change of language).
  static QLocale locale();

  /// A number as the chosen language writes it; format and precision as QString::number.
  static QString toText(double value, char format = 'g', int precision = 6);
  /// A point of a curve: "(1.5,2)" with a decimal point, "(1,5; 2)" with a decimal comma.
  static QString pair(double x, double y);
  /// A number typed by the user: read in the chosen language; a point is accepted as decimal
  /// point as well, and so is a lone comma with English chosen ("2,5" is 2.5 in either language).
  /// Group separators are refused; leading and trailing blanks are ignored.
  static double toDouble(const QString& text, bool* ok = nullptr);

  /// A value text in C form ("1.5", "1.5 -2e-05 30") in the chosen language's form ("1,5",
  /// "1,5 -2e-05 30"). Only the decimal point changes, so the text reads back with fromShown.
  static QString shown(const QString& codeText);
  /// The C form of numbers the user typed or was shown ("1,5" and "1.5" both give "1.5").
  static QString fromShown(const QString& shownText);

  /// A truth value as the chosen language writes it ("true" and "false" in English).
  static QString truthText(bool value);
  /// The C form of a truth value typed or shown: the chosen language's words and "true"/"false"
  /// give "true" or "false" (any case, blanks aside); any other text is returned as it is.
  static QString truthFromShown(const QString& shownText);

  /// Lets a typed "." stand for the decimal comma in spin boxes and number fields (line edits
  /// with a QDoubleValidator) while the chosen language writes a comma. Installed once on the
  /// application by the language manager.
  static void installPointKeyFilter();
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
