// Project files on disk: the plain and gzip forms, what the loader refuses (document type
// declarations, damaged gzip data, foreign documents) and the saver's refusal of texts that
// XML 1.0 cannot carry, which leaves the previous file as it was.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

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

// A DOMDocument is freed through release(), which also frees its nodes, so a plain delete must not
// be used.
struct Release {
  void operator()(DOMDocument* document) const { document->release(); }
};
typedef std::unique_ptr<DOMDocument, Release> DocumentPtr;

// nested() cuts off the closing bracket to add another namespace, so the text has to end with ">".
const std::string modelOpen = "<md:model xmlns:md=\"http://vantel.invalid/schema/model\">";

// Binary mode keeps gzip and UTF-16 bytes as they are, and the stream closes on return, so a load
// that follows sees the whole file.
void writeFile(const boost::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file.string(), std::ios::binary);
  out << bytes;
}

// The shell's "command -v" exits with 0 when it finds the tool. The name goes into the command
// unquoted, so it should be a plain command name.
bool toolExists(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class ProjectFileTest : public ::testing::Test {
protected:
  // A document with an md:settings item whose value and the md:layout text are `text`.
  DocumentPtr documentWith(const std::string& text) {
    // The order matters: md:settings has to be the first child of the root and md:layout the
    // second, because itemValue() and layoutText() find them by position.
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
    // A DOM node can be inserted only into the document that created it, so the element is made by
    // the parent's owner. The document keeps ownership of the returned pointer.
    DOMElement* const element = parent->getOwnerDocument()->createElementNS(
        util::XmlString(ProjectFile::ModelNamespace), util::XmlString(name));
    parent->appendChild(element);
    return element;
  }

  // Expects a document shaped like the one from documentWith(). The attribute is looked up by its
  // qualified name, so the prefix in the file has to be "kv".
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

  // Returns an empty string when the load succeeds, which lets a test check for success with "".
  // Exceptions of another type pass through and fail the test.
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
  // Near misses of the suffix: "vtpx" is a bare name without a dot, and "d.VTPX" differs in case.
  // Both have to be written plain.
  for (const char* name : {"a.vtpx", "b.vtp2", "c.xml", "vtpx", "d.VTPX"}) {
    DocumentPtr document(documentWith("x"));
    ProjectFile::save(serializer, document.get(), folder / name);
    const bool compressed = GzipCodec::isGzip(unittest::fileBytes(folder / name));
    EXPECT_EQ(std::string(name) == "a.vtpx", compressed) << name;
    DocumentPtr back(ProjectFile::loadDocument(serializer, folder / name));
    EXPECT_EQ("x", itemValue(back.get())) << name;
  }
}

TEST_F(ProjectFileTest, WrittenFilesPassTheIndependentTools) {
  DocumentPtr document(documentWith("checked"));
  // One document is saved in both forms, so the unpacked vtpx must equal the vtp2 byte for byte;
  // the Python command below compares them.
  ProjectFile::save(serializer, document.get(), folder / "p.vtpx");
  ProjectFile::save(serializer, document.get(), folder / "p.vtp2");
  if (!toolExists("gzip") || !toolExists("xmllint")) {
    GTEST_SKIP() << "gzip or xmllint missing";
  }
  const std::string vtpx = (folder / "p.vtpx").string();
  const std::string vtp2 = (folder / "p.vtp2").string();
  // A return value of 0 from std::system means the command ran and exited with 0. "gzip -t"
  // unpacks without writing and checks the checksum and length at the end of the file.
  EXPECT_EQ(0, std::system(("gzip -t '" + vtpx + "'").c_str()));
  EXPECT_EQ(
      0, std::system(("/usr/bin/python3 -c 'import gzip,sys; sys.exit(0 if gzip.open(sys.argv[1]).read() == "
                      "open(sys.argv[2],\"rb\").read() else 1)' '" +
                      vtpx + "' '" + vtp2 + "'")
                         .c_str()));
  // MODEL_SCHEMA_DIR must be defined as a string literal, since it is joined to the literals
  // beside it at compile time.
  EXPECT_EQ(
      0,
      std::system(
          ("xmllint --noout --schema '" MODEL_SCHEMA_DIR "/model.xsd' '" + vtp2 + "' 2>/dev/null").c_str()));
  // A second, independent validator over the same schema.
  EXPECT_EQ(0, std::system(("/usr/bin/python3 -c 'import sys; from lxml import etree; "
                            "s = etree.XMLSchema(etree.parse(sys.argv[1])); "
                            "sys.exit(0 if s.validate(etree.parse(sys.argv[2])) else 1)' '" MODEL_SCHEMA_DIR
                            "/model.xsd' '" +
                            vtp2 + "'")
                               .c_str()));
}

TEST_F(ProjectFileTest, ReadsFilesMadeByGzip) {
  DocumentPtr document(documentWith("from gzip"));
  ProjectFile::save(serializer, document.get(), folder / "plain.vtp2");
  if (!toolExists("gzip")) {
    GTEST_SKIP() << "gzip missing";
  }
  const std::string plain = (folder / "plain.vtp2").string();
  // With -c gzip writes to standard output, so plain.vtp2 stays and the redirection picks the name
  // of the result.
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
  // Source of the two broken gzip cases. One drops the last 3 bytes, which cuts into the 8-byte
  // trailer. The other keeps 10 bytes, the length of a gzip header without optional fields, and
  // goes on with 0x7F, whose low three bits 111 announce a final block of the reserved type 3.
  const std::string packed = GzipCodec::compress(model, 6);
  struct Case {
    const char* name;
    std::string content;
    const char* reason;
  };
  // The reason is a fragment to look for in the message, so wording around it may change. The
  // declarations are tried at the start, behind a byte order mark and a comment, and inside gzip
  // data, and have to be found in each place.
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
  // Widens ASCII text to little-endian UTF-16: "<" becomes the bytes 3C 00. There is no byte order
  // mark here, so just the declaration names the encoding, and the test asks for a refusal of
  // whatever reason.
  for (char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_FALSE(loadFailure(utf16).empty());
}

// Entities that would expand to megabytes, in UTF-16: refused at the declaration, before any
// expansion, with the reason.
TEST_F(ProjectFileTest, RefusesDoctypeInUtf16DocumentsBeforeExpandingEntities) {
  // The entity a0 holds 64 characters and each of the seven levels above repeats the one below 8
  // times, so a7 would expand to 64 * 8^7 = 134217728 characters from a short document.
  std::string declarations = "<!ENTITY a0 \"" + std::string(64, 'x') + "\">";
  for (int level = 1; level < 8; ++level) {
    declarations += "<!ENTITY a" + std::to_string(level) + " \"";
    for (int copy = 0; copy < 8; ++copy) {
      declarations += "&a" + std::to_string(level - 1) + ";";
    }
    declarations += "\">";
  }
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE md:model [" + declarations +
                           "]>" + modelOpen + "<md:layout>&a7;</md:layout></md:model>";
  for (const bool bigEndian : {false, true}) {
    // The byte order mark tells the two forms apart: FF FE for little-endian and FE FF for
    // big-endian. The loop below puts the zero byte behind or before each character to match.
    std::string utf16 = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
      utf16 += bigEndian ? '\0' : c;
      utf16 += bigEndian ? c : '\0';
    }
    const std::string reason = loadFailure(utf16);
    EXPECT_NE(std::string::npos, reason.find("document type declaration at line 1")) << reason;
  }
  // The serializer given is left as it was.
  EXPECT_FALSE(serializer.refusesDocumentType());
}

// A settings tree deeper than the parser's limit is refused with the line of the element that
// goes too deep; one at the limit loads.
TEST_F(ProjectFileTest, RefusesNestingDeeperThanTheLimit) {
  const auto nested = [](std::size_t items) {
    std::string text = modelOpen.substr(0, modelOpen.size() - 1) +
                       " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\">\n<md:settings>\n";
    for (std::size_t i = 0; i < items; ++i) {
      text += "<kv:item kv:key=\"k\" kv:value=\"v\">";
    }
    for (std::size_t i = 0; i < items; ++i) {
      text += "</kv:item>";
    }
    return text + "</md:settings><md:device/><md:utspecs/><md:sdfs/><md:sfcs/></md:model>";
  };
  // md:model and md:settings take two levels.
  const std::size_t items = util::XmlSerializer::MaxNestingDepth - 2;
  EXPECT_EQ("", loadFailure(nested(items)));
  // The second count goes far beyond the limit and has to end in the same error, not in exhausted
  // stack space.
  for (std::size_t levels : {items + 1, std::size_t(20000)}) {
    const std::string reason = loadFailure(nested(levels));
    EXPECT_NE(std::string::npos, reason.find("nested deeper than 1024 levels at line 3")) << reason;
  }
}

// A small compressed file whose content would pass the cap is refused, and the error says the cap.
TEST_F(ProjectFileTest, RefusesCompressedFilesThatExpandBeyondTheCap) {
  EXPECT_EQ(std::size_t(64) << 20, ProjectFile::MaxContentSize);
  // As many blanks as the cap allows, plus the two tags, so the content is just over the limit.
  const std::string whitespace = modelOpen + std::string(ProjectFile::MaxContentSize, ' ') + "</md:model>";
  const std::string packed = GzipCodec::compress(whitespace, 9);
  // The packed file stays under 1 MiB, so the refusal below can come only from the size of the
  // unpacked content.
  ASSERT_LT(packed.size(), 1u << 20);
  for (const char* name : {"big.vtpx", "big.vtp2"}) {
    const std::string reason = loadFailure(packed, name);
    EXPECT_NE(std::string::npos, reason.find("size limit of 67108864 bytes (64 MiB)")) << reason;
  }
}

// Saving through a link writes the link's target and keeps the link; the target keeps its
// mode; a read-only target is refused and kept; nothing is left beside any of them.
TEST_F(ProjectFileTest, SavesThroughLinksKeepModesAndRefuseReadOnlyFiles) {
  boost::filesystem::create_directories(folder / "real");
  for (const char* name : {"real/secret.vtpx", "real/locked.vtp2"}) {
    DocumentPtr previous(documentWith("previous"));
    ProjectFile::save(serializer, previous.get(), folder / name);
  }
  // Modes are set after the first save, so the later checks compare against known values and not
  // against the umask of the test run.
  ASSERT_EQ(0, ::chmod((folder / "real" / "secret.vtpx").c_str(), 0600));
  ASSERT_EQ(0, ::chmod((folder / "real" / "locked.vtp2").c_str(), 0444));
  // A relative link target is resolved from the folder of the link, hence "real/...". second.vtpx
  // points to link.vtpx, so saving through it has to follow two links.
  boost::filesystem::create_symlink("real/secret.vtpx", folder / "link.vtpx");
  boost::filesystem::create_symlink(folder / "link.vtpx", folder / "second.vtpx");
  boost::filesystem::create_symlink("real/locked.vtp2", folder / "locked.vtp2");

  for (const char* name : {"link.vtpx", "second.vtpx"}) {
    // The name of the link is used as the text, so the second round cannot pass on what the first
    // one wrote.
    DocumentPtr document(documentWith(name));
    ProjectFile::save(serializer, document.get(), folder / name);
    // is_symlink() looks at the entry itself. A save that renamed its output over the link would
    // leave a regular file here.
    EXPECT_TRUE(boost::filesystem::is_symlink(folder / name)) << name;
    DocumentPtr back(ProjectFile::loadDocument(serializer, folder / "real" / "secret.vtpx"));
    EXPECT_EQ(name, itemValue(back.get()));
  }
  struct stat written;
  ASSERT_EQ(0, ::stat((folder / "real" / "secret.vtpx").c_str(), &written));
  // The mask drops the file type bits from st_mode and keeps the permission bits together with
  // set-uid, set-gid and sticky.
  EXPECT_EQ(0600u, written.st_mode & 07777);

  const std::string before = unittest::fileBytes(folder / "real" / "locked.vtp2");
  // The read-only file is tried through its link and by its own path, and both have to be refused.
  for (const boost::filesystem::path& file : {folder / "locked.vtp2", folder / "real" / "locked.vtp2"}) {
    DocumentPtr document(documentWith("changed"));
    try {
      ProjectFile::save(serializer, document.get(), file);
      ADD_FAILURE() << file << " was written";
    } catch (const util::ErrorSavingXmlFileException& e) {
      EXPECT_NE(std::string::npos, e.getReason().find("read-only")) << e.getReason();
    }
  }
  EXPECT_EQ(before, unittest::fileBytes(folder / "real" / "locked.vtp2"));
  std::vector<std::string> entries;
  for (boost::filesystem::recursive_directory_iterator it(folder.path()), end; it != end; ++it) {
    entries.push_back(it->path().lexically_relative(folder.path()).string());
  }
  // Directory iteration has no fixed order, so the names are sorted before the comparison. A
  // temporary file left in either folder would show up as an extra entry.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ((std::vector<std::string>{"link.vtpx", "locked.vtp2", "real", "real/locked.vtp2",
                                      "real/secret.vtpx", "second.vtpx"}),
            entries);
}

