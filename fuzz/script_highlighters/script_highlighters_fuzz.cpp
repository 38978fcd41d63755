// Both script highlighters over a text made from the bytes (UTF-8, at most 4 KiB), set as a
// whole and then edited at its middle, so that the block states carry over from line to line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QTextCursor>
#include <QTextDocument>

#include "FuzzQtApplication.h"
#include "kavrik/units/custom/blk_custom_pythonscript_gui/PythonSyntaxHighlighter.h"
#include "tyk/lua/qt/LuaHighlighter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  if (size > 4096) {
    return 0;
  }
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
  QTextDocument lua;
  tyk::lua::qt::LuaHighlighter luaHighlighter(&lua);
  QTextDocument python;
  kavrik::units::custom::pythonscript::PythonSyntaxHighlighter pythonHighlighter(&python);
  for (QTextDocument* document : {&lua, &python}) {
    document->setPlainText(text);
    QTextCursor cursor(document);
    cursor.setPosition(document->characterCount() / 2);
    cursor.insertText("--[[\n'''\n\"\"\"");
  }
  luaHighlighter.rehighlight();
  pythonHighlighter.rehighlight();
  return 0;
}
