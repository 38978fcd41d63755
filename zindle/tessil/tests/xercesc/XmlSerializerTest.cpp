/*
 * Exercises util::XmlSerializer from both sides: documents are built through its DOM
 * implementation or taken from fixtures, written to files, memory or strings, and read back or
 * refused. makeItems and makeSettings supply documents that name a schema, while loadFailure and
 * memoryLoadFailure turn a refused load into text for the tests to search. Save tests count the
 * entries of their folder afterwards to see that only the expected files are there. Some state
 * outlives a serializer and can reach other tests: the cancellation check and the file size limit
 * are put back after use, the registered schema folders are not.
 */
#include <csignal>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "TestSupport.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/KeyValue.h"
#include "tessil/LoadCancellation.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using tessiltest::Document;
using tessiltest::fixture;
using tessiltest::TempDir;
using util::XmlString;

const char16_t XsiNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";
const char16_t XmlnsNamespace[] = u"http://www.w3.org/2000/xmlns/";

// A document of the strict test schema with `count` items.
Document makeItems(util::XmlSerializer& serializer, int count) {
  Document document(serializer.getDOMImplementation()->createDocument(nullptr, u"items", nullptr));
  xercesc::DOMElement* root = document->getDocumentElement();
  // The DOM accepts a name with the prefix xmlns only in this namespace, so the declaration of xsi
  // is set as an attribute of XmlnsNamespace. The next line then uses the declared prefix.
  root->setAttributeNS(XmlnsNamespace, u"xmlns:xsi", XsiNamespace);
  root->setAttributeNS(XsiNamespace, u"xsi:noNamespaceSchemaLocation", u"items.xsd");
  for (int i = 0; i < count; ++i) {
    xercesc::DOMElement* item = document->createElement(u"item");
    item->setAttribute(u"n", XmlString(i));
    // The text makes a round trip prove something: for i = 0 it is "text & <0> " and an a-umlaut,
    // so the writer has to escape the ampersand and the opening bracket, and the umlaut takes two
    // bytes in UTF-8.
    item->appendChild(document->createTextNode(XmlString("text & <" + std::to_string(i) + "> \xC3\xA4")));
    root->appendChild(item);
  }
  return document;
}

// Differs from makeItems in that the content comes from the tree itself: the root gets its
// namespace declarations first, kv among them, and toXml is then handed that root.
Document makeSettings(util::XmlSerializer& serializer, const util::KeyValue& tree) {
  Document document(serializer.getDOMImplementation()->createDocument(nullptr, u"settings", nullptr));
  xercesc::DOMElement* root = document->getDocumentElement();
  root->setAttributeNS(XmlnsNamespace, u"xmlns:xsi", XsiNamespace);
  root->setAttributeNS(XmlnsNamespace, u"xmlns:kv", u"urn:test:keyvalue");
  root->setAttributeNS(XsiNamespace, u"xsi:noNamespaceSchemaLocation", u"settings.xsd");
  tree.toXml(root);
  return document;
}

// A save leaves no temporary file behind.
long entriesIn(const boost::filesystem::path& folder) {
  // A default-constructed iterator is the end, so the distance is the number of direct entries.
  // Subfolders count as one entry each and are not entered; a folder that cannot be opened throws.
  return std::distance(boost::filesystem::directory_iterator(folder),
                       boost::filesystem::directory_iterator());
}

// Returns the whole what() text of a refused load and an empty string for a successful one, so
// callers must check for emptiness before they search it. Each call makes its own serializer, and
// exceptions of other types pass through to the test.
std::string loadFailure(const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  try {
    Document document(serializer.load(file, true));
  } catch (const util::ErrorLoadingXmlFileException& e) {
    return e.what();
  }
  return std::string();
}