TEST_F(ProjectFileTest, MissingFileIsAClearError) {
  try {
    // Calls the reading step directly, so the error is known to come from opening the file and not
    // from the parser.
    ProjectFile::readContent(folder / "absent.vtpx");
    FAIL() << "no error";
  } catch (const util::ErrorLoadingXmlFileException& e) {
    EXPECT_NE(std::string::npos, e.getReason().find("Cannot open")) << e.getReason();
  }
}

// Texts XML 1.0 can carry come back unchanged, whatever the serializer must escape for that.
TEST_F(ProjectFileTest, RepresentableTextsReadBackUnchanged) {
  // These texts change if written literally. A parser turns a raw tab or line break in an
  // attribute into a blank and a raw carriage return in text into a line feed, so they need
  // character references. The sequence "]]>" may not stand literally in text either.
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
    // Both places are checked in both forms, because attributes and text have different escaping
    // rules.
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
    // Held as UTF-16 code units and handed to Xerces directly, since a lone surrogate has no valid
    // UTF-8 form to convert from.
    std::u16string text;
    bool asComment;
  };
  // A surrogate pair is a high unit (from D800) followed by a low one (from DC00), so either half
  // alone or the reverse order is invalid. XML 1.0 also leaves out most control characters and
  // FFFE, and a comment may neither contain "--" nor end in "-".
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
      // A good file is in place first, so the byte comparison below can show that the refused save
      // did not touch it.
      DocumentPtr previous(documentWith("previous"));
      ProjectFile::save(serializer, previous.get(), folder / name);
      const std::string before = unittest::fileBytes(folder / name);

      DocumentPtr document(documentWith("x"));
      DOMElement* const layout =
          document->getDocumentElement()->getFirstElementChild()->getNextElementSibling();
      if (c.asComment) {
        layout->appendChild(document->createComment(c.text.c_str()));
      } else {
        // The text is passed up to its terminating zero; none of the cases contains a zero unit,
        // so none is cut short.
        layout->setAttributeNS(util::XmlString(ProjectFile::VariableNamespace),
                               util::XmlString("var:varname"), c.text.c_str());
      }
      try {
        ProjectFile::save(serializer, document.get(), folder / name);
        ADD_FAILURE() << c.name << " was written";
      } catch (const util::ErrorSavingXmlFileException& e) {
        // The message has to lead to the offending node by the path of elements from the root.
        EXPECT_NE(std::string::npos, e.getReason().find("md:model -> md:layout")) << e.getReason();
      }
      EXPECT_EQ(before, unittest::fileBytes(folder / name)) << c.name;
      int leftovers = 0;
      for (boost::filesystem::directory_iterator it(folder.path()), end; it != end; ++it) {
        // The comparison gives 0 or 1, so the sum counts the entries that end in ".part".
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
  // The failed rename must not have removed or replaced the folder in its way.
  EXPECT_TRUE(boost::filesystem::is_directory(folder / "taken.vtpx"));
}

TEST(ProjectFileDefaults, StepsWithoutTimeSliceGetTenMilliseconds) {
  const util::XTime slice = ProjectFile::defaultTimeSlice();
  EXPECT_EQ(0, slice.getSec());
  // 10000000 ns is 0.01 s, the slice the reader gives to steps that have none in the file.
  EXPECT_EQ(10000000, slice.getNanoSec());
}

} // namespace
