// Project files on disk: the plain and gzip forms, what the loader refuses (document type
// declarations, damaged gzip data, foreign documents) and the saver's refusal of texts that
// XML 1.0 cannot carry, which leaves the previous file as it was.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../sdf/UnitTestSupport.h"
#include "morlin/model/GzipCodec.h"
#include "morlin/model/ProjectFile.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using morlin::model::GzipCodec;
using morlin::model::ProjectFile;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

struct Release {
  void operator()(DOMDocument* document) const { document->release(); }
};
typedef std::unique_ptr<DOMDocument, Release> DocumentPtr;

const std::string modelOpen = "<md:model xmlns:md=\"http://vantel.invalid/schema/model\">";

std::string readFile(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const boost::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file.string(), std::ios::binary);
  out << bytes;
}

bool toolExists(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class ProjectFileTest : public ::testing::Test {
protected:
  // A document with an md:settings item whose value and the md:layout text are `text`.
  DocumentPtr documentWith(const std::string& text) {
    DocumentPtr document(ProjectFile::createDocument(serializer));
    DOMElement* const root = document->getDocumentElement();
    DOMElement* const settings = append(root, "md:settings");
    DOMElement* const item = document->createElementNS(util::XmlString(ProjectFile::KeyValueNamespace),
                                                       util::XmlString("kv:item"));
    settings->appendChild(item);
    item->setAttributeNS(util::XmlString(ProjectFile::KeyValueNamespace), util::XmlString("kv:key"),
                         util::XmlString("password"));
    item->setAttributeNS(util::XmlString(ProjectFile::KeyValueNamespace), util::XmlString("kv:value"),
                         util::XmlString(text));
    DOMElement* const layout = append(root, "md:layout");
    layout->appendChild(document->createTextNode(util::XmlString(text)));
    return document;
  }

  static DOMElement* append(DOMElement* parent, const char* name) {
    DOMElement* const element = parent->getOwnerDocument()->createElementNS(
        util::XmlString(ProjectFile::ModelNamespace), util::XmlString(name));
    parent->appendChild(element);
    return element;
  }

  static std::string itemValue(DOMDocument* document) {
    DOMElement* const settings = document->getDocumentElement()->getFirstElementChild();
    DOMElement* const item = settings->getFirstElementChild();
    return util::XmlString(item->getAttribute(util::XmlString("kv:value"))).toStdString();
  }

  static std::string layoutText(DOMDocument* document) {
    DOMElement* const layout =
        document->getDocumentElement()->getFirstElementChild()->getNextElementSibling();
    return util::XmlString(layout->getTextContent()).toStdString();
  }

  std::string loadFailure(const std::string& content, const std::string& name = "project.vtp2") {
    writeFile(folder / name, content);
    try {
      DocumentPtr document(ProjectFile::loadDocument(serializer, folder / name));
    } catch (const util::ErrorLoadingXmlFileException& e) {
      return e.getReason();
    }
    return "";
  }

  unittest::TempFolder folder;
  util::XmlSerializer serializer;
};

TEST_F(ProjectFileTest, CompressesExactlyTheVtpxNames) {
  for (const char* name : {"a.vtpx", "b.vtp2", "c.xml", "vtpx", "d.VTPX"}) {
    DocumentPtr document(documentWith("x"));
    ProjectFile::save(serializer, document.get(), folder / name);
    const bool compressed = GzipCodec::isGzip(readFile(folder / name));
    EXPECT_EQ(std::string(name) == "a.vtpx", compressed) << name;
    DocumentPtr back(ProjectFile::loadDocument(serializer, folder / name));
    EXPECT_EQ("x", itemValue(back.get())) << name;
  }
}

TEST_F(ProjectFileTest, WrittenFilesPassTheIndependentTools) {
  DocumentPtr document(documentWith("checked"));
  ProjectFile::save(serializer, document.get(), folder / "p.vtpx");
  ProjectFile::save(serializer, document.get(), folder / "p.vtp2");
  if (!toolExists("gzip") || !toolExists("xmllint")) {
    GTEST_SKIP() << "gzip or xmllint missing";
  }
  const std::string vtpx = (folder / "p.vtpx").string();
  const std::string vtp2 = (folder / "p.vtp2").string();
  EXPECT_EQ(0, std::system(("gzip -t '" + vtpx + "'").c_str()));
  EXPECT_EQ(
      0, std::system(("/usr/bin/python3 -c 'import gzip,sys; sys.exit(0 if gzip.open(sys.argv[1]).read() == "
                      "open(sys.argv[2],\"rb\").read() else 1)' '" +
                      vtpx + "' '" + vtp2 + "'")
                         .c_str()));
  EXPECT_EQ(
      0,
      std::system(
          ("xmllint --noout --schema '" MODEL_SCHEMA_DIR "/model.xsd' '" + vtp2 + "' 2>/dev/null").c_str()));
}

TEST_F(ProjectFileTest, ReadsFilesMadeByGzip) {
  DocumentPtr document(documentWith("from gzip"));
  ProjectFile::save(serializer, document.get(), folder / "plain.vtp2");
  if (!toolExists("gzip")) {
    GTEST_SKIP() << "gzip missing";
  }
  const std::string plain = (folder / "plain.vtp2").string();
  ASSERT_EQ(0,
            std::system(("gzip -6 -c '" + plain + "' > '" + (folder / "made.vtpx").string() + "'").c_str()));
  DocumentPtr back(ProjectFile::loadDocument(serializer, folder / "made.vtpx"));
  EXPECT_EQ("from gzip", itemValue(back.get()));
  // The content decides, not the name.
  boost::filesystem::copy_file(folder / "made.vtpx", folder / "misnamed.vtp2");
  DocumentPtr misnamed(ProjectFile::loadDocument(serializer, folder / "misnamed.vtp2"));
  EXPECT_EQ("from gzip", itemValue(misnamed.get()));
}

TEST_F(ProjectFileTest, RefusesWhatIsNoProjectDocument) {
  const std::string model = modelOpen + "</md:model>";
  const std::string packed = GzipCodec::compress(model, 6);
  struct Case {
    const char* name;
    std::string content;
    const char* reason;
  };
  const Case cases[] = {
      {"internal subset", "<?xml version=\"1.0\"?>\n<!DOCTYPE md:model [<!ENTITY a \"aaaa\">]>\n" + model,
       "document type declaration"},
      {"external entity",
       "<!DOCTYPE md:model [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + modelOpen + "&e;</md:model>",
       "document type declaration"},
      {"behind a comment", "\xEF\xBB\xBF<!-- x --><!DOCTYPE md:model SYSTEM \"model.dtd\">" + model,
       "document type declaration"},
      {"compressed", GzipCodec::compress("<!DOCTYPE md:model>" + model, 6), "document type declaration"},
      {"truncated gzip", packed.substr(0, packed.size() - 3), "truncated"},
      {"damaged gzip", packed.substr(0, 10) + std::string(20, '\x7f'), "damaged"},
      {"undeclared root", "<md:sdfs xmlns:md=\"http://vantel.invalid/schema/model\"/>", "md:sdfs"},
      {"other declared root", "<md:spec xmlns:md=\"http://vantel.invalid/schema/model\"/>", "not md:model"},
      {"not XML", "project", "invalid document structure"},
  };
  for (const Case& c : cases) {
    const std::string reason = loadFailure(c.content);
    EXPECT_NE(std::string::npos, reason.find(c.reason)) << c.name << ": " << reason;
  }
}

TEST_F(ProjectFileTest, RefusesDoctypeInUtf16Documents) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><!DOCTYPE md:model>" + modelOpen + "</md:model>";
  std::string utf16;
  for (char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_FALSE(loadFailure(utf16).empty());
}

TEST_F(ProjectFileTest, MissingFileIsAClearError) {
  try {
    ProjectFile::readContent(folder / "absent.vtpx");
    FAIL() << "no error";
  } catch (const util::ErrorLoadingXmlFileException& e) {
    EXPECT_NE(std::string::npos, e.getReason().find("Cannot open")) << e.getReason();
  }
}

// Texts XML 1.0 can carry come back unchanged, whatever the serializer must escape for that.
TEST_F(ProjectFileTest, RepresentableTextsReadBackUnchanged) {
  const std::string texts[] = {
      "tab\there",
      "line\nbreak",
      "carriage\rreturn",
      "crlf\r\n",
      "  padded  ",
      "<&>\"'",
      "]]>",
      "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", // a, euro sign and an emoji beyond the 16-bit plane
      "-- not a comment --",
      std::string(500, 'w'),
  };
  for (const std::string& text : texts) {
    for (const char* name : {"r.vtp2", "r.vtpx"}) {
      DocumentPtr document(documentWith(text));
      ProjectFile::save(serializer, document.get(), folder / name);
      DocumentPtr back(ProjectFile::loadDocument(serializer, folder / name));
      EXPECT_EQ(text, itemValue(back.get())) << name << " attribute: " << text;
      EXPECT_EQ(text, layoutText(back.get())) << name << " text: " << text;
    }
  }
}

TEST_F(ProjectFileTest, RefusesUnrepresentableTextsBeforeWriting) {
  struct Case {
    const char* name;
    std::u16string text;
    bool asComment;
  };
  const Case cases[] = {
      {"control character", u"a\u0001b", false},
      {"escape character", u"\u001B[0m", false},
      {"lone high surrogate", std::u16string(u"x") + char16_t(0xD800), false},
      {"lone low surrogate", std::u16string(1, char16_t(0xDC00)) + u"y", false},
      {"reversed pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, false},
      {"non-character", std::u16string(1, char16_t(0xFFFE)), false},
      {"double dash in a comment", u"a -- b", true},
      {"comment ending in a dash", u"ab-", true},
  };
  for (const Case& c : cases) {
    for (const char* name : {"keep.vtp2", "keep.vtpx"}) {
      DocumentPtr previous(documentWith("previous"));
      ProjectFile::save(serializer, previous.get(), folder / name);
      const std::string before = readFile(folder / name);

      DocumentPtr document(documentWith("x"));
      DOMElement* const layout =
          document->getDocumentElement()->getFirstElementChild()->getNextElementSibling();
      if (c.asComment) {
        layout->appendChild(document->createComment(c.text.c_str()));
      } else {
        layout->setAttributeNS(util::XmlString(ProjectFile::VariableNamespace),
                               util::XmlString("var:varname"), c.text.c_str());
      }
      try {
        ProjectFile::save(serializer, document.get(), folder / name);
        ADD_FAILURE() << c.name << " was written";
      } catch (const util::ErrorSavingXmlFileException& e) {
        EXPECT_NE(std::string::npos, e.getReason().find("md:model -> md:layout")) << e.getReason();
      }
      EXPECT_EQ(before, readFile(folder / name)) << c.name;
      int leftovers = 0;
      for (boost::filesystem::directory_iterator it(folder.path()), end; it != end; ++it) {
        leftovers += it->path().extension() == ".part";
      }
      EXPECT_EQ(0, leftovers) << c.name;
    }
  }
}

TEST_F(ProjectFileTest, AFailedSaveLeavesThePreviousFile) {
  // A folder where the temporary file would be renamed to: the rename fails.
  boost::filesystem::create_directory(folder / "taken.vtpx");
  DocumentPtr document(documentWith("x"));
  EXPECT_THROW(ProjectFile::save(serializer, document.get(), folder / "taken.vtpx"),
               util::ErrorSavingXmlFileException);
  EXPECT_TRUE(boost::filesystem::is_directory(folder / "taken.vtpx"));
}

TEST(ProjectFileDefaults, StepsWithoutTimeSliceGetTenMilliseconds) {
  const util::XTime slice = ProjectFile::defaultTimeSlice();
  EXPECT_EQ(0, slice.getSec());
  EXPECT_EQ(10000000, slice.getNanoSec());
}

} // namespace
