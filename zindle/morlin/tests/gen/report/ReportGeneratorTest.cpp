// The report of a run: its sections in ascending order, the key/value items, the service
// variables of a service-level run, the schema the project ships, and a report that cannot be
// written.
#include <cmath>
#include <ctime>
#include <iomanip>
#include <fstream>
#include <sstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "../StandardGeneratorFixture.h"
#include "morlin/gen/report/CodegenInfoReportGenerator.h"
#include "morlin/gen/report/ReportGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"

namespace codegentest {
namespace {

namespace fs = boost::filesystem;
using morlin::gen::report::CODEGEN_INFO;
using morlin::gen::report::PROJECT_INFO;
using morlin::gen::report::REPORT_INFO;
using morlin::gen::report::SERVICE_INTERFACE;
using tyk::core::variant::Variant;

// Runs a whole generation and hands back the text of report.xml, so tests compare strings in the
// finished file.
class ReportGeneratorTest : public StandardGeneratorFixture {
protected:
  /// Writes the report of a session of the level with the sections enabled, in that order.
  std::string report(const std::vector<morlin::gen::report::eReport>& sections,
                     morlin::gen::ServiceLevel level = morlin::gen::SERVICE_LEVEL_PLAIN) {
    // Adds to whatever the test has already switched on or off in the shared report set; sections
    // not named here keep their state.
    for (const auto section : sections) {
      reports->enableReport(section, true);
    }
    useDiagramAsMainProgram();
    runGeneration(level);
    // Kept so that a test can compare the program id and object ids in the text with those of the
    // very run that wrote it. The member is null until report() has been called.
    session = generator->session();
    finish();
    return file("report.xml");
  }

