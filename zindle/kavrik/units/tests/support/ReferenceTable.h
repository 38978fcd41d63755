#ifndef KAVRIK_UNITS_TESTS_REFERENCETABLE_H
#define KAVRIK_UNITS_TESTS_REFERENCETABLE_H

#include <cstddef>
#include <string>
#include <vector>

namespace blocktest {

/// A table of expected block results computed outside C++ (numpy float32, Python math): a text
/// file of whitespace-separated fields whose first line names the columns; blank lines and
/// lines starting with "#" are skipped. Numbers are read exactly: floats with strtof and doubles
/// with strtod, so "nan", "inf", "-0.0" and hexadecimal forms keep their meaning.
class ReferenceTable {
public:
  /// Throws std::runtime_error naming the file and line for a missing file, a row with another
  /// number of fields than the header, or a repeated column name.
  static ReferenceTable load(const std::string& path);
#ifdef BLOCK_REFERENCES
  /// A table of the family's references/ folder.
  static ReferenceTable reference(const std::string& name) {
    return load(std::string(BLOCK_REFERENCES) + "/" + name);
  }
#endif

  std::size_t rows() const { return _rows.size(); }
  const std::vector<std::string>& columns() const { return _columns; }
  bool hasColumn(const std::string& column) const;

  // Each throws std::runtime_error for an unknown column, a row out of range or a field that is
  // not entirely a number of the kind asked for.
  const std::string& text(std::size_t row, const std::string& column) const;
  float toFloat(std::size_t row, const std::string& column) const;
  double toDouble(std::size_t row, const std::string& column) const;
  int toInt(std::size_t row, const std::string& column) const;
  /// "true"/"1" or "false"/"0".
  bool toBool(std::size_t row, const std::string& column) const;
  /// "file:line" of a row, for messages.
  std::string where(std::size_t row) const;

private:
  std::string _path;
  std::vector<std::string> _columns;
  std::vector<std::vector<std::string>> _rows;
  std::vector<std::size_t> _lines;
};

} // namespace blocktest

#endif
