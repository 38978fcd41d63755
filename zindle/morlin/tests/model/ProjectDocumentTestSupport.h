#ifndef MORLIN_TESTS_MODEL_PROJECTDOCUMENTTESTSUPPORT_H
#define MORLIN_TESTS_MODEL_PROJECTDOCUMENTTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>

#include "../sdf/UnitTestSupport.h"
#include "ModelTestSupport.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace projecttest {

/// A project document: md:model with every prefix of project files declared, around `body`.
std::string document(const std::string& body);
/// A device description file's text for the type `id` with the given content.
std::string deviceDescription(const std::string& id, const std::string& content);
/// The configuration of "Test Camera": port (int16, 3) and label (string, "cam").
extern const std::string cameraConfig;

/// Tests over the values catalogue (int16, float, string, bool; "int" is the deprecated name of
/// "int16"), the installed device types "Test Camera" (configuration above, no plug-in) and
/// "Generic", and the unit types "Test Source" (out "out": int16) and "Test Pass" (in "in", out
/// "out": int16).
class ProjectDocumentTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Parses and validates the document text as a project file and keeps it until the test ends.
  XERCES_CPP_NAMESPACE::DOMElement* parse(const std::string& text);
  /// Parses without validation (for malformed documents the schema would refuse).
  XERCES_CPP_NAMESPACE::DOMElement* parseUnvalidated(const std::string& text);
  /// Project::create over the parsed, validated document of `body`, with the 0.01 s default slice.
  morlin::model::ProjectPtr read(const std::string& body);
  morlin::model::ProjectPtr readUnvalidated(const std::string& body);
  /// The project's document text as written by the project writer.
  std::string write(const morlin::model::ProjectPtr& project);

  unittest::TempFolder folder;
  util::XmlSerializer serializer;
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> session;
  modeltest::LogCapture log;

private:
  struct Release {
    void operator()(XERCES_CPP_NAMESPACE::DOMDocument* document) const { document->release(); }
  };
  std::vector<std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, Release>> _documents;
};

} // namespace projecttest

#endif
