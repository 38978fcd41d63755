#include "morlin/model/ProjectFile.h"

#include "morlin/model/Project.h"
#include "tessil/Exception.h"

namespace morlin {
namespace model {

const char* const ProjectFile::PlainExtension = ".vtp2";
const char* const ProjectFile::CompressedExtension = ".vtpx";
const char* const ProjectFile::SchemaFileName = "model.xsd";
const char* const ProjectFile::ModelNamespace = "http://vantel.invalid/schema/model";
const char* const ProjectFile::VariableNamespace = "http://vantel.invalid/schema/variable";
const char* const ProjectFile::DeviceNamespace = "http://vantel.invalid/schema/device";
const char* const ProjectFile::KeyValueNamespace = "http://vantel.invalid/schema/keyvalue";

util::XTime ProjectFile::defaultTimeSlice() { return util::XTime(0.01); }
bool ProjectFile::isCompressedName(const boost::filesystem::path& file) {
  return file.extension() == CompressedExtension;
}
std::string ProjectFile::readContent(const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}
XERCES_CPP_NAMESPACE::DOMDocument* ProjectFile::loadDocument(util::XmlSerializer&,
                                                             const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}
XERCES_CPP_NAMESPACE::DOMDocument* ProjectFile::loadDocument(util::XmlSerializer&, const std::string&,
                                                             const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}
boost::shared_ptr<Project>
ProjectFile::read(const boost::filesystem::path& file,
                  const boost::shared_ptr<gen::session::SerializationIdSession>& session) {
  return read(file, session, defaultTimeSlice());
}
boost::shared_ptr<Project> ProjectFile::read(const boost::filesystem::path&,
                                             const boost::shared_ptr<gen::session::SerializationIdSession>&,
                                             util::XTime) {
  throw util::Exception("not yet available");
}
XERCES_CPP_NAMESPACE::DOMDocument* ProjectFile::createDocument(util::XmlSerializer&) {
  throw util::Exception("not yet available");
}
void ProjectFile::generate(const boost::shared_ptr<Project>&, XERCES_CPP_NAMESPACE::DOMDocument*) {
  throw util::Exception("not yet available");
}
void ProjectFile::checkRepresentable(XERCES_CPP_NAMESPACE::DOMNode*, const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}
void ProjectFile::save(util::XmlSerializer&, XERCES_CPP_NAMESPACE::DOMDocument*,
                       const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}
void ProjectFile::write(const boost::shared_ptr<Project>&, const boost::filesystem::path&) {
  throw util::Exception("not yet available");
}

} // namespace model
} // namespace morlin
