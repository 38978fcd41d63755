#ifndef MORLIN_TESTS_SDF_MODEL_SDFXMLFIXTURE_H
#define MORLIN_TESTS_SDF_MODEL_SDFXMLFIXTURE_H

#include <string>
#include <vector>

#include "../SdfProgramFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"

namespace sdftest {

typedef boost::shared_ptr<morlin::gen::session::SerializationIdSession> SessionPtr;

/// The diagram fixture with the project-file form of its diagrams. Units come from dynamic
/// variants of the device "Blocks", which bind themselves to every diagram made later, so that a
/// written project reads back into a second project with a device of the same name and variants.
/// Written documents are checked against the project schema by xmllint and by lxml.
class SdfXmlFixture : public SdfProgramFixture {
protected:
  static const char* const ModelNamespace;

  void SetUp() override;
  void TearDown() override;

  /// A dynamic variant of "Blocks" named like the unit type, bound to every diagram of `into`
  /// (the fixture's project when null); answers the copy bound to `program` (the fixture's
  /// diagram when null).
  morlin::sdf::ActorVariantDescriptorPtr dynamicVariant(const std::string& typeXmlId,
                                                        morlin::sdf::Model* program = nullptr);
  /// A unit of the type's dynamic variant in `program` (the fixture's diagram when null).
  morlin::sdf::ActorPtr unit(const std::string& typeXmlId, const std::string& name,
                             morlin::sdf::Model* program = nullptr);

  /// The project document of `of` (the fixture's project when null): md:utspecs and md:sdfs
  /// written with `session` (a fresh one when empty); fails the test unless both validators
  /// accept it.
  std::string write(morlin::model::Project* of = nullptr, SessionPtr session = {});
  /// A second project with a device "Blocks" offering the same dynamic variants as the first.
  morlin::model::ProjectPtr twinProject();
  /// Reads the md:sdfs section of a project document (validated when it names the schema) into
  /// `into` and adds the programs to it.
  std::vector<morlin::sdf::ModelPtr> read(const std::string& document, morlin::model::Project& into,
                                          SessionPtr session = {});
  /// Reads md:sdfs with the given content (md:utspecs beside it) into `into` and adds the programs
  /// to it; the document is not checked against the project schema, so that documents outside the
  /// schema reach the reader.
  std::vector<morlin::sdf::ModelPtr> readSections(const std::string& utspecs, const std::string& sdfs,
                                                  morlin::model::Project& into, SessionPtr session = {});

  /// Runs xmllint and lxml with the project schema on the document; answers their verdict.
  static bool validates(const std::string& document, std::string& output);

  /// Device instances kept alive for twin projects.
  std::vector<morlin::device::model::DeviceInstancePtr> twinDevices;

private:
  std::vector<std::string> _dynamicTypes;
};

} // namespace sdftest

#endif
