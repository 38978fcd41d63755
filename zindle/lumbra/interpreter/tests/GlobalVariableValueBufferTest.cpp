// The buffer of the newest global-variable values: what a poll puts into it, which lines a report
// holds and in which order, and how a value that holds line breaks or the format's own marks is
// written so that a reader still gets one variable per line.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GlobalsFixture.h"
#include "lumbra/interpreter/GlobalVariableValueBuffer.h"
#include "morlin/sim/session/VariableSession.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace {

using lumbra::interpreter::GlobalVariableValueBuffer;
using tyk::core::variant::Variant;
using History = morlin::sim::session::VariableSession::History;

/// Reads a line the way a consumer of the output does: the name up to the first ";;", the value up
/// to the final " ##". False when the line is not one of ours.
bool readLine(const std::string& line, std::string& name, std::string& value) {
  const std::string head = "## ", tail = " ##";
  // The length is checked first because both compares count on it: a line shorter than the tail
  // would make line.size() - tail.size() wrap around and compare throw. The 2 stands for the ";;",
  // so the shortest line accepted is "## ;; ##" with 3 + 2 + 3 = 8 characters, an empty name and
  // an empty value.
  if (line.size() < head.size() + 2 + tail.size() || line.compare(0, head.size(), head) != 0 ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  const std::string body = line.substr(head.size(), line.size() - head.size() - tail.size());
  // Splitting at the first ";;" lets a value hold further ones: the body "text;;a;;b" gives the
  // name "text" and the value "a;;b".
  const auto split = body.find(";;");
  if (split == std::string::npos) {
    return false;
  }
  name = body.substr(0, split);
  value = body.substr(split + 2);
  return true;
}

/// The text with every line break as the two characters "\n".
std::string escaped(std::string text) {
  // The search resumes where the replacement was put. Neither of its two characters is a line
  // break, so the loop moves on and ends.
  for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    text.replace(at, 1, "\\n");
  }
  return text;
}

// Values are inserted in list order, so the last one is the newest. An empty list gives a history
// with buffers but no value, unlike History(), which is made without them.
History historyOf(const std::vector<Variant>& values) {
  const auto buffer = plugin::gui::VariableHistoryBuffer::create(values.size() + 1);
  for (const Variant& value : values) {
    buffer->insert(value);
  }
  return History(buffer, plugin::gui::PropertyBuffer::create());
}

class GlobalVariableValueBufferTest : public interpretertest::GlobalsFixture {
protected:
  /// One report as the output thread makes it: a poll of the run, then the buffer with clear.
  std::string report(GlobalVariableValueBuffer& buffer) {
    // The poll hands the run's writes to the buffer, so it has to precede the output. It needs a
    // session, so a test calls startRun before its first report.
    session->pollHistory();
    std::ostringstream out;
    buffer.output(out, true);
    return out.str();
  }
};

TEST_F(GlobalVariableValueBufferTest, HoldsAnEmptyEntryPerGlobalVariableInNameOrder) {
  addGlobal("speed");
  addGlobal("Zeta");
  addGlobal("alpha", "int16");
  GlobalVariableValueBuffer buffer(project);

  ASSERT_EQ(3, buffer.count());
  std::vector<std::string> names;
  for (auto it = buffer.constBegin(); it != buffer.constEnd(); ++it) {
    names.push_back(it->first);
    EXPECT_TRUE(it->second.isEmpty()) << it->first;
  }
  // Upper case sorts before lower case: 'Z' is 0x5A and 'a' is 0x61, so "Zeta" leads although it
  // was added second.
  EXPECT_EQ((std::vector<std::string>{"Zeta", "alpha", "speed"}), names) << "byte-wise order";

  const std::string empty = Variant().toString();
  EXPECT_EQ("## Zeta;;" + empty + " ##\n## alpha;;" + empty + " ##\n## speed;;" + empty + " ##\n",
            buffer.toString())
      << "without clear every variable is written";
  std::ostringstream out;
  // Output is called directly instead of through report, as this test starts no run and there is
  // no session to poll.
  buffer.output(out, true);
  EXPECT_EQ("", out.str()) << "with clear, variables without a value are left out";
}

TEST_F(GlobalVariableValueBufferTest, AReportHoldsTheVariablesWrittenSinceTheLastOneInNameOrder) {
  const auto speed = addGlobal("speed");
  const auto alpha = addGlobal("alpha", "int16");
  addGlobal("idle");
  GlobalVariableValueBuffer buffer(project);
  startRun();

  EXPECT_EQ("", report(buffer)) << "nothing written yet";

  write(speed, Variant::fromFloat(0.5f));
  write(alpha, Variant(std::int16_t(3)));
  EXPECT_EQ("## alpha;;" + Variant(std::int16_t(3)).toString() + " ##\n## speed;;" +
                Variant::fromFloat(0.5f).toString() + " ##\n",
            report(buffer))
      << "name order, not the order of the writes";
  EXPECT_EQ("", report(buffer)) << "a report empties what it wrote";

  // All three writes happen before the next poll, so 1.0 and 2.0 are superseded by 2.25 and get no
  // line of their own.
  for (float value : {1.0f, 2.0f, 2.25f}) {
    write(speed, Variant::fromFloat(value));
  }
  EXPECT_EQ("## speed;;" + Variant::fromFloat(2.25f).toString() + " ##\n", report(buffer))
      << "written three times between two reports: once, with the newest value";
  // Clearing empties the values but keeps the entries: all three variables are still listed,
  // including "idle", which was never written.
  EXPECT_EQ("## alpha;;" + Variant().toString() + " ##\n## idle;;" + Variant().toString() +
                " ##\n## speed;;" + Variant().toString() + " ##\n",
            buffer.toString());
}

