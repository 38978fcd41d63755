// The chart reader: charts written and read back, merged branchings, references resolved
// whatever their letter case, time slices, step bookkeeping, and the errors and warnings of
// documents that break the format.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "SfcXmlFixture.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/Exception.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::LogCapture;
using morlin::gen::session::SerializationIdSession;

// Helpers here assemble md: fragments by plain concatenation without escaping anything, so their
// arguments must already be valid inside an XML attribute.
class XMLReaderTest : public SfcXmlFixture {
protected:
  /// An md:sfc element (with md:id and md:protected) around the items of its top-level sequence.
  static std::string sfc(const std::string& items) {
    // md:protected="0" is written out on purpose: without the attribute the reader logs a debug
    // line, which would turn up in the tests that compare the whole log.
    return "<md:sfc md:id=\"sfcmodel_1\" md:protected=\"0\"><md:sfcSequence>" + items +
           "</md:sfcSequence></md:sfc>";
  }
  // `more` is pasted in behind the name, so it has to begin with a space and hold complete
  // attributes, as in " md:sdfModel=\"sdfmodel_p\"".
  static std::string simple(const std::string& id, const std::string& name, const std::string& more = "") {
    return "<md:sfcSimple md:id=\"" + id + "\" md:name=\"" + name + "\"" + more + "/>";
  }
  // The id is "t" for every transition, so documents with several of them repeat it; jump("t")
  // therefore names an item that exists but is no step.
  static std::string transition(const std::string& guard) {
    return "<md:sfcTransition md:id=\"t\" md:guard=\"" + guard + "\"/>";
  }
  static std::string jump(const std::string& dest) {
    return "<md:sfcJump md:id=\"j\" md:dest=\"" + dest + "\"/>";
  }

  // Counts the entries instead of asking whether there is one, because a chart is entered once for
  // each of its steps that refers to the diagram.
  std::size_t parentEntries(const morlin::model::Program& program,
                            const morlin::model::Program* parent) const {
    return static_cast<std::size_t>(
        std::count(program.getParentProgramsBegin(), program.getParentProgramsEnd(), parent));
  }

  /// Every message the log received while reading, as "verbosity text".
  static std::vector<std::string> messages(const LogCapture& log) {
    std::vector<std::string> texts;
    const std::vector<LogCapture::Message> all = log.messages();
    const std::vector<std::string> plain = log.texts();
    // Numbers and texts come from two separate calls and are paired by index, which relies on both
    // lists having the same order.
    for (std::size_t i = 0; i < all.size(); ++i) {
      texts.push_back(std::to_string(all[i].first) + " " + plain[i]);
    }
    return texts;
  }
};

TEST_F(XMLReaderTest, ChartsReadBackAsWritten) {
  const char* const charts[] = {
      "Init T(true) Step1@P T(false) J(Init)",
      "Init A[T(a) S1 T(x) | T(b) P[S2@P T(y) | S3 T(z)] J() | A[T(c) J(S2) | T(d)] S5 T(e)] S4 T(end) "
      "J(Init)",
      "T(first) Init P[S1 T(a) | S0 T(q) P[S2 T(b) | S3 T(c)] | A[T(d) S4 T(e) | T(f)]] T(g) J(S4)",
      "Init T(true)",
      "Init T(a) P[S1@P T(b) J(S1) | S2 T(c) A[T(d) J(Init) | T(e) J(S2)]] T(f) J()",
  };
  for (const char* text : charts) {
    // Each text gets a fresh project and chart. The calls stay balanced with the framework's own:
    // its SetUp() is undone by the first TearDown() here, and its final TearDown() takes down the
    // last SetUp().
    TearDown();
    SetUp();
    build(text);
    // Any value but 0 will do: a chart without the attribute reads back as 0, so a lost protection
    // would go unnoticed with that.
    chart->setProtection(2);
    const ModelPtr copy = read(write(chart));
    EXPECT_EQ(describe(*chart), describe(*copy)) << text;
    EXPECT_EQ("", structureFaults(*copy)) << text;
    EXPECT_EQ(2, copy->protection());
  }
}

