#ifndef TESSIL_GEN_GENERATEDTEXT_H
#define TESSIL_GEN_GENERATEDTEXT_H

#include "tessil/gen/GeneratedTextBase.h"
#include "tessil/gen/oindentstream.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tessil {
namespace gen {

/// A text buffer written through a stream that indents by one tab per level.
class GeneratedText : private GeneratedTextBase, public util::oindentstream {
public:
  static boost::shared_ptr<GeneratedText> create();

  GeneratedText(const GeneratedText&) = delete;
  GeneratedText& operator=(const GeneratedText&) = delete;
  ~GeneratedText() override;

  virtual std::string content() const;
  void clearBuffer();

protected:
  GeneratedText();
};

} // namespace gen
} // namespace tessil

#endif
