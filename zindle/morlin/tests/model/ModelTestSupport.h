#ifndef MORLIN_TESTS_MODEL_MODELTESTSUPPORT_H
#define MORLIN_TESTS_MODEL_MODELTESTSUPPORT_H

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/TypeId.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Log.h"
#include "tyk/core/variant/Variant.h"

namespace modeltest {

boost::filesystem::path fixture(const std::string& relative);

/// Empties the type catalogue and loads a fixture catalogue into it.
void loadCatalogue(const std::string& relative);

/// Tests over catalogue/values.xml: int16 (default 7), float (1.5), string ("text"), bool (true)
/// and the group "numbers" of int16 and float.
class ValuesCatalogueTest : public ::testing::Test {
protected:
  void SetUp() override;
  static morlin::model::TypePtr type(const char* xmlId);

  morlin::model::TypePtr int16, floatType, string, boolean;
};

/// Parses inline fixture XML (its root is fx:fixture, whose schema accepts any content) and
/// keeps the document until the object goes.
class XmlFixture {
public:
  explicit XmlFixture(const std::string& body);
  ~XmlFixture();
  XmlFixture(const XmlFixture&) = delete;
  XmlFixture& operator=(const XmlFixture&) = delete;

  XERCES_CPP_NAMESPACE::DOMElement* root() const;
  /// The first child element of the root.
  XERCES_CPP_NAMESPACE::DOMElement* first() const;

private:
  XERCES_CPP_NAMESPACE::DOMDocument* _document;
};

/// Keeps every log message written while it lives.
class LogCapture {
public:
  typedef std::pair<int, std::string> Message;

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Message> messages() const;
  /// The texts without the verbosity prefix and the line end.
  std::vector<std::string> texts() const;
  bool contains(const std::string& part) const;
  void clear();

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<Message> _messages;
};

/// Records every notification it receives.
class RecordingObserver : public morlin::observer::Observer {
public:
  struct Record {
    morlin::observer::DataRole role;
    const morlin::observer::Observable* source;
    tyk::core::variant::Variant payload;
  };

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& payload) override;

  std::vector<Record> records() const;
  std::vector<morlin::observer::DataRole> roles() const;
  void clear();

private:
  mutable std::mutex _mutex;
  std::vector<Record> _records;
};

} // namespace modeltest

#endif