TEST_F(XMLReaderTest, ReadBackKeepsTimeSlicesAndConditions) {
  build("Init T(x) S1@P T(y)");
  as<SFCSimple>("Init")->setTimeSlice(util::XTime(1.5));
  // An explicit zero has to survive as zero. If the writer left it out, the step would read back
  // with the default of a quarter second.
  as<SFCSimple>("S1")->setTimeSlice(util::XTime(0.0));
  // The characters <, & and " need escaping in an attribute, and the unbalanced brackets show that
  // the condition travels as plain text without being parsed.
  as<SFCTransition>("T(x)")->setExprStr(util::XmlString("a < 3 && \"b\" )("));
  const ModelPtr copy = read(write(chart));
  const SFCSimplePtr init = copy->findSFCSimple(std::string("Init"));
  const SFCSimplePtr s1 = copy->findSFCSimple(std::string("S1"));
  ASSERT_TRUE(init && s1);
  EXPECT_EQ(1, init->getTimeSlice().getSec());
  EXPECT_EQ(500000000, init->getTimeSlice().getNanoSec());
  EXPECT_EQ(0, s1->getTimeSlice().getSec());
  EXPECT_EQ(0, s1->getTimeSlice().getNanoSec());
  // The same program object is expected, not an equal one: the reference is resolved against the
  // project the chart was written from.
  EXPECT_EQ(program, s1->getSDFModel());
  const SFCTransitionPtr condition = boost::dynamic_pointer_cast<SFCTransition>(init->getNext());
  ASSERT_TRUE(condition);
  EXPECT_EQ("a < 3 && \"b\" )(", condition->getExprStr().toStdString());
}

TEST_F(XMLReaderTest, AWrittenUnprotectedChartReadsWithoutAWarning) {
  build("Init T(true)");
  // Capturing starts after build(), so the list compared below holds only what writing and reading
  // log.
  LogCapture log;
  const ModelPtr copy = read(write(chart));
  EXPECT_EQ(0, copy->protection());
  // The writer leaves the attribute out: only a debug line tells.
  EXPECT_EQ(std::vector<std::string>{"0 No protected attribute found"}, messages(log));
}

TEST_F(XMLReaderTest, TheChartIsRegisteredUnderItsId) {
  const auto session = loadSession();
  // The id is given in mixed case, yet both the lookup and the id handed back use "sfcmodel_7":
  // the session works with the lower-case form.
  const ModelPtr read = readElement("<md:sfc md:id=\"SFCModel_7\"><md:sfcSequence/></md:sfc>", session);
  EXPECT_EQ(read.get(), session->getSFCModel(util::XmlString("sfcmodel_7")));
  EXPECT_EQ("sfcmodel_7", session->getSFCModelId(read.get()));
  // A second session keeps the chart without an id apart from the one registered above; such a
  // chart goes under "_".
  const auto unnamed = loadSession();
  const ModelPtr anonymous = readElement("<md:sfc><md:sfcSequence/></md:sfc>", unnamed);
  EXPECT_EQ("_", unnamed->getSFCModelId(anonymous.get()));
  // A sequence without items leaves the chart with a null root, so callers have to test
  // getRootItem() before following it.
  EXPECT_FALSE(anonymous->getRootItem());
}