// Every entry of a load failure is a kind with a place, a line break and the parser's text.
void expectWellFormedReason(const std::string& message, const boost::filesystem::path& file) {
  const std::string head = "Failed to load file \"" + file.string() + "\".\n";
  // Must come before the call of back(): an empty message has no last character, and here it
  // already ends the helper because the head is not found.
  ASSERT_EQ(0u, message.find(head)) << message;
  ASSERT_EQ('\n', message.back());
  // Drops the head and the final line break, which leaves pairs of lines. For a message that is
  // the head alone the length wraps around to npos, substr gives an empty string, and the entry
  // count of 0 fails the last check.
  std::istringstream lines(message.substr(head.size(), message.size() - head.size() - 1));
  const std::regex entryHead(R"((Warning|Error|Fatal error) at file ".*", line \d+, column \d+:)");
  std::string line;
  int entries = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(std::regex_match(line, entryHead)) << line;
    // The loop consumes two lines a turn, the place and then the text, so an odd number of lines
    // fails here. A parser text that spans several lines would upset the pairing and fail the
    // pattern on the next turn.
    ASSERT_TRUE(static_cast<bool>(std::getline(lines, line)));
    EXPECT_FALSE(line.empty());
    ++entries;
  }
  EXPECT_GT(entries, 0);
}

TEST(XmlSerializer, LoadsValidDocumentWithoutComments) {
  util::XmlSerializer serializer;
  Document document(serializer.load(fixture("docs/items.xml"), true));
  ASSERT_TRUE(document);
  EXPECT_EQ("items", XmlString(document->getDocumentElement()->getTagName()).toStdString());
  // Looks at the direct children of the root; a comment deeper in the tree would not be noticed.
  for (xercesc::DOMNode* node = document->getDocumentElement()->getFirstChild(); node;
       node = node->getNextSibling()) {
    EXPECT_NE(xercesc::DOMNode::COMMENT_NODE, node->getNodeType());
  }
}

// A fixture that must be refused and a piece of text that its message must hold. The text is
// looked for in the full what() message, the head with the path included.
struct BadDocument {
  const char* file;
  const char* expectedInReason;
};

TEST(XmlSerializer, BadDocumentsFailToLoad) {
  const std::vector<BadDocument> cases = {
      {"docs/malformed.xml", "Fatal error at file"},
      {"docs/noschema.xml", "no declaration found for element 'items'"},
      {"docs/invalid.xml", "line 3"},
      {"docs/unknownschema.xml", "\"nowhere.xsd\""},
      {"docs/warning.xml", "Warning at file"},
      {"docs/external-entity.xml", "\"../secret.txt\""},
      {"docs/external-entity-beside.xml", "Refused to open the entity \"beside.txt\""},
      {"docs/external-dtd.xml", "Refused to open the entity \"beside.txt\""},
      {"docs/entity-expansion.xml", "entity expansions"},
      {"docs/location-parent.xml", "\"../x.xsd\""},
      {"docs/location-absolute.xml", "\"/etc/x.xsd\""},
      {"docs/location-url.xml", "\"http://127.0.0.1:9/x.xsd\""},
      {"docs/does-not-exist.xml", "does-not-exist.xml"},
  };
  for (const BadDocument& c : cases) {
    // Names the fixture in failure output. A document that loads ends the test at the ASSERT
    // below, while a message without the expected text lets the remaining cases run.
    SCOPED_TRACE(c.file);
    const std::string message = loadFailure(fixture(c.file));
    ASSERT_FALSE(message.empty());
    EXPECT_NE(std::string::npos, message.find(c.expectedInReason)) << message;
  }
  expectWellFormedReason(loadFailure(fixture("docs/invalid.xml")), fixture("docs/invalid.xml"));
  expectWellFormedReason(loadFailure(fixture("docs/location-parent.xml")),
                         fixture("docs/location-parent.xml"));
  // Demands the warning directly after the head, as the first entry: a warning is enough to refuse
  // a document, with no error before it.
  EXPECT_EQ(0u, loadFailure(fixture("docs/warning.xml"))
                    .find("Failed to load file \"" + fixture("docs/warning.xml").string() +
                          "\".\nWarning at file "));
}

// `levels` elements nested in one another, the root included, under the permissive schema.
std::string nestedDocument(std::size_t levels) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:noNamespaceSchemaLocation=\"lax.xsd\">\n";
  for (std::size_t i = 1; i < levels; ++i) {
    text += "<a>";
  }
  for (std::size_t i = 1; i < levels; ++i) {
    text += "</a>";
  }
  return text + "</root>";
}

