// The messages the framework makes, as the console writes them and as the editor shows them in
// German and English: made where they arise (a chart's condition faults and a chart without a
// step, the run's detail lines, the blocks a run skips),
// carried whole through the process-wide log and translated where they are shown. The German
// lines of the condition faults are the ones the Messages window showed before the messages were
// made whole (read back from English then), and must stay so.
#include <QCoreApplication>
#include <QTranslator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "SfcChartFixture.h"
#include "morlin/device/sim/session/DeviceSimulationSession.h"
#include "morlin/gen/InterfaceAllocGenerator.h"
#include "morlin/sdf/plugin/DetachedUnitCallback.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/RunFailure.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "plugin/simulation/PluginException.h"
#include "tessil/Log.h"
#include "tyk/core/Message.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/MessageText.h"

namespace messagetest {
namespace {

using tyk::qt::translation::MessageText;

/// The catalogues of one language, installed while the object lives.
class Language {
public:
  explicit Language(const char* code) {
    for (const char* catalogue : {"morlin", "tessil", "tyk_qt"}) {
      auto translator = std::make_unique<QTranslator>();
      const QString file = QStringLiteral(TRANSLATIONS_DIR "/%1_%2.qm").arg(catalogue, code);
      // English has a catalogue only where a text counts something.
      if (translator->load(file)) {
        QCoreApplication::installTranslator(translator.get());
        _translators.push_back(std::move(translator));
      }
    }
  }
  ~Language() {
    for (const auto& translator : _translators) {
      QCoreApplication::removeTranslator(translator.get());
    }
  }
  bool loaded() const { return !_translators.empty(); }

private:
  std::vector<std::unique_ptr<QTranslator>> _translators;
};

struct FaultCase {
  const char* name;
  const char* chart;
  const char* english;
  const char* german;
};

void PrintTo(const FaultCase& entry, std::ostream* out) { *out << entry.name; }

const FaultCase faultCases[] = {
    // A reason (the parser's fault) inside a message (the transition's).
    {"UnknownVariable", "S1 T(dst >= 100)",
     "Transition after step \"S1\", condition \"dst >= 100\": Unknown variable \"dst\" at column 1.",
     "Transition nach dem Schritt „S1“, Bedingung „dst >= 100“: Unbekannte Variable „dst“ in Spalte 1."},
    {"ValueMissing", "S1 T(dist >)",
     "Transition after step \"S1\", condition \"dist >\": Expected a value after \">\" at column 6.",
     "Transition nach dem Schritt „S1“, Bedingung „dist >“: Nach „>“ in Spalte 6 wird ein Wert erwartet."},
    {"CompareWithTwoEquals", "S1 T(dist = 1)",
     "Transition after step \"S1\", condition \"dist = 1\": Unexpected \"=\" at column 6: compare with "
     "\"==\".",
     "Transition nach dem Schritt „S1“, Bedingung „dist = 1“: Unerwartetes „=“ in Spalte 6: Vergleichen Sie "
     "mit "
     "„==“."},
    {"NotATruthValue", "S1 T(speed)",
     "Transition after step \"S1\", condition \"speed\": Variable \"speed\" of type \"int16\" is not a truth "
     "value "
     "at column 1 (compare it, for example \"speed != 0\").",
     "Transition nach dem Schritt „S1“, Bedingung „speed“: Die Variable „speed“ vom Typ „int16“ ist kein "
     "Wahrheitswert (Spalte 1); vergleichen Sie sie, zum Beispiel „speed != 0“."},
    {"Empty", "S1 T()", "Transition after step \"S1\", condition \"\": The condition is empty.",
     "Transition nach dem Schritt „S1“, Bedingung „“: Die Bedingung ist leer."},
    // A number the language cannot read, with how to write it.
    {"DecimalComma", "S1 T(dist >= 1,5)",
     "Transition after step \"S1\", condition \"dist >= 1,5\": Number \"1,5\" at column 9 cannot be read: "
     "write 1.5 "
     "with a point.",
     "Transition nach dem Schritt „S1“, Bedingung „dist >= 1,5“: Die Zahl „1,5“ in Spalte 9 lässt sich nicht "
     "lesen: "
     "Schreiben Sie 1.5 mit einem Punkt."},
    {"TwoPoints", "S1 T(dist >= 1.5.2)",
     "Transition after step \"S1\", condition \"dist >= 1.5.2\": Number \"1.5.2\" at column 9 cannot be "
     "read: write "
     "digits with at most one point, for example 1.5.",
     "Transition nach dem Schritt „S1“, Bedingung „dist >= 1.5.2“: Die Zahl „1.5.2“ in Spalte 9 lässt sich "
     "nicht "
     "lesen: Schreiben Sie Ziffern mit höchstens einem Punkt, zum Beispiel 1.5."},
    {"Exponent", "S1 T(dist >= 5e)",
     "Transition after step \"S1\", condition \"dist >= 5e\": Number \"5e\" at column 9 cannot be read: "
     "write digits "
     "with at most one point, for example 1.5.",
     "Transition nach dem Schritt „S1“, Bedingung „dist >= 5e“: Die Zahl „5e“ in Spalte 9 lässt sich nicht "
     "lesen: "
     "Schreiben Sie Ziffern mit höchstens einem Punkt, zum Beispiel 1.5."},
    // A list of names, and a plural: one step, or several joined in the language.
    {"TwoSteps", "P[A1 | B1] T(dist >)",
     "Transition after steps \"A1\" and \"B1\", condition \"dist >\": Expected a value after \">\" at column "
     "6.",
     "Transition nach den Schritten „A1“ und „B1“, Bedingung „dist >“: Nach „>“ in Spalte 6 wird ein Wert "
     "erwartet."},
    {"ThreeSteps", "P[A1 | B1 | and] T()",
     "Transition after steps \"A1\", \"B1\" and \"and\", condition \"\": The condition is empty.",
     "Transition nach den Schritten „A1“, „B1“ und „and“, Bedingung „“: Die Bedingung ist leer."},
    // No step before the transition: the chart begins with it, and that is its fault.
    {"AtTheStartOfTheChart", "T(dist > 1) S1",
     "Transition at the start of the chart, condition \"dist > 1\": The transition has no step before it.",
     "Transition am Anfang des Ablaufplans, Bedingung „dist > 1“: Vor der Transition steht kein Schritt."},
};

class MessageShownTest : public sfctest::SfcChartFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
  void SetUp() override {
    SfcChartFixture::SetUp();
    ASSERT_TRUE(project->addGlobalVariable("dist", floatType));
    ASSERT_TRUE(project->addGlobalVariable("speed", int16));
  }

