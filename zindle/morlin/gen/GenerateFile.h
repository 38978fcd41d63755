#ifndef MORLIN_GEN_GENERATEFILE_H
#define MORLIN_GEN_GENERATEFILE_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/session/CMakeSession.h"
#include "tessil/gen/GeneratedFile.h"
#include "tessil/gen/c/CInclude.h"

namespace morlin {

/// Lets the object accept the generator, which writes into its own file.
template <class Generator, class Object> void generateFile(Generator& generator, Object& object) {
  object.acceptGenerator(generator);
}

/// Books the generator's file as a header of the section, generates it from the object and adds
/// a quoted include of it to the object's includes, so that code generated later for users of the
/// object includes it. Returns the file; nothing is written to disk here.
template <class Generator, class Object>
boost::shared_ptr<tessil::gen::GeneratedFile>
generateHeaderFile(Generator& generator, const boost::shared_ptr<gen::session::CMakeSession>& cmake,
                   Object& object, const std::string& section) {
  const boost::shared_ptr<tessil::gen::GeneratedFile> file = generator.filePtr();
  cmake->addHeaderFileReference(section, file);
  generateFile(generator, object);
  object.addInclude(tessil::gen::c::CInclude::create(file, tessil::gen::c::CInclude::USER_INCLUDE));
  return file;
}

/// Books the generator's file as a source of the section and generates it from the object.
template <class Generator, class Object>
boost::shared_ptr<tessil::gen::GeneratedFile>
generateSourceFile(Generator& generator, const boost::shared_ptr<gen::session::CMakeSession>& cmake,
                   Object& object, const std::string& section) {
  const boost::shared_ptr<tessil::gen::GeneratedFile> file = generator.filePtr();
  cmake->addSourceFileReference(section, file);
  generateFile(generator, object);
  return file;
}

} // namespace morlin

#endif