  morlin::gen::session::CodegenSessionPtr session;
};

TEST_F(ReportGeneratorTest, SectionsAreWrittenInAscendingOrderWhateverTheOrderOfEnabling) {
  // One section is enabled before the call and again within it, and another is listed twice there.
  // Neither repetition may lead to a second element.
  reports->enableReport(REPORT_INFO, true);
  reports->enableReport(PROJECT_INFO, false);
  const std::string text = report({CODEGEN_INFO, REPORT_INFO, CODEGEN_INFO});
  const std::size_t info = text.find("<rep:reportInfo>");
  const std::size_t codegen = text.find("<rep:codegenInfo>");
  ASSERT_NE(std::string::npos, info);
  ASSERT_NE(std::string::npos, codegen);
  EXPECT_LT(info, codegen);
  // The first and last occurrence are at the same place, so the section appears exactly once.
  EXPECT_EQ(text.find("<rep:codegenInfo>"), text.rfind("<rep:codegenInfo>"));
  EXPECT_EQ(std::string::npos, text.find("projectInfo"));
  EXPECT_NE(std::string::npos, text.find("<kv:item kv:key=\"programId\" kv:value=\"" +
                                         morlin::gen::report::CodegenInfoReportGenerator::programIdText(
                                             session->remoteSession()->getProgramId()) +
                                         "\"/>"));
}

TEST_F(ReportGeneratorTest, TheItemsHoldTheTimeTheProjectAndTheRun) {
  project->setFilename("/projects/robot.vpz");
  std::string date;
  // The C locale gives English month abbreviations, which the pattern for %b expects. The clock is
  // read before the generation starts, so the time in the report can be slightly later.
  ASSERT_EQ(0, run("LC_ALL=C date '+%Y-%b-%d %H:%M:%S'", &date));
  const std::string text = report({PROJECT_INFO, REPORT_INFO, CODEGEN_INFO});
  const std::string key = "<kv:item kv:key=\"generated\" kv:value=\"";
  const std::size_t at = text.find(key);
  ASSERT_NE(std::string::npos, at);
  // A time such as 2024-Jan-05 10:20:30 has 20 characters, and the 21st is the closing quote.
  // Checking that quote further down proves the value has exactly this length, with no fraction of
  // a second.
  const std::string generated = text.substr(at + key.size(), 21);
  std::tm a{}, b{};
  std::istringstream(generated) >> std::get_time(&a, "%Y-%b-%d %H:%M:%S");
  std::istringstream(date) >> std::get_time(&b, "%Y-%b-%d %H:%M:%S");
  // Both texts are parsed in the same way, so the comparison is between seconds and allows a
  // difference of one.
  EXPECT_LE(std::abs(std::difftime(std::mktime(&a), std::mktime(&b))), 1.0) << generated << " / " << date;
  EXPECT_EQ('"', generated.back());
  EXPECT_NE(std::string::npos,
            text.find("<kv:item kv:key=\"projectFilename\" kv:value=\"/projects/robot.vpz\"/>"));
  // Empty values are still written as items, here for the comment and below for the flags, so a
  // reader can count on the key being there.
  EXPECT_NE(std::string::npos, text.find("<kv:item kv:key=\"projectComment\" kv:value=\"\"/>"));
  EXPECT_NE(std::string::npos,
            text.find("<kv:item kv:key=\"codegenDir\" kv:value=\"" + out.string() + "\"/>"));
  EXPECT_NE(std::string::npos, text.find("<kv:item kv:key=\"codegenFlags\" kv:value=\"\"/>"));
  EXPECT_NE(std::string::npos, text.find("<rep:report xmlns:rep=\"http://vantel.invalid/schema/report\""));
  EXPECT_NE(std::string::npos,
            text.find("xsi:schemaLocation=\"http://vantel.invalid/schema/report report.xsd\""));
  std::string output;
  // Validates the written file against the schema. xmllint returns 0 for a valid document, and its
  // output is printed when the check fails.
  EXPECT_EQ(0, run("xmllint --noout --schema '" + std::string(MODEL_SCHEMA_DIR) + "/report.xsd' '" +
                       (out / "report.xml").string() + "'",
                   &output))
      << output;
}

TEST_F(ReportGeneratorTest, AnEmptySetGivesARootWithoutSections) {
  const std::string text = report({});
  // The space after the name matters: without it the search would also match the start of
  // <rep:reportInfo.
  EXPECT_NE(std::string::npos, text.find("<rep:report "));
  EXPECT_EQ(std::string::npos, text.find("<rep:reportInfo"));
  EXPECT_EQ(std::string::npos, text.find("<kv:item"));
}

TEST_F(ReportGeneratorTest, ServiceVariablesAreListedWithTheirAttributesInOrder) {
  // The first list holds the inputs and the second the outputs, as the connector calls below show.
  // The service unit thus has two inputs and one output.
  addUnitType("OBU Service Interface", {{"default_value:float", "read_only:bool"}, {"value:float"}, {}, {}});
  addUnitType("Sink", {{"in:float"}, {}, {}, {}});
  const auto a = addUnit("OBU Service Interface", "A");
  const auto b = addUnit("OBU Service Interface", "B");
  addUnit("OBU Service Interface", "C");
  // Three uses of the service unit: A has its output connected, B its default_value input, and C
  // nothing. A and B are listed and C is left out.
  connect(a, "value", addUnit("Sink", "S"), "in");
  connect(addUnit("Gain", "G"), "y", b, "default_value");
  // The value written to A's output becomes its default value, 1.5, and the true on B's read_only
  // input turns its access into read-only.
  a->getOutConnector("value")->write(Variant(1.5f));
  b->getInConnector("read_only")->write(Variant(true));
  const std::string text = report({SERVICE_INTERFACE}, morlin::gen::SERVICE_LEVEL_SERVICE);
  const auto remote = session->remoteSession();
  // The identifier belongs to the connector in use: the output value for A, the input
  // default_value for B.
  const std::string idA = std::to_string(remote->getObjectId(a->getOutConnector("value")));
  const std::string idB = std::to_string(remote->getObjectId(b->getInConnector("default_value")));
  EXPECT_EQ("16", idA) << text;
  // The attributes are set in the order name, type, default value, access, identifier; the XML
  // writer lists them by name.
  EXPECT_NE(std::string::npos, text.find("<rep:serviceVar rep:access=\"read-write\" rep:defaultValue=\"1.5\" "
                                         "rep:identifier=\"" +
                                         idA + "\" rep:name=\"A\" rep:type=\"float\"/>"))
      << text;
  EXPECT_NE(std::string::npos, text.find("<rep:serviceVar rep:access=\"read-only\" rep:defaultValue=\"\" "
                                         "rep:identifier=\"" +
                                         idB + "\" rep:name=\"B\" rep:type=\"float\"/>"))
      << text;
  EXPECT_LT(text.find("rep:name=\"A\""), text.find("rep:name=\"B\""));
  EXPECT_EQ(std::string::npos, text.find("rep:name=\"C\""));
  std::string output;
  EXPECT_EQ(0, run("xmllint --noout --schema '" + std::string(MODEL_SCHEMA_DIR) + "/report.xsd' '" +
                       (out / "report.xml").string() + "'",
                   &output))
      << output;
}

TEST_F(ReportGeneratorTest, NotInServiceModeTheServiceSectionIsEmpty) {
  // The enabled section is still written at the debug level, but as an element without children.
  const std::string text = report({SERVICE_INTERFACE}, morlin::gen::SERVICE_LEVEL_DEBUG);
  EXPECT_NE(std::string::npos, text.find("<rep:serviceInterface/>"));
}

TEST_F(ReportGeneratorTest, AReportThatCannotBeWrittenIsLoggedAndNothingIsThrown) {
  // A regular file takes the place of a folder, so blocked/report.xml cannot be created, whatever
  // rights the test runs with.
  std::ofstream((folder / "blocked").string()) << "a file";
  const auto session = morlin::gen::session::CodegenSession::create(
      out, nullptr, toolChain, morlin::gen::SERVICE_LEVEL_PLAIN, 2, reports, "app_");
  reports->enableReport(REPORT_INFO, true);
  modeltest::LogCapture log;
  const fs::path path = folder / "blocked" / "report.xml";
  {
    // The inner block destroys the generator before the log is examined, so messages from its
    // destructor would be seen too.
    morlin::gen::report::ReportGenerator generator(path, session);
    project->acceptGenerator(generator);
  }
  // The text ends with a colon and a space; the cause that follows is left open.
  EXPECT_TRUE(log.contains("Error writing report to file \"" + path.string() + "\": "));
  // Has to come before the second attempt, which logs this very message into the same capture.
  EXPECT_FALSE(log.contains("Written report"));
  {
    // The same session works with a writable path, so the earlier failure leaves it usable.
    morlin::gen::report::ReportGenerator generator(folder / "report.xml", session);
    project->acceptGenerator(generator);
  }
  EXPECT_TRUE(log.contains("Written report to file \"" + (folder / "report.xml").string() + "\""));
}

// The digits are not padded: 26 is 1 * 16 + 10 and gives 0x1a, zero gives a single digit, and the
// largest 32-bit value gives eight.
TEST(CodegenInfoReportGeneratorTest, ProgramIdsAreLowerCaseHexadecimal) {
  EXPECT_EQ("0x1a", morlin::gen::report::CodegenInfoReportGenerator::programIdText(26));
  EXPECT_EQ("0x0", morlin::gen::report::CodegenInfoReportGenerator::programIdText(0));
  EXPECT_EQ("0xffffffff", morlin::gen::report::CodegenInfoReportGenerator::programIdText(0xFFFFFFFFu));
}

} // namespace
} // namespace codegentest