  tyk::core::Message firstFault(const std::string& text) {
    build(text);
    const std::vector<tyk::core::Message> faults = chart->conditionFaultMessages();
    EXPECT_FALSE(faults.empty());
    return faults.empty() ? tyk::core::Message() : faults.front();
  }
};

TEST_P(MessageShownTest, TheConsoleAndEnglishReadAsBeforeAndGermanAsTheMessagesWindowShowedIt) {
  const tyk::core::Message fault = firstFault(GetParam().chart);
  EXPECT_EQ(GetParam().english, fault.english()) << "the console's text";
  EXPECT_EQ(std::vector<std::string>{GetParam().english}, chart->conditionFaults());
  EXPECT_EQ(GetParam().english, MessageText::shown(fault).toStdString()) << "no catalogue";
  {
    const Language english("en");
    EXPECT_EQ(GetParam().english, MessageText::shown(fault).toStdString()) << "English chosen";
  }
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  EXPECT_EQ(GetParam().german, MessageText::shown(fault).toStdString());
}

INSTANTIATE_TEST_SUITE_P(ConditionFaults, MessageShownTest, ::testing::ValuesIn(faultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name);
                         });

class MessageLogTest : public ::testing::Test {};

// The process-wide log carries a message whole: the console gets its English line, the Messages
// window's document the same line in German, level and all; text written around it stays as it is.
TEST_F(MessageLogTest, TheLogCarriesTheMessageWholeToTheMessagesWindow) {
  std::vector<std::string> console;
  std::vector<QString> shown;
  const tessil::Log::ReceiverId plain = tessil::Log::registerReceiver(
      [&console](tessil::Log::LogMessageVerbosity, const std::string& text) { console.push_back(text); },
      tessil::Log::VerbosityDebug);
  const tessil::Log::ReceiverId lines = tessil::Log::registerLineReceiver(
      [&shown](tessil::Log::LogMessageVerbosity, const std::string& text, const tessil::Log::Pieces& pieces) {
        shown.push_back(tyk::qt::log::Log::translated(text, pieces));
      },
      tessil::Log::VerbosityDebug);
  const Language german("de");
  tessil::Log::singleton() << tessil::Log::Verbose
                           << TYK_MESSAGE("morlin::sim::Simulation", "Simulation thread ready") << '\n';
  tessil::Log::singleton() << tessil::Log::Error
                           << TYK_MESSAGE("morlin::sdf::Model", "Re-scheduling \"%1\" failed: %2")
                                  .arg("Main")
                                  .arg(TYK_MESSAGE("morlin::expr::model::Parser", "The condition is empty"))
                           << " (line 3)" << '\n';
  tessil::Log::unregisterReceiver(plain);
  tessil::Log::unregisterReceiver(lines);
  EXPECT_EQ(
      (std::vector<std::string>{"Simulation thread ready",
                                "Error: Re-scheduling \"Main\" failed: The condition is empty (line 3)"}),
      console);
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(QStringLiteral("Der Simulationsthread ist bereit"), shown[0]);
  EXPECT_EQ(
      QStringLiteral("Fehler: Die Ausführungsreihenfolge von „Main“ konnte nicht neu bestimmt werden: Die "
                     "Bedingung ist leer (line 3)"),
      shown[1]);
}

