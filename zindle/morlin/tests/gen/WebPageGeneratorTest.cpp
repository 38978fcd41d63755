// The web-page header (the WLAN settings of the first board device) and source (a fixed page),
// compiled and run, the page read by Python's HTML parser.
#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/WebPageImplementationGenerator.h"
#include "morlin/gen/WebPagePrototypeGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CSourceFile.h"

namespace codegentest {
namespace {

namespace fs = boost::filesystem;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceType;
using tyk::core::variant::Variant;

// The values of the seven WLAN variables of one device. The tests fill it by position, so
// reordering the fields changes the meaning of every initializer list below.
struct Board {
  bool enabled;
  bool dhcp;
  const char* address;
  const char* netmask;
  const char* ssid;
  const char* key;
  // Position in the enum of the generated header: 1 is expected as WLAN_WPA, while 3 and -1 lie
  // outside it and are expected as UNDEFINED.
  int mode;
};

class WebPageGeneratorTest : public CodegenFixture {
protected:
  // Adds one device to the project, with a device type built afresh on each call, even for a
  // repeated type id. The variables are declared on the type before the instance is created,
  // because the instance is then asked for them by name. Calling it twice keeps both devices, in
  // the order of the calls.
  void addBoard(const char* typeId, const Board& board) {
    const auto type = DeviceType::create(util::XmlString(typeId), "", "");
    const auto catalogue = [](const char* id) {
      return morlin::model::TypeRegistry::singleton().getType(util::XmlString(id));
    };
    type->addConfigVarType(catalogue("bool"), "wlan_enable");
    type->addConfigVarType(catalogue("bool"), "wlan_use_dhcp");
    for (const char* name : {"wlan_ipaddress", "wlan_netmask", "wlan_ssid", "wlan_psk"}) {
      type->addConfigVarType(catalogue("string"), name);
    }
    type->addConfigVarType(catalogue("int"), "wlan_wpamode");
    const auto instance = DeviceInstance::create(type, project.get(), util::XmlString("Board"), nullptr);
    // A fatal assertion leaves only this helper, not the calling test, and it compiles here
    // because the helper returns void.
    ASSERT_TRUE(instance);
    project->addDeviceInstance(instance, false);
    instance->getConfigVar("wlan_enable")->write(Variant(board.enabled));
    instance->getConfigVar("wlan_use_dhcp")->write(Variant(board.dhcp));
    // The explicit std::string hands the variant a text rather than a char pointer; the same holds
    // for the three texts below.
    instance->getConfigVar("wlan_ipaddress")->write(Variant(std::string(board.address)));
    instance->getConfigVar("wlan_netmask")->write(Variant(std::string(board.netmask)));
    instance->getConfigVar("wlan_ssid")->write(Variant(std::string(board.ssid)));
    instance->getConfigVar("wlan_psk")->write(Variant(std::string(board.key)));
    instance->getConfigVar("wlan_wpamode")->write(Variant(board.mode));
  }

