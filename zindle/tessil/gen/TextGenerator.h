#ifndef TESSIL_GEN_TEXTGENERATOR_H
#define TESSIL_GEN_TEXTGENERATOR_H

#include "tessil/gen/GeneratedText.h"
#include "tessil/gen/Generator.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tessil {
namespace gen {

/// A generator that writes into a text of its own.
class TextGenerator : public Generator {
public:
  TextGenerator() : _text(GeneratedText::create()) {}
  ~TextGenerator() override = default;

  GeneratedText& buffer() { return *_text; }
  std::string generatedText() const { return _text->content(); }

private:
  boost::shared_ptr<GeneratedText> _text;
};

} // namespace gen
} // namespace tessil

#endif