// A message's arguments are filled in after its template is translated, each once: an argument
// that holds a place marker or a word of a template is shown as it is.
TEST_F(MessageLogTest, ArgumentsAreFilledInOnceAfterTheTranslation) {
  const Language german("de");
  const tyk::core::Message message =
      TYK_MESSAGE("morlin::expr::model::Parser", "Unknown variable \"%1\" at column %2").arg("%2").arg(7);
  EXPECT_EQ("Unknown variable \"%2\" at column 7", message.english());
  EXPECT_EQ(QStringLiteral("Unbekannte Variable „%2“ in Spalte 7"), MessageText::shown(message));
  const tyk::core::Message verbatim = tyk::core::Message::verbatim("Simulation thread ready");
  EXPECT_EQ(QStringLiteral("Simulation thread ready"), MessageText::shown(verbatim))
      << "no template: as it is";
}

/// The lines the process-wide log writes while the object lives: as the console writes them, and
/// as the Messages window shows them in the language installed then.
class LogLines {
public:
  LogLines()
      : _id(tessil::Log::registerLineReceiver(
            [this](tessil::Log::LogMessageVerbosity, const std::string& text,
                   const tessil::Log::Pieces& pieces) {
              console.push_back(text);
              shown.push_back(tyk::qt::log::Log::translated(text, pieces).toStdString());
            },
            tessil::Log::VerbosityDebug)) {}
  ~LogLines() { tessil::Log::unregisterReceiver(_id); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> console;
  std::vector<std::string> shown;

private:
  tessil::Log::ReceiverId _id;
};

struct SkipCase {
  const char* name;
  const char* unitType;
  const char* unitName;
  const char* english;
  const char* german;
};

void PrintTo(const SkipCase& entry, std::ostream* out) { *out << entry.name; }

// The German lines are the ones the Messages window showed when it read the English back.
const SkipCase skipCases[] = {
    {"NoGlobalVariable", "TYK GmbH Global Variable Reader", "Read x",
     "Warning: Skipping actor \"Read x\": there is no global variable \"Read x\"!",
     "Warnung: Der Block „Read x“ wird übersprungen: Es gibt keine globale Variable „Read x“!"},
    {"ReaderWithoutItsOutput", "TYK GmbH Global Variable Reader Float", "dist",
     "Warning: Skipping actor \"dist\": it has no output connector \"value\"!",
     "Warnung: Der Block „dist“ wird übersprungen: Er hat keinen Ausgang „value“!"},
    {"WriterWithoutItsEnable", "TYK GmbH Global Variable Writer", "dist",
     "Warning: Skipping actor \"dist\": it lacks the input connector \"new_value\" or \"write_enable\"!",
     "Warnung: Der Block „dist“ wird übersprungen: Ihm fehlt der Eingang „new_value“ oder „write_enable“!"},
};

class SkippedBlockShownTest : public simtest::DiagramRunFixture,
                              public ::testing::WithParamInterface<SkipCase> {
protected:
  void SetUp() override {
    DiagramRunFixture::SetUp();
    addUnitType("TYK GmbH Global Variable Reader Float", {{}, {}, {}, {}});
    ASSERT_TRUE(project->addGlobalVariable("dist", floatType));
  }
};

// A block the engine cannot serve is skipped with one warning; the console reads it in English as
// before, the Messages window in German.
TEST_P(SkippedBlockShownTest, TheWarningReadsAsBeforeInBothLanguages) {
  addUnit(GetParam().unitType, GetParam().unitName);
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  LogLines lines;
  begin();
  startPass();
  steps(2);
  stopPass();
  std::vector<std::string> english;
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < lines.console.size(); ++i) {
    if (lines.console[i].find("Skipping actor") != std::string::npos) {
      english.push_back(lines.console[i]);
      shown.push_back(lines.shown[i]);
    }
  }
  EXPECT_EQ(std::vector<std::string>{GetParam().english}, english);
  EXPECT_EQ(std::vector<std::string>{GetParam().german}, shown);
}

