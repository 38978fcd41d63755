#ifndef MORLIN_TESTS_DEVICE_MODEL_DEVICEDESCRIPTIONTESTSUPPORT_H
#define MORLIN_TESTS_DEVICE_MODEL_DEVICEDESCRIPTIONTESTSUPPORT_H

#include <memory>
#include <string>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>

#include "../../sdf/UnitTestSupport.h"
#include "morlin/device/model/DeviceType.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace devicetest {

/// A description file's text: a dev:device root with every namespace of the vocabulary, the
/// schema location of the installed schema, the given attributes and content.
std::string description(const std::string& attributes, const std::string& content);

/// Variables of all four kinds, in the order b, a for the inputs: inputs b (float, 2.5) and a
/// (int16), output ready (bool, read-only, hidden), state variable mode (string), configuration
/// variable port (int16, 3).
extern const std::string variablesContent;

/// Tests over the values catalogue (int16, float, string, bool) and a unit library of
/// "Test Mover" (input speed: float, state variable gain: int16), "Test Generic" (type template T
/// of int16 and float, input x: T), "Test.Dot" and "Test_Dot" (no variables).
class DescriptionTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Parses the text as a description file named `name` in the temporary folder (validated
  /// against the installed schema) and keeps the document until the test ends.
  XERCES_CPP_NAMESPACE::DOMElement* parse(const std::string& text, const std::string& name = "device.xml");
  /// Parses and reads the description.
  morlin::device::model::DeviceTypePtr read(const std::string& text, const std::string& name = "device.xml");
  /// Writes the type as a description document and answers its text.
  std::string write(const morlin::device::model::DeviceTypePtr& type);

  unittest::TempFolder folder;
  util::XmlSerializer serializer;

private:
  struct Release {
    void operator()(XERCES_CPP_NAMESPACE::DOMDocument* document) const { document->release(); }
  };
  std::vector<std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, Release>> _documents;
};

} // namespace devicetest

#endif
