/*
 * Gives the model tests their fixtures and their recorders. Fixture paths are resolved under
 * MODEL_FIXTURES, and catalogues go into the process-wide type registry, so each load replaces
 * what an earlier test left there. Inline XML is parsed into a document that its fixture object
 * owns. The two recorders, for log messages and for notifications, append under a mutex and hand
 * out copies, so a test can inspect them while other threads still write.
 */
#include "ModelTestSupport.h"

#include <stdexcept>

#include "morlin/model/TypeRegistry.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace modeltest {

boost::filesystem::path fixture(const std::string& relative) {
  return boost::filesystem::path(MODEL_FIXTURES) / relative;
}

void loadCatalogue(const std::string& relative) {
  // The registry is a singleton that outlives the single test, so without this call types of an
  // earlier catalogue would still be there during the load.
  morlin::model::TypeRegistry::singleton().done();
  morlin::model::TypeRegistry::loadTypes(fixture(relative));
}

void ValuesCatalogueTest::SetUp() {
  loadCatalogue("catalogue/values.xml");
  int16 = type("int16");
  floatType = type("float");
  string = type("string");
  boolean = type("bool");
}

morlin::model::TypePtr ValuesCatalogueTest::type(const char* xmlId) {
  return morlin::model::TypeRegistry::singleton().getType(util::XmlString(xmlId));
}

// Wraps the body in a root that declares the namespace prefixes, so a test can write elements such
// as var: or dev: without declaring them itself.
XmlFixture::XmlFixture(const std::string& body) {
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<fx:fixture xmlns:fx=\"urn:test:fixture\""
                           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                           " xsi:schemaLocation=\"urn:test:fixture fixture.xsd\""
                           " xmlns:var=\"http://vantel.invalid/schema/variable\""
                           " xmlns:dev=\"http://vantel.invalid/schema/device\""
                           " xmlns:desc=\"http://vantel.invalid/schema/description\""
                           " xmlns:unit=\"http://vantel.invalid/schema/unit\""
                           " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
                           " xmlns:types=\"http://vantel.invalid/schema/types\">" +
                           body + "</fx:fixture>";
  util::XmlSerializer serializer;
  // The serializer goes at the end of the constructor while the document lives on, so the
  // destructor has to release it.
  _document = serializer.loadFromMem(text.data(), static_cast<int>(text.size()), true, "inline.xml");
}

XmlFixture::~XmlFixture() { _document->release(); }

XERCES_CPP_NAMESPACE::DOMElement* XmlFixture::root() const { return _document->getDocumentElement(); }

XERCES_CPP_NAMESPACE::DOMElement* XmlFixture::first() const {
  // Whitespace and comments between the tags are nodes too, so the loop passes over everything
  // that is not an element.
  for (auto* node = root()->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() == XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE) {
      return static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(node);
    }
  }
  throw std::logic_error("fixture without a child element");
}

LogCapture::LogCapture() {
  // The receiver captures this, so the object must stay at its address until the destructor
  // unregisters it. The mutex and the list are already constructed here, so a message may arrive
  // as soon as the receiver is registered.
  _id = tessil::Log::registerReceiver(
      [this](tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        _messages.emplace_back(static_cast<int>(verbosity), text);
      },
      tessil::Log::VerbosityAlways);
}

LogCapture::~LogCapture() { tessil::Log::unregisterReceiver(_id); }

std::vector<LogCapture::Message> LogCapture::messages() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _messages;
}

// Drops all line ends at the back, then at most one prefix: "Warning: Error: x\n" becomes "Error:
// x".
std::vector<std::string> LogCapture::texts() const {
  static const char* const prefixes[] = {"Debug: ", "Note: ", "Warning: ", "Error: ", "Severe: "};
  std::vector<std::string> result;
  for (const Message& message : messages()) {
    std::string text = message.second;
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    for (const char* prefix : prefixes) {
      const std::string p(prefix);
      if (text.compare(0, p.size(), p) == 0) {
        text.erase(0, p.size());
        break;
      }
    }
    result.push_back(text);
  }
  return result;
}

// Searches the messages as received, so unlike in texts() a part may include the verbosity prefix.
bool LogCapture::contains(const std::string& part) const {
  for (const Message& message : messages()) {
    if (message.second.find(part) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _messages.clear();
}

void RecordingObserver::on_notify(const morlin::observer::DataRole& role,
                                  const morlin::observer::Observable* source,
                                  const tyk::core::variant::Variant& payload) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The source is kept as a bare pointer, which does not keep the observable alive; once that is
  // gone, the pointer must not be followed.
  _records.push_back(Record{role, source, payload});
}

std::vector<RecordingObserver::Record> RecordingObserver::records() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _records;
}

std::vector<morlin::observer::DataRole> RecordingObserver::roles() const {
  std::vector<morlin::observer::DataRole> result;
  for (const Record& record : records()) {
    result.push_back(record.role);
  }
  return result;
}

void RecordingObserver::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _records.clear();
}

} // namespace modeltest