TEST_F(GlobalVariableValueBufferTest, TheStartValueIsNoNewValueButTheSameNumberWrittenAgainIs) {
  const auto speed = addGlobal("speed");
  const auto other = addGlobal("other");
  // This goes to the variable itself while no session exists, which makes 7 the start value of the
  // run created below.
  speed->write(Variant::fromFloat(7.0f)); // as the command line sets it before the run
  GlobalVariableValueBuffer buffer(project);
  startRun();
  EXPECT_EQ("", report(buffer)) << "the first poll hands out the start values";

  // The number does not decide what counts as new. The value read back from the variable is not
  // reported, while a freshly made 7 in the next write is.
  write(speed, speed->read());
  EXPECT_EQ("", report(buffer)) << "the very start value, written back";
  write(speed, Variant::fromFloat(7.0f));
  write(other, Variant::fromFloat(0.0f));
  EXPECT_EQ("## other;;" + Variant::fromFloat(0.0f).toString() + " ##\n## speed;;" +
                Variant::fromFloat(7.0f).toString() + " ##\n",
            report(buffer))
      << "values the run wrote, equal to the start values or not";
}

TEST_F(GlobalVariableValueBufferTest, StreamingTheBufferIsAReportWithClear) {
  const auto speed = addGlobal("speed");
  GlobalVariableValueBuffer buffer(project);
  startRun();
  write(speed, Variant::fromFloat(4.0f));
  session->pollHistory();

  std::ostringstream out;
  EXPECT_EQ(&out, &(out << buffer));
  // The first streaming has already emptied the entry, so this one adds nothing and the text holds
  // a single line.
  out << buffer;
  EXPECT_EQ("## speed;;" + Variant::fromFloat(4.0f).toString() + " ##\n", out.str());
}

// Calls on_notify by hand, without a session, so that role, source and payload can be varied one
// at a time against a notification known to be accepted.
TEST_F(GlobalVariableValueBufferTest, OnlyTheValueHistoryOfAGlobalVariableCounts) {
  const auto speed = addGlobal("speed");
  GlobalVariableValueBuffer buffer(project);
  const Variant kept = Variant::fromFloat(1.0f);
  buffer.on_notify(morlin::observer::VALUE_HISTORY, speed.get(),
                   Variant(historyOf({Variant::fromFloat(0.0f), kept})));
  ASSERT_EQ(kept, buffer.value("speed")) << "the newest value of the history";

  struct Case {
    const char* what;
    morlin::observer::DataRole role;
    const morlin::observer::Observable* source;
    Variant payload;
  };
  // Where a payload carries a value it is 9, so a notification wrongly accepted would show as 9 in
  // place of the kept 1. The cases run on one buffer without a reset, hence each must leave the
  // entry as it found it.
  const Case cases[] = {
      {"another role", morlin::observer::VALUE_CHANGED, speed.get(),
       Variant(historyOf({Variant::fromFloat(9.0f)}))},
      {"a source that is no global variable", morlin::observer::VALUE_HISTORY, project.get(),
       Variant(historyOf({Variant::fromFloat(9.0f)}))},
      {"only properties changed", morlin::observer::VALUE_HISTORY, speed.get(), Variant(historyOf({}))},
      {"a payload of another kind", morlin::observer::VALUE_HISTORY, speed.get(), Variant::fromFloat(9.0f)},
      {"a payload without buffers", morlin::observer::VALUE_HISTORY, speed.get(), Variant(History())},
  };
  for (const Case& c : cases) {
    buffer.on_notify(c.role, c.source, c.payload);
    EXPECT_EQ(kept, buffer.value("speed")) << c.what;
    // A count of 1 also rules out that a refused notification added an entry, for instance for the
    // project as source.
    EXPECT_EQ(1, buffer.count()) << c.what;
  }
}

TEST_F(GlobalVariableValueBufferTest, VariablesAddedAfterTheBufferAreNeverReported) {
  const auto speed = addGlobal("speed");
  GlobalVariableValueBuffer buffer(project);
  // Added before the run starts, so the session accepts writes to it, yet after the buffer took
  // its entries from the project.
  const auto late = addGlobal("late");
  startRun();
  write(speed, Variant::fromFloat(1.0f));
  write(late, Variant::fromFloat(2.0f));
  EXPECT_EQ("## speed;;" + Variant::fromFloat(1.0f).toString() + " ##\n", report(buffer));
  EXPECT_FALSE(buffer.contains("late"));
}