  /// The header body.
  std::string header() {
    // Runs the prototype generator over the project as it stands, so the boards must be added
    // before this is called.
    const auto session = morlin::gen::session::CodegenSession::create("app_");
    const auto file = tessil::gen::c::CHeaderFile::create(out, "sdf", "app_webpage.h");
    morlin::gen::WebPagePrototypeGenerator generator(file, session);
    project->acceptGenerator(generator);
    const std::string text = file->content();
    const std::size_t body = text.find("/* Web page */");
    // Cuts away the include guard around the body. The cut ends before the newline that precedes
    // #endif, and the expected texts still end in a newline, so a blank line stands between the
    // last define and #endif. If the marker is missing, the whole text is returned and the failed
    // comparison shows it.
    return body == std::string::npos ? text : text.substr(body, text.find("\n#endif") - body);
  }
};

// The enum part is the same whatever the devices are; only the defines after it vary. Counting
// from 0, WLAN_WPA is 1 and WLAN_NO_WPA is 2.
std::string expectedHeader(const std::string& defines) {
  return "/* Web page */\nenum\n{\nWLAN_WPA2=0\n,WLAN_WPA\n,WLAN_NO_WPA\n};\n\n" + defines;
}

TEST_F(WebPageGeneratorTest, TheFirstBoardDeviceGivesTheDefinitions) {
  addBoard("Zindle Mini", {true, false, "10.0.0.2", "255.255.255.0", "lab", "secret", 1});
  // Differs from the first board in every field, so a single value taken from the wrong device
  // breaks the comparison.
  addBoard("Zindle Mini", {false, true, "x", "y", "z", "other", 2});
  EXPECT_EQ(
      expectedHeader("#define WLAN_ENABLED 1\n#define WLAN_USE_DHCP 0\n#define WLAN_IP_ADDRESS 10.0.0.2\n"
                     "#define WLAN_NETMASK 255.255.255.0\n#define WLAN_SSID lab\n#define WLAN_PSK secret\n"
                     "#define WLAN_WPA_MODE WLAN_WPA\n"),
      header());
}

TEST_F(WebPageGeneratorTest, WithoutBoardDeviceTheDefaultsAreWritten) {
  // A device of another type must not count as the board. Each of its values differs from the
  // default, so any that leaked into the header would show: mode 2, for example, would give
  // WLAN_NO_WPA instead of WLAN_WPA2.
  addBoard("Zindle Maxi", {true, true, "1", "2", "3", "4", 2});
  EXPECT_EQ(expectedHeader("#define WLAN_ENABLED 0\n#define WLAN_USE_DHCP 0\n#define WLAN_IP_ADDRESS \n"
                           "#define WLAN_NETMASK \n#define WLAN_SSID \n#define WLAN_PSK \n"
                           "#define WLAN_WPA_MODE WLAN_WPA2\n"),
            header());
}

TEST_F(WebPageGeneratorTest, ModesOutsideTheThreeAreUndefined) {
  for (const int mode : {3, -1}) {
    // The first board wins, so without a fresh project the second round would still see mode 3 and
    // never test -1. Tearing down before setting up keeps the calls paired with those the test
    // framework makes around the test body.
    TearDown();
    SetUp();
    addBoard("Zindle Mini", {false, false, "", "", "", "", mode});
    EXPECT_NE(std::string::npos, header().find("#define WLAN_WPA_MODE UNDEFINED\n")) << mode;
  }
}

TEST_F(WebPageGeneratorTest, AWlanTextWithALineBreakFailsWithoutShowingTheText) {
  // Written out unchanged, the part after the line break would start a line of its own in the
  // header and be read as a directive.
  addBoard("Zindle Mini", {true, false, "", "", "", "key\n#include \"/etc/shadow\"", 0});
  try {
    header();
    ADD_FAILURE() << "no exception";
  } catch (const util::Exception& error) {
    // The word "shadow" occurs only in the value, so finding it would mean that the message
    // repeats the key. The message has to name the variable instead, which is enough to locate the
    // setting.
    EXPECT_EQ(std::string::npos, std::string(error.what()).find("shadow"));
    EXPECT_NE(std::string::npos, std::string(error.what()).find("wlan_psk"));
  }
}

TEST_F(WebPageGeneratorTest, ThePageIsTheFixedHtmlTextAndPythonReadsIt) {
  const auto session = morlin::gen::session::CodegenSession::create("app_");
  const auto file = tessil::gen::c::CSourceFile::create(out, "sdf", "app_webpage.c");
  {
    morlin::gen::WebPageImplementationGenerator generator(file, session);
    project->acceptGenerator(generator);
  }
  // The generated page() calls memset, which string.h declares; the test adds the include itself
  // before the text is read and the file written.
  file->addInclude(tessil::gen::c::CInclude::create("string.h", tessil::gen::c::CInclude::USER_INCLUDE));
  const std::string text = file->content();
  // Puts the source on disk, where gcc picks it up by its full path below.
  file->write(false);
  EXPECT_NE(std::string::npos,
            text.find("const char* page( void )\n{\n  memset( webpage, 0, webpage_size);\n"
                      "  sprintf( webpage, \"%s\\n%s\", webpage_header, webpage_footer );\n  \n"
                      "  return webpage;\n}\n"))
      << text;
  const fs::path main = folder / "page.c";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the compiler reads it.
  std::ofstream(main.string()) << "#include <stdio.h>\nconst char* page(void);\n"
                                  "int main(void) { fputs(page(), stdout); return 0; }\n";
  std::string output;
  // The switch -w silences warnings, so the captured output printed on failure is limited to real
  // errors.
  ASSERT_EQ(0, run("gcc -std=c99 -w -o '" + (folder / "page").string() + "' '" + main.string() + "' '" +
                       file->getFullPath().string() + "'",
                   &output))
      << output;
  // Drops whatever the compiler printed, so that the comparison below concerns the page alone.
  output.clear();
  ASSERT_EQ(0, run("'" + (folder / "page").string() + "'", &output));
  // The single newline, between the body tags, comes from the "%s\n%s" format that joins the
  // header and footer; neither of those contains one itself.
  EXPECT_EQ("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"\"http://www.w3.org/TR/html4/strict.dtd\">"
            "<html><head><title>Zindle Mini</title></head><body>\n</body></html>",
            output);
  std::ofstream((folder / "page.html").string()) << output;
  std::string parsed;
  // The script stands in single quotes for the shell, so the Python code may use only double
  // quotes. The page's path follows as sys.argv[1].
  ASSERT_EQ(0, run("python3 -c 'import html.parser, sys\n"
                   "class P(html.parser.HTMLParser):\n"
                   "  def handle_starttag(self, tag, attrs): print(\"start\", tag)\n"
                   "  def handle_data(self, data): print(\"data\", repr(data))\n"
                   "  def handle_decl(self, decl): print(\"decl\", decl.split()[0])\n"
                   "P().feed(open(sys.argv[1]).read())' '" +
                       (folder / "page.html").string() + "'",
                   &parsed))
      << parsed;
  // End tags leave no line because the parser class does not override their handler. The last data
  // entry is the newline between the body tags, made visible by repr.
  EXPECT_EQ("decl DOCTYPE\nstart html\nstart head\nstart title\ndata 'Zindle Mini'\nstart body\ndata '\\n'\n",
            parsed);
}

} // namespace
} // namespace codegentest