// Works on the caller's serializer, unlike loadFailure, so that settings such as
// setRefuseDocumentType apply and a load after a failure is tested on the same object. It returns
// getReason() instead of what(); an empty string means that the document loaded.
std::string memoryLoadFailure(util::XmlSerializer& serializer, const std::string& text) {
  try {
    Document document(serializer.loadFromMem(text, true, "memory.xml"));
  } catch (const util::ErrorLoadingXmlFileException& e) {
    return e.getReason();
  }
  return std::string();
}

// The limit counts the root; the start tag that goes too deep is named by its line, and the
// parser reads the next document as usual.
TEST(XmlSerializer, RefusesNestingDeeperThanTheLimit) {
  util::XmlSerializer serializer;
  const std::size_t limit = util::XmlSerializer::MaxNestingDepth;
  // Pins the number because the message checked below spells out 1024; a changed limit has to be
  // changed in both places.
  EXPECT_EQ(1024u, limit);
  EXPECT_EQ("", memoryLoadFailure(serializer, nestedDocument(limit)));
  // The first refused depth is 1025, one past the limit; 20000 shows that a far deeper document
  // gives the same orderly refusal.
  for (std::size_t levels : {limit + 1, std::size_t(20000)}) {
    SCOPED_TRACE(levels);
    const std::string reason = memoryLoadFailure(serializer, nestedDocument(levels));
    EXPECT_NE(std::string::npos, reason.find("nested deeper than 1024 levels at line 3, column ")) << reason;
  }
  // An empty element at the limit's next level is as deep.
  std::string empty = nestedDocument(limit);
  // The first end tag follows the innermost start tag, so the insertion lands inside the element
  // at level 1024 and the empty element is at level 1025.
  empty.insert(empty.find("</a>"), "<b/>");
  EXPECT_NE(std::string::npos, memoryLoadFailure(serializer, empty).find("nested deeper")) << empty;
  EXPECT_EQ("", memoryLoadFailure(serializer, nestedDocument(3)));
}

// Asked to, the parser refuses any document type declaration before it reads what the
// declaration holds, in UTF-8 as in UTF-16; otherwise the entity defences apply as before.
TEST(XmlSerializer, RefusesDocumentTypesWhenAsked) {
  const std::string body = "<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                           "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:noNamespaceSchemaLocation=\"lax.xsd\">&b;</root>";
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  // Starts with the little-endian byte order mark. The text is plain ASCII, so each character
  // becomes its own byte followed by a zero byte: the opening bracket turns into 3C 00.
  std::string utf16 = "\xFF\xFE";
  for (char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body) {
    utf16 += c;
    utf16 += '\0';
  }
  utf16.resize(utf16.size() - 2);
  util::XmlSerializer serializer;
  EXPECT_FALSE(serializer.refusesDocumentType());
  // Checks just that the refusal message is absent; whether the load succeeds is not asserted
  // here.
  for (const std::string& text : {utf8, utf16}) {
    EXPECT_EQ(std::string::npos, memoryLoadFailure(serializer, text).find("document type declaration"));
  }
  serializer.setRefuseDocumentType(true);
  for (const std::string& text : {utf8, utf16}) {
    const std::string reason = memoryLoadFailure(serializer, text);
    EXPECT_NE(std::string::npos, reason.find("document type declaration at line 1, column ")) << reason;
  }
  // The setting is still on, yet a document without a document type declaration loads.
  EXPECT_EQ("", memoryLoadFailure(serializer, nestedDocument(2)));
}

TEST(XmlSerializer, SecondFailureHoldsOnlyItsOwnEntries) {
  // The two calls use separate serializers, so an entry of the first failure could appear in the
  // second only through state shared between serializers.
  loadFailure(fixture("docs/malformed.xml"));
  const std::string second = loadFailure(fixture("docs/invalid.xml"));
  EXPECT_EQ(std::string::npos, second.find("malformed.xml")) << second;
  EXPECT_EQ(std::string::npos, second.find("Fatal error")) << second;

  // A success in between leaves nothing behind either.
  util::XmlSerializer serializer;
  Document ok(serializer.load(fixture("docs/items.xml"), true));
  EXPECT_TRUE(ok);
}