TEST_F(XMLReaderTest, StepsWithoutTimeSliceGetTheDefault) {
  const ModelPtr read = readElement(
      sfc(simple("a", "A") + transition("x") +
          "<md:sfcSimple md:id=\"b\" md:name=\"B\"><md:timeslice md:sec=\"3\" md:nsec=\"1500000000\"/>"
          "</md:sfcSimple>"));
  const SFCSimplePtr a = read->findSFCSimple(std::string("A"));
  const SFCSimplePtr b = read->findSFCSimple(std::string("B"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(0, a->getTimeSlice().getSec());
  // Step A has no md:timeslice element at all and gets 250 000 000 ns, a quarter of a second.
  EXPECT_EQ(250000000, a->getTimeSlice().getNanoSec());
  // Whole seconds in the nanoseconds are carried over.
  EXPECT_EQ(4, b->getTimeSlice().getSec());
  // 3 s and 1 500 000 000 ns make 4 s and 500 000 000 ns, so the nanoseconds kept stay below one
  // second.
  EXPECT_EQ(500000000, b->getTimeSlice().getNanoSec());
}

TEST_F(XMLReaderTest, AStepMayTakeADay) {
  // 86399 s plus 1 000 000 000 ns is exactly 86400 s, which is still allowed. The limit thus
  // applies to the sum after the carry; BrokenDocumentsDoNotLoad has the case one nanosecond above
  // it.
  const ModelPtr read = readElement(
      sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"86399\" md:nsec=\"1000000000\"/>"
          "</md:sfcSimple>"));
  const SFCSimplePtr a = read->findSFCSimple(std::string("A"));
  ASSERT_TRUE(a);
  EXPECT_EQ(SFCSimple::maxTimeSliceSeconds, a->getTimeSlice().getSec());
  EXPECT_EQ(0, a->getTimeSlice().getNanoSec());
}

TEST_F(XMLReaderTest, ReferencesMatchWhateverTheirCase) {
  // Both kinds of reference differ in case from their target: the jump is in lower case while the
  // step's id is mixed, and the diagram is asked for as "SDFModel_P" where other tests write
  // "sdfmodel_p".
  const ModelPtr read = readElement(sfc(simple("SfcItem_Simple_INIT", "Init", " md:sdfModel=\"SDFModel_P\"") +
                                        transition("true") + jump("sfcitem_simple_init")));
  EXPECT_EQ("Init@P T(true) J(Init)", describe(*read));
  const SFCSimplePtr init = read->findSFCSimple(std::string("Init"));
  ASSERT_TRUE(init);
  EXPECT_EQ(program, init->getSDFModel());
  // describe() shows the destination only by name, so the pointer is compared as well. The two
  // getNext() calls go from the step over the transition to the jump.
  EXPECT_EQ(init, boost::dynamic_pointer_cast<SFCJump>(init->getNext()->getNext())->getJumpDestination());
}

TEST_F(XMLReaderTest, ReadStepsAreRecordedUnderTheirDiagram) {
  // A and B stand in the top-level sequence, C inside a branch, so recording must also reach
  // nested steps. D names no diagram and must not be recorded.
  const ModelPtr read = readElement(sfc(simple("a", "A", " md:sdfModel=\"sdfmodel_p\"") + transition("x") +
                                        simple("b", "B", " md:sdfModel=\"sdfmodel_p\"") + transition("y") +
                                        "<md:sfcParallel md:id=\"p\"><md:sfcSequence>" +
                                        simple("c", "C", " md:sdfModel=\"sdfmodel_p\"") + transition("z") +
                                        "</md:sfcSequence></md:sfcParallel>" + simple("d", "D")));
  const auto& steps = project->getSFCSimples(program);
  for (const char* name : {"A", "B", "C"}) {
    const SFCSimplePtr step = read->findSFCSimple(std::string(name));
    ASSERT_TRUE(step) << name;
    EXPECT_TRUE(steps.find(step) != steps.end()) << name;
  }
  EXPECT_EQ(3u, steps.size());
  // The chart is a parent of the diagram three times, once for each of A, B and C, so that
  // removing one step can leave the others' entries in place.
  EXPECT_EQ(3u, parentEntries(*program, read.get()));
}

TEST_F(XMLReaderTest, NestedBranchingsOfOneKindAreMerged) {
  // `read` uses the spelling of describe(), with no blanks around the bars, because it is compared
  // with that output directly; `built` is only input for build().
  const struct {
    const char* built;
    const char* read;
  } cases[] = {
      // An alternative whose branch holds only an alternative takes its branches in its place.
      {"Init A[T(a) S1 T(x) | A[T(b) S2 T(y) | T(c) S3 T(z)] | T(d) S4 T(w)] S9 T(end)",
       "Init A[T(a) S1 T(x)|T(b) S2 T(y)|T(c) S3 T(z)|T(d) S4 T(w)] S9 T(end)"},
      {"Init P[P[S1 T(a) | S2 T(b)] | S3 T(c)] T(end)", "Init P[S1 T(a)|S2 T(b)|S3 T(c)] T(end)"},
      // Three levels collapse into one.
      {"Init A[A[A[T(a) S1 | T(b) S2] | T(c) S3]] S9", "Init A[T(a) S1|T(b) S2|T(c) S3] S9"},
      // Inside a branch that holds more than the inner branching, and between different kinds,
      // nothing is merged; merges happen inside them.
      {"Init A[P[S1 T(a) | S2 T(b)] | T(c) S3] S9", "Init A[P[S1 T(a)|S2 T(b)]|T(c) S3] S9"},
      {"Init P[A[T(a) S1 | T(b) S2] | S3 T(c)] T(end)", "Init P[A[T(a) S1|T(b) S2]|S3 T(c)] T(end)"},
      {"Init A[T(x) A[T(a) S1 | T(b) S2] | T(c) S3] S9", "Init A[T(x) A[T(a) S1|T(b) S2]|T(c) S3] S9"},
      {"Init P[S0 T(x) A[A[T(a) S1 | T(b) S2] | T(c) S3] | S4 T(d)] T(end)",
       "Init P[S0 T(x) A[T(a) S1|T(b) S2|T(c) S3]|S4 T(d)] T(end)"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    build(c.built);
    const ModelPtr copy = read(write(chart));
    EXPECT_EQ(c.read, describe(*copy)) << c.built;
    EXPECT_EQ("", structureFaults(*copy)) << c.built;
  }
}

TEST_F(XMLReaderTest, EmptySequencesAddNoBranches) {
  const std::string empty = "<md:sfcSequence/>";
  // Branching x keeps one branch out of three sequences. y has only an empty one and stays as an
  // item with no branches. In z the second sequence holds just w, of the same kind, so w's
  // branches take its place; as there are none, only the branch with u is left.
  const ModelPtr read = readElement(
      sfc(simple("a", "A") + "<md:sfcAlternative md:id=\"x\">" + empty + "<md:sfcSequence>" +
          transition("t") + "</md:sfcSequence>" + empty + "</md:sfcAlternative><md:sfcParallel md:id=\"y\">" +
          empty + "</md:sfcParallel>" + "<md:sfcAlternative md:id=\"z\">" + empty + "<md:sfcSequence>" +
          "<md:sfcAlternative md:id=\"w\"/></md:sfcSequence><md:sfcSequence>" + transition("u") +
          "</md:sfcSequence></md:sfcAlternative>"));
  // The inner alternative without branches disappears with its branch.
  EXPECT_EQ("A A[T(t)] P[] A[T(u)]", describe(*read));
  EXPECT_EQ("", structureFaults(*read));
  const ModelPtr none = readElement("<md:sfc md:id=\"c\"><md:sfcSequence/></md:sfc>");
  EXPECT_FALSE(none->getRootItem());
}

TEST_F(XMLReaderTest, OtherNodesAreSkippedAndTheLastElementIsRead) {
  // Text, comments and a processing instruction stand between the items, and B is the last node of
  // its sequence, so a loop over the siblings that stops one too early would lose it.
  const ModelPtr read = readElement("<md:sfc md:id=\"c\" md:protected=\"1\"><!-- c --><md:sfcSequence>text " +
                                    simple("a", "A") + "<!-- between -->\n" + transition("x") +
                                    "<?pi data?>" + simple("b", "B") + "</md:sfcSequence></md:sfc>");
  EXPECT_EQ("A T(x) B", describe(*read));
  EXPECT_EQ(1, read->protection());
}

TEST_F(XMLReaderTest, JumpsWithoutDestinationRaiseNoMessage) {
  LogCapture log;
  // An empty md:dest and a missing one mean the same, a jump that leads nowhere, and unlike a
  // destination that cannot be resolved they are not reported.
  const ModelPtr read =
      readElement(sfc(simple("a", "A") + transition("x") + jump("") + "<md:sfcJump md:id=\"j2\"/>"));
  EXPECT_EQ("A T(x) J() J()", describe(*read));
  // The streamed text is evaluated only when the expectation fails, that is when the log has an
  // entry, so front() is never called on an empty list.
  EXPECT_TRUE(log.messages().empty()) << log.texts().front();
}

TEST_F(XMLReaderTest, TwoItemsWithOneIdReachOnlyTheFirst) {
  const auto session = loadSession();
  const ModelPtr read = readElement(sfc(simple("same", "First") + transition("x") + simple("same", "Second") +
                                        transition("y") + jump("same")),
                                    session);
  // Both steps stay in the chart; only the lookup by id is affected, where the first registration
  // wins and the second does not replace it.
  EXPECT_EQ("First T(x) Second T(y) J(First)", describe(*read));
  EXPECT_EQ(read->findSFCSimple(std::string("First")).get(), session->getSFCItem(util::XmlString("same")));
}

// Documents outside the format: what the reader says and what it makes of them.
TEST_F(XMLReaderTest, BadInput) {
  // Each of these documents still loads, with the offending part left out or unresolved. The log
  // is compared as a whole, so an additional message fails the case too; the step inside the
  // unknown element, for example, must not be reported separately.
  const struct {
    const char* what;
    std::string sfc;
    const char* chart;
    std::vector<std::string> log;
  } cases[] = {
      {"unresolvable destination",
       sfc(simple("a", "A") + transition("x") + jump("nowhere")),
       "A T(x) J()",
       {"4 Unable to resolve jump destination \"nowhere\"!"}},
      {"destination that is no step",
       sfc(simple("a", "A") + transition("x") + jump("t")),
       "A T(x) J()",
       {"4 Unable to resolve jump destination \"t\"!"}},
      {"missing protection",
       "<md:sfc md:id=\"c\"><md:sfcSequence>" + simple("a", "A") + "</md:sfcSequence></md:sfc>",
       "A",
       {"0 No protected attribute found"}},
      {"unknown element",
       sfc(simple("a", "A") + "<md:sfcLoop md:id=\"l\"><md:sfcSimple/></md:sfcLoop>" + transition("x")),
       "A T(x)",
       {"3 Skipping unknown chart element \"md:sfcLoop\"!"}},
      {"unknown diagram",
       sfc(simple("a", "A", " md:sdfModel=\"sdfmodel_q\"") + transition("x")),
       "A T(x)",
       {"4 Unable to resolve SDF model \"sdfmodel_q\" of step \"A\"!"}},
      {"empty diagram reference", sfc(simple("a", "A", " md:sdfModel=\"\"") + transition("x")), "A T(x)", {}},
  };
  for (const auto& c : cases) {
    // A capture for each case keeps the messages of earlier documents out of the comparison.
    LogCapture log;
    const ModelPtr read = readElement(c.sfc);
    EXPECT_EQ(c.chart, describe(*read)) << c.what;
    EXPECT_EQ(c.log, messages(log)) << c.what;
  }
}

TEST_F(XMLReaderTest, BrokenDocumentsDoNotLoad) {
  // Two cases share the largest 64-bit number of seconds. With 1 000 000 000 ns the carry would
  // overflow it, so the slice is out of range; with 0 ns it can be represented but exceeds a day.
  // The last case comes to 86400 s and 1 ns.
  const struct {
    const char* what;
    std::string sfc;
    std::string message;
  } cases[] = {
      {"missing sequence", "<md:sfc md:id=\"c\" md:protected=\"0\"/>",
       "Error fetching child element 'md:sfcSequence'."},
      {"two sequences", "<md:sfc md:id=\"c\" md:protected=\"0\"><md:sfcSequence/><md:sfcSequence/></md:sfc>",
       "Error fetching child element 'md:sfcSequence'."},
      {"no seconds",
       sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:nsec=\"5\"/></md:sfcSimple>"),
       "Error fetching attribute 'md:sec'."},
      {"empty seconds",
       sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"\" "
           "md:nsec=\"5\"/></md:sfcSimple>"),
       "Error fetching attribute 'md:sec'."},
      {"no nanoseconds",
       sfc(simple("p", "P", " md:sdfModel=\"sdfmodel_p\"") + transition("x") +
           "<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"1\"/></md:sfcSimple>"),
       "Error fetching attribute 'md:nsec'."},
      {"two time slices",
       sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"1\" md:nsec=\"0\"/>"
           "<md:timeslice md:sec=\"1\" md:nsec=\"0\"/></md:sfcSimple>"),
       "Error fetching child element 'md:timeslice'."},
      {"seconds out of range",
       sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"9223372036854775807\" "
           "md:nsec=\"1000000000\"/></md:sfcSimple>"),
       "The time slice of step \"A\" is out of range."},
      {"the longest seconds",
       sfc("<md:sfcSimple md:id=\"a\" md:name=\"A\"><md:timeslice md:sec=\"9223372036854775807\" "
           "md:nsec=\"0\"/></md:sfcSimple>"),
       "The time slice of step \"A\" is longer than the 86400 seconds a step may take."},
      {"one nanosecond more than a day",
       sfc(simple("p", "P") + transition("x") +
           "<md:sfcSimple md:id=\"a\" md:name=\"Long\"><md:timeslice md:sec=\"86399\" "
           "md:nsec=\"1000000001\"/></md:sfcSimple>"),
       "The time slice of step \"Long\" is longer than the 86400 seconds a step may take."},
  };
  for (const auto& c : cases) {
    try {
      readElement(c.sfc);
      // This failure does not end the test, so the remaining documents are still tried.
      ADD_FAILURE() << c.what << " was read";
    } catch (const util::Exception& e) {
      EXPECT_EQ(c.message, e.what()) << c.what;
    }
    // Nothing of the dropped chart stays in the project or on the diagram.
    EXPECT_TRUE(project->getSFCSimples(program).empty()) << c.what;
    // All cases share one project, so anything left behind would also fail the cases after it. The
    // case without nanoseconds matters most here: its step P refers to the diagram before the
    // faulty step follows.
    EXPECT_EQ(program->getParentProgramsBegin(), program->getParentProgramsEnd()) << c.what;
  }
}

TEST_F(XMLReaderTest, DeepNestingIsRefused) {
  std::string items = transition("x");
  for (int i = 0; i < 300; ++i) {
    // Builds the document from the inside out, 300 levels against a limit of 200. The step beside
    // the inner branching is needed: a parallel branch holding nothing but another parallel
    // branching is merged into the outer one.
    items = "<md:sfcParallel md:id=\"p\"><md:sfcSequence>" + simple("s", "S", " md:sdfModel=\"sdfmodel_p\"") +
            items + "</md:sfcSequence></md:sfcParallel>";
  }
  try {
    readElement(sfc(items));
    ADD_FAILURE() << "read";
  } catch (const util::Exception& e) {
    EXPECT_EQ("Branchings are nested more than 200 levels deep in the chart.", std::string(e.what()));
  }
  // Every level has a step that refers to the diagram, so steps recorded before the refusal and
  // not taken back would show here.
  EXPECT_TRUE(project->getSFCSimples(program).empty());
  EXPECT_EQ(program->getParentProgramsBegin(), program->getParentProgramsEnd());
}

} // namespace
} // namespace sfctest
