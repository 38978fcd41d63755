#ifndef TESSIL_GEN_C_CFILE_H
#define TESSIL_GEN_C_CFILE_H

#include "tessil/gen/GeneratedFile.h"
#include "tessil/gen/c/CIncludeContainer.h"

#include <string>
#include <utility>

namespace tessil {
namespace gen {
namespace c {

/// A generated C file: its #include lines, an empty line, then the text.
/// Every write, also one that writes nothing, drops the include entries; a
/// write that fails keeps them with the text.
class CFile : public GeneratedFile {
public:
  CFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
        const boost::filesystem::path& fileName, bool outputWithoutText);
  ~CFile() override;

  /// Appends the entry unless an equal one is present. Throws
  /// std::invalid_argument for a null entry.
  std::pair<CIncludeContainer::const_iterator, bool> addInclude(const CIncludePtr& include);
  /// Puts a new entry just above the entry equal to before, or last when there
  /// is none; an entry already present keeps its place.
  CIncludeContainer::const_iterator addInclude(const CIncludePtr& before, const CIncludePtr& include);

  CIncludeContainer::order_iterator getIncludesBegin() const { return _includes.beginInOrder(); }
  CIncludeContainer::order_iterator getIncludesEnd() const { return _includes.endInOrder(); }

  std::string content() const override;
  using GeneratedFile::write;
  void write(bool force) override;

private:
  CIncludeContainer _includes;
  bool _outputWithoutText;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