TEST_F(GlobalVariableValueBufferTest, ValuesFindTheirEntryAfterACopyOfTheMapOrARename) {
  const auto speed = addGlobal("speed");
  const auto alpha = addGlobal("alpha");
  GlobalVariableValueBuffer buffer(project);
  startRun();
  write(speed, Variant::fromFloat(1.0f));
  // The text is dropped; the call is made to empty the entry, so the copy taken next holds an
  // empty value for "speed".
  report(buffer);

  {
    // A copy shares the entries until one side writes; the buffer then writes its own.
    const tyk::core::Map<std::string, Variant> copy = buffer;
    write(speed, Variant::fromFloat(2.0f));
    session->pollHistory();
    EXPECT_TRUE(copy.value("speed").isEmpty());
    EXPECT_EQ(Variant::fromFloat(2.0f).toString(), buffer.value("speed").toString());
  }
  write(speed, Variant::fromFloat(3.0f));
  write(alpha, Variant::fromFloat(4.0f));
  EXPECT_EQ("## alpha;;" + Variant::fromFloat(4.0f).toString() + " ##\n## speed;;" +
                Variant::fromFloat(3.0f).toString() + " ##\n",
            report(buffer))
      << "after the copy went";

  // The preceding report emptied the "speed" entry, so only the line under the new name is
  // expected.
  speed->setVarName("velocity");
  write(speed, Variant::fromFloat(5.0f));
  EXPECT_EQ("## velocity;;" + Variant::fromFloat(5.0f).toString() + " ##\n", report(buffer))
      << "a renamed variable's values go to an entry of its new name";
}

// There is no expectation at the end: the test passes if the poll returns normally. The write made
// while the buffer lived is still undelivered when it is destroyed, which gives the poll something
// to hand out.
TEST_F(GlobalVariableValueBufferTest, TheBufferStopsObservingWhenItGoes) {
  const auto speed = addGlobal("speed");
  startRun();
  {
    GlobalVariableValueBuffer buffer(project);
    write(speed, Variant::fromFloat(1.0f));
  }
  session->pollHistory(); // would reach a destroyed observer
}

// A plain TEST, since formatLine is called on the class and needs neither project nor session.
TEST(GlobalVariableValueBufferLineTest, OneVariableStaysOneLineThatReadsBackWhole) {
  struct Case {
    const char* name;
    const char* value;
    const char* line;
  };
  // Only the line feed is rewritten; tab, carriage return, backslash and the UTF-8 bytes pass
  // unchanged. Marks inside a value need no escaping because the reader cuts at the first ";;" and
  // removes just the last " ##": "## text;;ends with ## ##" still yields "ends with ##".
  const Case cases[] = {
      {"speed", "0.5", "## speed;;0.5 ##"},
      {"text", "", "## text;; ##"},
      {"text", "first\nsecond\n", "## text;;first\\nsecond\\n ##"},
      {"text", "a;;b", "## text;;a;;b ##"},
      {"text", ";;", "## text;;;; ##"},
      {"text", "## not a line ##", "## text;;## not a line ## ##"},
      {"text", "ends with ##", "## text;;ends with ## ##"},
      {"text", "tab\tcarriage\rback\\slash \xc3\xa4", "## text;;tab\tcarriage\rback\\slash \xc3\xa4 ##"},
      {"two\nlines", "v", "## two\\nlines;;v ##"},
  };
  for (const Case& c : cases) {
    const std::string line = GlobalVariableValueBuffer::formatLine(c.name, Variant::fromStdString(c.value));
    EXPECT_EQ(c.line, line) << c.name << " = " << c.value;
    EXPECT_EQ(std::string::npos, line.find('\n')) << c.value;
    std::string name, value;
    ASSERT_TRUE(readLine(line, name, value)) << line;
    // Reading does not turn the two characters back into a line break, so name and value are
    // compared with their escaped forms.
    EXPECT_EQ(escaped(c.name), name);
    EXPECT_EQ(escaped(c.value), value) << "the reader gets the whole value back, line breaks as \\n";
  }
}

TEST_F(GlobalVariableValueBufferTest, ATextValueWithTheFormatsMarksStaysOneReadableLine) {
  const auto note = addGlobal("note", "string");
  GlobalVariableValueBuffer buffer(project);
  startRun();
  write(note, Variant::fromStdString("a;;b\n## c ##"));
  const std::string text = report(buffer);
  EXPECT_EQ("## note;;a;;b\\n## c ## ##\n", text);
  std::string name, value;
  // The report ends its line with a line feed, which readLine would not accept after the " ##", so
  // the last character is cut off.
  ASSERT_TRUE(readLine(text.substr(0, text.size() - 1), name, value));
  EXPECT_EQ("note", name);
  EXPECT_EQ("a;;b\\n## c ##", value);
}

} // namespace