namespace cancel {
// Global because the check is a plain function that captures nothing. Set to 50, it lets the check
// answer false fifty times, down to 0, and true from the 51st call on; its negative value
// afterwards tells how often the answer was true.
int elementsLeft = 0;
// Answers true once a number of elements was started.
bool afterSomeElements() { return --elementsLeft < 0; }
} // namespace cancel

TEST(XmlSerializer, CancelledLoadStopsInTheDocumentAndTheNextLoadWorks) {
  util::XmlSerializer serializer;
  // Written before the check is installed and kept for the second load. The 200 items and their
  // root make 201 elements, so a stop after about 50 falls well inside the document.
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(makeItems(serializer, 200).get());
  cancel::elementsLeft = 50;
  util::LoadCancellation::setCheck(&cancel::afterSomeElements);
  try {
    Document document(serializer.loadFromMem(bytes, true, "memory.xml"));
    // Must not be FAIL(), which would return at once and leave the check installed for the tests
    // that follow.
    ADD_FAILURE() << "a cancelled load gave a document";
  } catch (const util::ErrorLoadingXmlFileException& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("cancelled")) << e.what();
  }
  util::LoadCancellation::setCheck(nullptr);
  // Below zero means that the check did answer true; above -5 means that it was asked at most four
  // times from then on.
  EXPECT_LT(cancel::elementsLeft, 0);
  EXPECT_GT(cancel::elementsLeft, -5) << "the parser went on after the cancellation";
  Document document(serializer.loadFromMem(bytes, true, "memory.xml"));
  ASSERT_TRUE(document);
  EXPECT_EQ(200u, document->getElementsByTagName(u"item")->getLength());
}

TEST(XmlSerializer, LoadFromMemoryNamesTheGivenPath) {
  const std::string text = tessiltest::readFile(fixture("docs/invalid.xml"));
  util::XmlSerializer serializer;
  try {
    // The text comes from the buffer, and the path is what the message has to name. The second
    // half of the test takes the ByteArray overload with the same path.
    serializer.loadFromMem(text.data(), static_cast<int>(text.size()), true, "/projects/named.vtpx");
    FAIL() << "loaded an invalid document";
  } catch (const util::ErrorLoadingXmlFileException& e) {
    EXPECT_EQ(0u, std::string(e.what()).find("Failed to load file \"/projects/named.vtpx\".\n"));
  }
  const std::string valid = tessiltest::readFile(fixture("docs/items.xml"));
  const tyk::core::memory::ByteArray bytes(valid.data(), static_cast<int>(valid.size()));
  // Beside the named path is the fixture folder, which is registered anyway.
  Document document(serializer.loadFromMem(bytes, true, "/projects/named.vtpx"));
  EXPECT_TRUE(document);
}

TEST(XmlSerializer, SchemaBesideTheDocumentIsFound) {
  TempDir dir;
  tessiltest::writeFile(dir / "beside.xsd", tessiltest::readFile(fixture("schema/items.xsd")));
  std::string text = tessiltest::readFile(fixture("docs/items.xml"));
  // The 9 is the length of "items.xsd". Under the new name the schema cannot be mistaken for the
  // fixture schema items.xsd, so the copy beside the document has to be found.
  text.replace(text.find("items.xsd"), 9, "beside.xsd");
  tessiltest::writeFile(dir / "doc.xml", text);
  util::XmlSerializer serializer;
  Document document(serializer.load(dir / "doc.xml", true));
  EXPECT_TRUE(document);
}

// A schema `<element>.xsd` whose one element needs the attribute, and a
// document of that element with the attribute set.
std::string schemaRequiring(const std::string& element, const std::string& attribute) {
  // The type declares this one attribute and requires it, so a document with a different attribute
  // is invalid. Whether a document loads therefore tells which of two schemas of the same name was
  // used.
  return "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
         "<xs:element name=\"" +
         element + "\"><xs:complexType><xs:attribute name=\"" + attribute +
         "\" use=\"required\"/></xs:complexType></xs:element></xs:schema>";
}

std::string documentWith(const std::string& element, const std::string& attribute) {
  return "<" + element +
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"" +
         element + ".xsd\" " + attribute + "=\"1\"/>";
}

