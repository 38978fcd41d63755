// How numbers look with each language chosen, on a C and on a German system locale: the table runs
// in this process and once more in a child process per system locale (LC_ALL set), since Qt reads
// the system locale once at start.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "tyk/qt/gui/widgets/DoubleSpinBox.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/NumberFormat.h"

using tyk::qt::translation::Manager;
using tyk::qt::translation::NumberFormat;

namespace {

const QString kLanguagesFile = QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml");

struct Case {
  const char* language;
  const char* shown;  // 150.5 as shown
  const char* vector; // "1.5 -2e-05 30" as shown
  const char* typed;  // typed keys
  double read;        // what the typed keys read as
  const char* yes;    // a true flag as shown
  const char* no;     // a false flag as shown
};

const Case kCases[] = {
    {"de", "150,5", "1,5 -2e-05 30", "150,5", 150.5, "wahr", "falsch"},
    {"de", "150,5", "1,5 -2e-05 30", "150.5", 150.5, "wahr", "falsch"},
    {"en", "150.5", "1.5 -2e-05 30", "150.5", 150.5, "true", "false"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.language << " typed " << c.typed; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.language) +
         (QString::fromLatin1(info.param.typed).contains(',') ? "Comma" : "Point");
}

class NumberFormatTable : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    Manager::singleton().addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
    ASSERT_TRUE(Manager::singleton().load(QFileInfo(kLanguagesFile)));
    Manager::singleton().setLanguage(QString::fromLatin1(GetParam().language));
    ASSERT_EQ(Manager::singleton().currentLanguageString(), QString::fromLatin1(GetParam().language));
  }
  void TearDown() override {
    Manager::singleton().load(QFileInfo(_dir.filePath(QStringLiteral("none.xml"))));
    QLocale::setDefault(QLocale::system());
  }

  tyk::qt::tests::TemporarySettings _settings;
  QTemporaryDir _dir;
};