INSTANTIATE_TEST_SUITE_P(SkippedBlocks, SkippedBlockShownTest, ::testing::ValuesIn(skipCases),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                           return std::string(info.param.name);
                         });

class ChartWithoutStepTest : public sfctest::SfcChartFixture {};

// A chart without a step cannot start; the error reads in German as the Messages window showed it
// before, in English as the console wrote it.
TEST_F(ChartWithoutStepTest, TheErrorReadsAsBeforeInBothLanguages) {
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  LogLines lines;
  morlin::gen::session::InterfaceSessionContainer outputs;
  morlin::gen::InterfaceAllocGenerator generator(morlin::gen::session::CodegenSessionPtr(), nullptr,
                                                 &outputs);
  generator.visitModel(morlin::sfc::Model::create(project.get()));
  EXPECT_EQ(std::vector<std::string>{"Error: Unable to determine initial SFC state!"}, lines.console);
  EXPECT_EQ(
      std::vector<std::string>{"Fehler: Der Anfangszustand des Ablaufplans lässt sich nicht bestimmen."},
      lines.shown);
}

// The run's failures as the engine makes them from what was thrown: the exception's reason is a
// message of its own inside them (the run's end, a device session without its connection), or a
// plug-in's text, or nothing known. The German lines are the ones the Messages window showed when
// it read the English back; the generic error had none and now has its own.
struct FailureCase {
  const char* name;
  tyk::core::Message (*make)();
  const char* english;
  const char* german;
};

void PrintTo(const FailureCase& entry, std::ostream* out) { *out << entry.name; }

/// What the engine throws, caught as the run catches it and passed on as its failure's reason.
template <class Throw> tyk::core::Message reasonThrownBy(Throw work) {
  try {
    work();
  } catch (const std::exception& e) {
    return util::Exception::reasonOf(e);
  }
  return tyk::core::Message();
}

const FailureCase failureCases[] = {
    {"TheRunsEndAsAReason",
     [] { return morlin::sim::failure::stopping(morlin::sim::ExecutionTerminatedException()); },
     "Simulation failed with the following message: Simulation terminated",
     "Die Simulation ist mit dieser Meldung fehlgeschlagen: Simulation beendet"},
    {"APlugInsReason",
     [] { return morlin::sim::failure::stopping(plugin::simulation::PluginException("Division by zero!")); },
     "Simulation failed with the following message: Division by zero!",
     "Die Simulation ist mit dieser Meldung fehlgeschlagen: Division durch Null!"},
    {"ADeviceSessionWithoutItsConnection",
     [] {
       return morlin::sim::failure::generic(
           reasonThrownBy([] { morlin::device::sim::session::DeviceSimulationSession::create(nullptr); }));
     },
     "Simulation failed with the following generic error: Connection is not available!",
     "Die Simulation ist mit einem allgemeinen Fehler fehlgeschlagen: Die Verbindung ist nicht verfügbar!"},
    {"NothingKnownWasThrown",
     [] { return morlin::sim::failure::generic(morlin::sim::failure::unknownException()); },
     "Simulation failed with the following generic error: unknown exception",
     "Die Simulation ist mit einem allgemeinen Fehler fehlgeschlagen: unbekannte Ausnahme"},
    {"TheRunsEnd", [] { return morlin::sim::ExecutionTerminatedException().reason(); },
     "Simulation terminated", "Simulation beendet"},
};

class RunFailureShownTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RunFailureShownTest, TheConsoleAndEnglishReadAsBeforeAndGermanAsTheMessagesWindowShowedIt) {
  const tyk::core::Message failure = GetParam().make();
  EXPECT_EQ(GetParam().english, failure.english()) << "the console's text";
  {
    const Language english("en");
    EXPECT_EQ(GetParam().english, MessageText::shown(failure).toStdString()) << "English chosen";
  }
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  EXPECT_EQ(GetParam().german, MessageText::shown(failure).toStdString());
}