// The same schema name in a registered folder and beside the document: the
// registered one is used.
TEST(XmlSerializer, RegisteredSchemaWinsOverOneBesideTheDocument) {
  TempDir registered, beside;
  tessiltest::writeFile(registered / "precedence.xsd", schemaRequiring("precedence", "registered"));
  tessiltest::writeFile(beside / "precedence.xsd", schemaRequiring("precedence", "beside"));
  // Registration goes through the class, not a serializer, and is not undone here. Tests that
  // register folders should therefore use schema names of their own, as precedence.xsd and
  // order.xsd are.
  util::XmlSerializer::addGlobalEntityResolverSearchPath(registered.path());
  tessiltest::writeFile(beside / "registered.xml", documentWith("precedence", "registered"));
  tessiltest::writeFile(beside / "beside.xml", documentWith("precedence", "beside"));

  util::XmlSerializer serializer;
  Document loaded(serializer.load(beside / "registered.xml", true));
  EXPECT_TRUE(loaded);
  // The schema in the document's own folder would accept this document; it fails because the
  // registered one, which requires another attribute, is taken.
  EXPECT_THROW(serializer.load(beside / "beside.xml", true), util::ErrorLoadingXmlFileException);
}

TEST(XmlSerializer, FoldersAreSearchedInTheOrderAdded) {
  TempDir first, second;
  tessiltest::writeFile(first / "order.xsd", schemaRequiring("order", "a"));
  tessiltest::writeFile(second / "order.xsd", schemaRequiring("order", "b"));
  util::XmlSerializer::addGlobalEntityResolverSearchPath(first.path());
  util::XmlSerializer::addGlobalEntityResolverSearchPath(second.path());

  util::XmlSerializer serializer;
  const std::string withA = documentWith("order", "a");
  Document loaded(serializer.loadFromMem(withA.data(), static_cast<int>(withA.size()), true, "order.xml"));
  EXPECT_TRUE(loaded);
  const std::string withB = documentWith("order", "b");
  // Only the schema in the second folder accepts b, so the failure shows that the search ended at
  // the first.
  EXPECT_THROW(serializer.loadFromMem(withB.data(), static_cast<int>(withB.size()), true, "order.xml"),
               util::ErrorLoadingXmlFileException);
}

TEST(XmlSerializer, SaveWritesBomDeclarationAndIndentation) {
  TempDir dir;
  util::XmlSerializer serializer;
  Document document = makeItems(serializer, 3);
  serializer.save(document.get(), dir / "out.xml");
  const std::string text = tessiltest::readFile(dir / "out.xml");
  EXPECT_EQ(0u, text.find("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\""));
  EXPECT_NE(std::string::npos, text.find("\n  <item")) << text;
  Document again(serializer.load(dir / "out.xml", true));
  EXPECT_EQ(3u, again->getElementsByTagName(u"item")->getLength());
  EXPECT_EQ(1, entriesIn(dir.path()));
}

// The link stays a link; its target, in another folder, gets the contents and
// keeps its permissions. Links to links and links to a file not yet there too.
TEST(XmlSerializer, SaveThroughASymlinkWritesItsTargetAndKeepsItsPermissions) {
  TempDir dir;
  boost::filesystem::create_directories(dir / "real");
  tessiltest::writeFile(dir / "real" / "target.xml", "old");
  // 0640 differs from the 0644 that a new file commonly gets, so a save that replaced the file
  // without carrying over its mode would show.
  ASSERT_EQ(0, ::chmod((dir / "real" / "target.xml").c_str(), 0640));
  // A relative link target is resolved from the folder of the link, not from the working
  // directory. second.xml leads through link.xml to the same file, and dangling.xml names a file
  // that its save has to create.
  boost::filesystem::create_symlink("real/target.xml", dir / "link.xml");
  boost::filesystem::create_symlink(dir / "link.xml", dir / "second.xml");
  boost::filesystem::create_symlink("real/fresh.xml", dir / "dangling.xml");
  util::XmlSerializer serializer;
  Document document = makeItems(serializer, 2);

  for (const char* name : {"link.xml", "second.xml", "dangling.xml"}) {
    serializer.save(document.get(), dir / name);
    EXPECT_TRUE(boost::filesystem::is_symlink(dir / name)) << name;
    Document again(serializer.load(dir / name, true));
    EXPECT_EQ(2u, again->getElementsByTagName(u"item")->getLength()) << name;
  }
  struct stat written;
  ASSERT_EQ(0, ::stat((dir / "real" / "target.xml").c_str(), &written));
  // stat follows links and also reports the file type; the mask leaves the permission bits with
  // setuid, setgid and sticky.
  EXPECT_EQ(0640u, written.st_mode & 07777);
  EXPECT_TRUE(boost::filesystem::is_regular_file(dir / "real" / "fresh.xml"));
  // The three links and the folder; the two targets and no temporary file.
  EXPECT_EQ(4, entriesIn(dir.path()));
  EXPECT_EQ(2, entriesIn(dir / "real"));
}