TEST_P(NumberFormatTable, TextsSpinBoxesAndFieldsFollowTheChosenLanguage) {
  const Case& c = GetParam();
  const QString shown = QString::fromLatin1(c.shown);
  EXPECT_EQ(NumberFormat::toText(150.5), shown);
  EXPECT_EQ(NumberFormat::shown(QStringLiteral("1.5 -2e-05 30")), QString::fromLatin1(c.vector));
  EXPECT_EQ(NumberFormat::fromShown(QString::fromLatin1(c.vector)), QStringLiteral("1.5 -2e-05 30"));
  bool ok = false;
  EXPECT_DOUBLE_EQ(NumberFormat::toDouble(QString::fromLatin1(c.typed), &ok), c.read);
  EXPECT_TRUE(ok);
  NumberFormat::toDouble(QStringLiteral("1.5.2"), &ok);
  EXPECT_FALSE(ok);
  // Group separators are never written: 4567,5 and not 4.567,5.
  const bool german = c.language == std::string("de");
  EXPECT_EQ(NumberFormat::toText(4567.5), german ? QStringLiteral("4567,5") : QStringLiteral("4567.5"));

  // A plain spin box and the library's scientific one, shown and typed as a user does.
  QDoubleSpinBox plain;
  plain.setDecimals(1);
  plain.setRange(0, 1000);
  plain.setValue(150.5);
  auto* const plainEdit = plain.findChild<QLineEdit*>();
  EXPECT_EQ(plain.text(), shown);
  plainEdit->selectAll();
  QTest::keyClicks(plainEdit, QStringLiteral("12"));
  QTest::keyClicks(plainEdit, QString::fromLatin1(c.typed).right(2));
  EXPECT_DOUBLE_EQ(plain.valueFromText(plain.text()), 12.5) << plain.text().toStdString();

  tyk::qt::gui::widgets::DoubleSpinBox science;
  science.directSetValue(150.5);
  auto* const scienceEdit = science.findChild<QLineEdit*>();
  EXPECT_EQ(science.text(), shown);
  scienceEdit->selectAll();
  QTest::keyClicks(scienceEdit, QString::fromLatin1(c.typed));
  QTest::keyClick(&science, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(science.value(), c.read) << science.text().toStdString();

  // A number field with a validator of the chosen language takes the typed keys.
  QLineEdit field;
  auto* validator = new QDoubleValidator(&field);
  validator->setLocale(NumberFormat::locale());
  field.setValidator(validator);
  QTest::keyClicks(&field, QString::fromLatin1(c.typed));
  EXPECT_DOUBLE_EQ(NumberFormat::toDouble(field.text()), c.read) << field.text().toStdString();
  EXPECT_EQ(field.text(), shown);

  // A text field keeps a typed point: condition texts and names are no numbers.
  QLineEdit text;
  QTest::keyClicks(&text, QStringLiteral("dist >= 1.5"));
  EXPECT_EQ(text.text(), QStringLiteral("dist >= 1.5"));
}

// A flag is shown in the chosen language's words and read back from them; true and false, the
// words of files and conditions, are read in every language.
TEST_P(NumberFormatTable, TruthValuesAreWordsOfTheChosenLanguage) {
  const Case& c = GetParam();
  EXPECT_EQ(NumberFormat::truthText(true), QString::fromUtf8(c.yes));
  EXPECT_EQ(NumberFormat::truthText(false), QString::fromUtf8(c.no));
  for (const bool value : {true, false}) {
    const QString code = value ? QStringLiteral("true") : QStringLiteral("false");
    const QString shown = QString::fromUtf8(value ? c.yes : c.no);
    EXPECT_EQ(NumberFormat::truthFromShown(shown), code);
    EXPECT_EQ(NumberFormat::truthFromShown(QStringLiteral(" %1 ").arg(shown.toUpper())), code);
    EXPECT_EQ(NumberFormat::truthFromShown(code), code);
  }
  EXPECT_EQ(NumberFormat::truthFromShown(QStringLiteral("vielleicht")), QStringLiteral("vielleicht"));
}

TEST_P(NumberFormatTable, AnOpenSpinBoxFollowsALiveSwitch) {
  QDoubleSpinBox box;
  box.setDecimals(4);
  box.setValue(1.0);
  box.show();
  tyk::qt::gui::widgets::DoubleSpinBox science;
  science.directSetValue(1.5);
  science.show();
  const bool german = GetParam().language == std::string("de");
  EXPECT_EQ(box.text(), german ? QStringLiteral("1,0000") : QStringLiteral("1.0000"));
  EXPECT_EQ(science.text(), german ? QStringLiteral("1,5") : QStringLiteral("1.5"));
  Manager::singleton().setLanguage(german ? QStringLiteral("en") : QStringLiteral("de"));
  EXPECT_EQ(box.text(), german ? QStringLiteral("1.0000") : QStringLiteral("1,0000"));
  science.directSetValue(2.0);
  EXPECT_EQ(science.text(), german ? QStringLiteral("2.0") : QStringLiteral("2,0"));
}

INSTANTIATE_TEST_SUITE_P(Languages, NumberFormatTable, ::testing::ValuesIn(kCases), caseName);

// The same table on two system locales: the chosen language decides, never the system.
TEST(NumberFormatSystemLocales, TheTableHoldsOnACAndAGermanSystem) {
  if (qEnvironmentVariableIsSet("VANTEL_NUMBER_FORMAT_CHILD")) {
    GTEST_SKIP() << "already the child of a run";
  }
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("VANTEL_NUMBER_FORMAT_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VANTEL_EXPECTED_SYSTEM_LOCALE"),
                       QString::fromLatin1(locale).section(QLatin1Char('.'), 0, 0));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Languages/NumberFormatTable.*:NumberFormatSystemLocale.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << locale << "\n" << output.toStdString();
    // Every case of the table (three tests each) and the child's own check ran and passed.
    const int tests = 3 * int(sizeof(kCases) / sizeof(kCases[0])) + 1;
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] %1 tests").arg(tests))) << output.toStdString();
  }
}

TEST(NumberFormatSystemLocale, IsTheOneTheParentSet) {
  const QString expected = qEnvironmentVariable("VANTEL_EXPECTED_SYSTEM_LOCALE");
  if (expected.isEmpty()) {
    GTEST_SKIP() << "only in a child run";
  }
  EXPECT_EQ(QLocale::system().name(), expected);
}

} // namespace
