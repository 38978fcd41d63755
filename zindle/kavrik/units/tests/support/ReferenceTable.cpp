/*
 * Loads a whitespace-separated text table and hands out its fields as text, numbers or booleans.
 * load() checks the shape of the whole table and keeps the fields as strings; conversion happens
 * at each access, so a malformed number shows up only when its field is read. The typed readers go
 * through text(), which checks column and row, and errors about a field carry the source line from
 * where().
 */
#include "ReferenceTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace blocktest {

namespace {

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  std::string field;
  // Extraction skips runs of spaces and tabs, so no field is ever empty and a blank line gives an
  // empty vector.
  while (in >> field) {
    result.push_back(field);
  }
  return result;
}

/// Parses the whole text with `convert` (strtof, strtod, strtol); throws when text is left over.
template <class T, class Convert>
T parse(const std::string& text, const std::string& where, const char* kind, Convert convert) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // The strto functions set errno on a range error but do not clear it on success; without this
  // reset, toInt() could take an old ERANGE for its own.
  errno = 0;
  const T value = convert(begin, &end);
  // The first test catches text with no number at all, the second a rest after it: "1.5" read as
  // an integer stops at the point and throws.
  if (end == begin || *end != '\0') {
    throw std::runtime_error(where + ": \"" + text + "\" is not a " + kind);
  }
  return value;
}

} // namespace

ReferenceTable ReferenceTable::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot read reference table " + path);
  }
  ReferenceTable table;
  table._path = path;
  std::string line;
  std::size_t number = 0;
  bool header = true;
  while (std::getline(in, line)) {
    // Skipped lines are counted too, so the number matches the line in the file.
    ++number;
    const std::vector<std::string> row = fields(line);
    // Only the first field is tested, so an indented "#" still starts a comment, while one in a
    // later field is data.
    if (row.empty() || row.front()[0] == '#') {
      continue;
    }
    const std::string where = path + ":" + std::to_string(number);
    // The first line that is not skipped becomes the header. With the header "a b", a later row "1
    // 2 3" throws with "3 fields, the header names 2".
    if (header) {
      for (const std::string& column : row) {
        if (std::count(row.begin(), row.end(), column) > 1) {
          throw std::runtime_error(where + ": column \"" + column + "\" named twice");
        }
      }
      table._columns = row;
      header = false;
    } else if (row.size() != table._columns.size()) {
      throw std::runtime_error(where + ": " + std::to_string(row.size()) + " fields, the header names " +
                               std::to_string(table._columns.size()));
    } else {
      // Both vectors grow together, so one row index finds the fields and their source line.
      table._rows.push_back(row);
      table._lines.push_back(number);
    }
  }
  // A header with no rows below it is accepted and gives rows() == 0.
  if (header) {
    throw std::runtime_error(path + ": no header line");
  }
  return table;
}

bool ReferenceTable::hasColumn(const std::string& column) const {
  return std::find(_columns.begin(), _columns.end(), column) != _columns.end();
}

const std::string& ReferenceTable::text(std::size_t row, const std::string& column) const {
  const auto found = std::find(_columns.begin(), _columns.end(), column);
  if (found == _columns.end()) {
    throw std::runtime_error(_path + ": no column \"" + column + "\"");
  }
  if (row >= _rows.size()) {
    throw std::runtime_error(_path + ": no row " + std::to_string(row));
  }
  // The column index fits every row, because load() rejects rows whose length differs from the
  // header's.
  return _rows[row][static_cast<std::size_t>(found - _columns.begin())];
}

float ReferenceTable::toFloat(std::size_t row, const std::string& column) const {
  return parse<float>(text(row, column), where(row), "float",
                      [](const char* s, char** e) { return std::strtof(s, e); });
}

double ReferenceTable::toDouble(std::size_t row, const std::string& column) const {
  return parse<double>(text(row, column), where(row), "double",
                       [](const char* s, char** e) { return std::strtod(s, e); });
}

int ReferenceTable::toInt(std::size_t row, const std::string& column) const {
  const long value = parse<long>(text(row, column), where(row), "integer",
                                 [](const char* s, char** e) { return std::strtol(s, e, 10); });
  // Both tests are needed because the size of long varies. For "3000000000", a 64-bit long holds
  // the value and the INT_MAX test rejects it; a 32-bit long cannot, so strtol clamps it and sets
  // ERANGE.
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    throw std::runtime_error(where(row) + ": \"" + text(row, column) + "\" is out of the int range");
  }
  return static_cast<int>(value);
}

bool ReferenceTable::toBool(std::size_t row, const std::string& column) const {
  const std::string& value = text(row, column);
  // The comparison is exact, so "True" or "01" throws.
  if (value == "true" || value == "1") {
    return true;
  }
  if (value == "false" || value == "0") {
    return false;
  }
  throw std::runtime_error(where(row) + ": \"" + value + "\" is not a boolean");
}

std::string ReferenceTable::where(std::size_t row) const {
  // The converters may evaluate where() before text() has rejected a bad row, so an index out of
  // range must give "?" and not touch the vector.
  return _path + ":" + (row < _lines.size() ? std::to_string(_lines[row]) : std::string("?"));
}

} // namespace blocktest