TEST(XmlSerializer, SaveIntoMissingFolderFails) {
  TempDir dir;
  tessiltest::writeFile(dir / "plain-file", "x");
  util::XmlSerializer serializer;
  Document document = makeItems(serializer, 1);
  // Two ways for the parent to be unusable: it does not exist, or it is a regular file.
  for (const boost::filesystem::path& target :
       {dir / "missing" / "out.xml", dir / "plain-file" / "out.xml"}) {
    try {
      serializer.save(document.get(), target);
      FAIL() << target;
    } catch (const util::ErrorSavingXmlFileException& e) {
      EXPECT_EQ(0u, std::string(e.what()).find("Failed to save \"" + target.string() + "\".\n")) << e.what();
    }
  }
}

// Restores the file size limit and the signal it raises.
class FileSizeLimit {
public:
  // The limit holds for the whole process, so anything else that writes a file during the object's
  // lifetime is bound by it too. Keep the scope small.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    // Ignored before the limit is lowered: by default the signal ends the process, whereas an
    // ignored one lets the write fail with an error that the serializer can report.
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _saved;
    // Lowers the soft limit alone. The hard limit stays, so the destructor can raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order, so that the default signal action is not back while the low limit
    // still applies.
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }

private:
  rlimit _saved;
  void (*_handler)(int);
};

TEST(XmlSerializer, FailureWhileWritingKeepsThePreviousFile) {
  TempDir dir;
  util::XmlSerializer serializer;
  const boost::filesystem::path target = dir / "keep.xml";
  serializer.save(makeItems(serializer, 2).get(), target);
  const std::string before = tessiltest::readFile(target);

  Document big = makeItems(serializer, 20000);
  {
    // 20000 items need at least 380,000 bytes for their tags alone, 19 an item, so the write must
    // pass the 65,536 byte limit partway. The block ends the limit before the files are examined.
    FileSizeLimit limit(64 * 1024);
    EXPECT_THROW(serializer.save(big.get(), target), util::ErrorSavingXmlFileException);
  }
  EXPECT_EQ(before, tessiltest::readFile(target));
  EXPECT_EQ(1, entriesIn(dir.path()));
}

TEST(XmlSerializer, WriterFailuresAreReported) {
  TempDir dir;
  util::XmlSerializer serializer;
  const boost::filesystem::path target = dir / "keep.xml";
  serializer.save(makeItems(serializer, 1).get(), target);
  const std::string before = tessiltest::readFile(target);

  // A control character cannot be written into XML 1.0.
  Document unwritable = makeItems(serializer, 1);
  // The array ends in 0 because createTextNode takes a terminated string. The DOM takes the
  // character without complaint, so the failure arises in the writer and not in the file system.
  const char16_t control[] = {u'a', 0x1, u'b', 0};
  unwritable->getDocumentElement()->appendChild(unwritable->createTextNode(control));
  try {
    serializer.save(unwritable.get(), target);
    FAIL() << "saved an unwritable document";
  } catch (const util::ErrorSavingXmlFileException& e) {
    EXPECT_EQ(0u,
              std::string(e.what()).find("Failed to save \"" + target.string() + "\".\nDOM writer error. "))
        << e.what();
  }
  EXPECT_EQ(before, tessiltest::readFile(target));
  EXPECT_EQ(1, entriesIn(dir.path()));
  // Handlers are tried in order, so ErrorSavingXmlFileException is singled out first; a write to
  // memory has to report a util::Exception of another kind, without the head that names a file.
  try {
    serializer.saveToMem(unwritable.get());
    FAIL() << "wrote an unwritable document to memory";
  } catch (const util::ErrorSavingXmlFileException&) {
    FAIL() << "a memory write names no file";
  } catch (const util::Exception& e) {
    EXPECT_EQ(0u, std::string(e.what()).find("DOM writer error. Exception code: ")) << e.what();
  }
}