INSTANTIATE_TEST_SUITE_P(RunFailures, RunFailureShownTest, ::testing::ValuesIn(failureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

// The model's and the blocks' warnings, made by the engine and caught from the process-wide log:
// the console's line as before, the Messages window's German line as it showed it before.
/// What a case makes its warning with: the fixture's int16 type, its empty chart, a unit "A" of its
/// diagram and the unit's run-time session.
struct ModelParts {
  morlin::model::TypePtr int16;
  morlin::sfc::ModelPtr chart;
  morlin::sdf::ActorPtr unit;
  morlin::sdf::sim::session::ActorExecutionSessionPtr session;
  std::function<morlin::sfc::SFCItemPtr(const std::string&)> build;
};

struct WarningCase {
  const char* name;
  void (*make)(const ModelParts& model);
  const char* english;
  const char* german;
};

void PrintTo(const WarningCase& entry, std::ostream* out) { *out << entry.name; }

const WarningCase warningCases[] = {
    {"ABlockOutsideADiagram",
     [](const ModelParts&) {
       morlin::sdf::plugin::DetachedUnitCallback("Add").writeOutput(
           "value", morlin::sdf::plugin::DetachedUnitCallback::Variant());
     },
     "Warning: The output \"value\" of unit \"Add\" is not written: the unit is not part of a diagram.",
     "Warnung: Ausgang „value“ des Blocks „Add“ wird nicht geschrieben: Der Block gehört zu keinem "
     "Diagramm."},
    {"AValueThatIsNoNumber",
     [](const ModelParts& model) { model.int16->createInstance(util::XmlString("ten")); },
     "Warning: Unable to convert value \"ten\" to type \"int16\"!",
     "Warnung: Der Wert „ten“ lässt sich nicht in den Typ „int16“ umwandeln!"},
    {"TheFirstStepOfAChart",
     [](const ModelParts& model) { model.chart->removeItem(model.build("S1 T(true) S2")); },
     "Warning: The first item of a chart cannot be removed.",
     "Warnung: Das erste Element eines Ablaufplans kann nicht entfernt werden."},
    // A block's plug-in that asks for a variable its unit lacks, the kind of variable a word of
    // the message: in the diagram being edited and in the run.
    {"ABlockReadsAMissingInput", [](const ModelParts& model) { model.unit->readInput("x"); },
     "Warning: Attempt to read from nonexistent input connector \"x\" of actor \"A\"!",
     "Warnung: Lesen nicht möglich: Block „A“ hat kein Element „x“ (Eingang)!"},
    {"ARunningBlockSetsAPropertyOfAMissingState",
     [](const ModelParts& model) { model.session->setStateVariableProperty("v", "unit", {}); },
     "Warning: Attempt to set property \"unit\" of nonexistent state variable \"v\" of actor \"A\"!",
     "Warnung: Die Eigenschaft „unit“ ist nicht setzbar: Block „A“ hat kein Element „v“ (Zustandsvariable)!"},
    {"BlocksHaveNoConfiguration",
     [](const ModelParts& model) { model.session->writeConfigVariable("c", {}); },
     "Warning: Attempt to write to nonexistent configuration variable \"c\" of actor \"A\" (actors do not "
     "have "
     "configuration variables)!",
     "Warnung: Schreiben nicht möglich: Block „A“ hat kein Element „c“ (Konfigurationsvariable; Blöcke haben "
     "keine "
     "Konfigurationsvariablen)!"},
};

class ModelWarningShownTest : public sfctest::SfcChartFixture,
                              public ::testing::WithParamInterface<WarningCase> {};

TEST_P(ModelWarningShownTest, TheConsoleReadsAsBeforeAndTheMessagesWindowInGermanAsBefore) {
  const Language german("de");
  ASSERT_TRUE(german.loaded());
  const morlin::sdf::ActorPtr unit = addUnit("Test Pass", "A");
  const ModelParts model{int16, chart, unit,
                         morlin::sdf::sim::session::ActorExecutionSession::create(unit, nullptr, {}),
                         [this](const std::string& text) { return build(text); }};
  LogLines lines;
  GetParam().make(model);
  EXPECT_EQ(std::vector<std::string>{GetParam().english}, lines.console);
  EXPECT_EQ(std::vector<std::string>{GetParam().german}, lines.shown);
}

INSTANTIATE_TEST_SUITE_P(ModelWarnings, ModelWarningShownTest, ::testing::ValuesIn(warningCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace messagetest