TEST(XmlSerializer, SaveToMemoryRoundTrips) {
  util::XmlSerializer serializer;
  Document document = makeItems(serializer, 2);
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
  ASSERT_GT(bytes.size(), 3);
  // Compares the first three bytes with the UTF-8 byte order mark; the size check above makes sure
  // that they exist.
  EXPECT_EQ(0, std::string(bytes.constData_s(), 3).compare("\xEF\xBB\xBF"));
  Document again(serializer.loadFromMem(bytes, true, "memory.xml"));
  EXPECT_EQ(2u, again->getElementsByTagName(u"item")->getLength());
}

TEST(XmlSerializer, SaveToStringGivesTheBytesOfSaveToMemory) {
  util::XmlSerializer serializer;
  Document document = makeItems(serializer, 50);
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
  const std::string text = serializer.saveToString(document.get());
  EXPECT_EQ(std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size())), text);
  // A null document must give an exception, not an empty string.
  EXPECT_THROW(serializer.saveToString(nullptr), util::Exception);
}

// Permission bits do not stop the superuser, so the save looks at them itself.
TEST(XmlSerializer, SaveRefusesAReadOnlyFile) {
  TempDir dir;
  util::XmlSerializer serializer;
  const boost::filesystem::path target = dir / "locked.xml";
  tessiltest::writeFile(target, "locked");
  ASSERT_EQ(0, ::chmod(target.c_str(), 0444));
  boost::filesystem::create_symlink("locked.xml", dir / "link.xml");
  // The file is tried by its own name and through a link, which has to be judged by its target.
  // ADD_FAILURE lets the second try run even if the first save wrongly succeeds.
  for (const boost::filesystem::path& file : {target, dir / "link.xml"}) {
    try {
      serializer.save(makeItems(serializer, 1).get(), file);
      ADD_FAILURE() << file;
    } catch (const util::ErrorSavingXmlFileException& e) {
      EXPECT_NE(std::string::npos, e.getReason().find("read-only")) << e.what();
    }
  }
  EXPECT_EQ("locked", tessiltest::readFile(target));
  EXPECT_EQ(2, entriesIn(dir.path()));
}

TEST(XmlSerializer, RefusesUseFromAnotherThread) {
  bool refused = false;
  // The exception is caught inside the thread because one that leaves a thread function ends the
  // process. The flag needs no lock, since it is read after join().
  std::thread other([&refused] {
    try {
      util::XmlSerializer serializer;
    } catch (const util::Exception&) {
      refused = true;
    }
  });
  other.join();
  EXPECT_TRUE(refused);
}

// Writes sample files for the outside validators; see check_saved_files.sh.
TEST(SavedFiles, WriteSamples) {
  TempDir fallback;
  const char* requested = std::getenv("TESSIL_SAVE_DIR");
  // With the variable set, the samples stay in that folder for the validators, and it must exist
  // already, as a save into a missing folder fails. Otherwise they go into the temporary folder.
  const boost::filesystem::path dir = requested ? boost::filesystem::path(requested) : fallback.path();
  util::XmlSerializer serializer;
  serializer.save(makeItems(serializer, 5).get(), dir / "items-sample.xml");

  // Covers a key with both a value and children, three levels of nesting, an empty value,
  // characters that need escaping and a two-byte UTF-8 letter.
  util::KeyValue tree;
  tree.setValue("PATH", "/usr/bin;${HOME}/bin");
  tree.getChildren("PATH").setValue("nested", "\"quoted\" & <angled>");
  tree.getChildren("PATH").getChildren("nested").setValue("deeper", "\xC3\xBC");
  tree.setValue("empty", "");
  serializer.save(makeSettings(serializer, tree).get(), dir / "settings-sample.xml");

  for (const char* name : {"items-sample.xml", "settings-sample.xml"}) {
    Document loaded(serializer.load(dir / name, true));
    EXPECT_TRUE(loaded) << name;
  }
}

} // namespace
