// Code templates from files: loading, the choice of variant by tool chain and specialisation, the
// content elements, code references and their confinement to the description's folder, and the
// expansion of a step template compiled and run by gcc in both token modes.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../sdf/UnitTestSupport.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/CodeTemplateSpecializationNotFound.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/UndefinedCodeTemplateToken.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CSourceFile.h"

namespace {

namespace fs = boost::filesystem;
using morlin::CodeTemplate;
using morlin::CodeTemplatePtr;
using morlin::gen::build::ToolChain;
using morlin::gen::build::ToolChainPtr;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;

// Sets just the id, which is what the variants' toolchain names are matched against.
ToolChainPtr toolChain(const char* id) {
  return ToolChain::create(util::XmlString(id), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
}

// Puts the variants into a root element that declares the namespaces and names the schema. The
// fragments are inserted as they are, so callers have to supply well-formed XML.
std::string templateText(const std::string& toolchains) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
         " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">" +
         toolchains + "</tmpl:codetemplate>\n";
}

// CDATA lets the code hold quotes, "<" and "&" unescaped; it must not contain the sequence that
// closes a CDATA section.
std::string code(const std::string& text) {
  return "<tmpl:content><tmpl:code><![CDATA[" + text + "]]></tmpl:code></tmpl:content>";
}

std::string variant(const char* name, const std::string& templates) {
  return std::string("<tmpl:toolchain tmpl:name=\"") + name + "\">" + templates + "</tmpl:toolchain>";
}

// An ofstream does not create folders, so the parents come first. The stream is a temporary and is
// closed at the end of the statement, so the file is complete when a template is loaded from it.
// An existing file is replaced.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << text;
}

/// Templates written into a temporary folder, a unit type with the type templates T and U, and a
/// specialisation binding T to int16 and U to float.
class CodeTemplateExpandTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    unit = morlin::sdf::BasicActorType::create("Adder");
    // Both type templates admit int16 and float and start out as int16, so the unit itself does
    // not tell T from U; the binding below does.
    for (const char* name : {"T", "U"}) {
      const morlin::model::TypePtr created = morlin::model::TypeTemplate::create(name);
      auto& t = static_cast<morlin::model::TypeTemplate&>(*created);
      t.addSpecialization(int16->getId(true));
      t.addSpecialization(floatType->getId(true));
      t.setDefaultSpecializationId(int16->getId(true));
      t.setCurrentSpecializationId(int16->getId(true));
      unit->addType(created->getId(true), name, created);
    }
    for (const auto& pair : {std::make_pair("T", int16), std::make_pair("U", floatType)}) {
      // Works on a clone, so choosing float for U in the binding leaves the unit's own type
      // template at int16.
      const morlin::model::TypePtr clone = unit->getType(util::XmlString(pair.first))->clone();
      static_cast<morlin::model::TypeTemplate&>(*clone).setCurrentSpecializationId(pair.second->getId(true));
      binding.addType(clone->getId(true), clone->getXmlId(true), clone);
    }
    // Created only after the binding is filled, as it is made from the binding's types.
    specialization = morlin::sdf::ActorTypeSpecialization::create(unit, binding);
    // No platform and the plain level. The "app_" prefix turns up in generated names such as
    // app_sfc_step.
    session = CodegenSession::create(folder.path() / "out", nullptr, gcc, morlin::gen::SERVICE_LEVEL_PLAIN, 1,
                                     nullptr, "app_");
  }

  // Loads under the default name write to the same file. Another name moves the template to
  // another folder, and with it the place where its code references are looked up.
  CodeTemplatePtr load(const std::string& toolchains, const std::string& name = "unit/tmpl.xml") {
    const fs::path file = folder / name;
    writeFile(file, templateText(toolchains));
    return CodeTemplate::create(file);
  }

  /// The file text after expanding the template.
  std::string expand(const CodeTemplatePtr& codeTemplate, const ToolChainPtr& chain,
                     const morlin::sdf::ActorTypeSpecializationPtr& which) {
    // A new file object for each expansion, so includes and text from an earlier one do not mix
    // in.
    const auto file = tessil::gen::c::CSourceFile::create(folder.path() / "out", "", "x.c");
    codeTemplate->expand(chain, *file, which, *session);
    // Copied into a local string, so that clearing the buffer does not take the result with it.
    const std::string text = file->content();
    file->clearBuffer();
    return text;
  }

  // Declared first and therefore destroyed last, after the session whose output path lies inside
  // it.
  unittest::TempFolder folder;
  morlin::sdf::ActorTypePtr unit;
  morlin::model::TypeRegistry binding;
  morlin::sdf::ActorTypeSpecializationPtr specialization;
  ToolChainPtr gcc = toolChain("gcc");
  ToolChainPtr arm = toolChain("arm");
  CodegenSessionPtr session;
};

TEST_F(CodeTemplateExpandTest, ChoosesTheVariantOfTheToolChainElseDefault) {
  const CodeTemplatePtr both = load(variant("default", "<tmpl:template>" + code("D") + "</tmpl:template>") +
                                    variant("gcc", "<tmpl:template>" + code("G") + "</tmpl:template>"));
  // The expected texts begin with a line break because an empty line separates the includes from
  // the code, even when there are no includes.
  EXPECT_EQ("\nG", expand(both, gcc, nullptr));
  EXPECT_EQ("\nD", expand(both, arm, nullptr));
  const CodeTemplatePtr gccOnly = load(variant("gcc", "<tmpl:template>" + code("G") + "</tmpl:template>"));
  try {
    expand(gccOnly, arm, nullptr);
    FAIL() << "no variant for arm";
  } catch (const morlin::CodeTemplateSpecializationNotFound& e) {
    EXPECT_STREQ("No matching specialization for code template.", e.what());
  }
  // The tool chain's own variant is taken even when only "default" would fit the specialisation.
  const CodeTemplatePtr strict = load(
      variant("gcc",
              "<tmpl:template><tmpl:typeTemplate tmpl:name=\"T\"><tmpl:specialization tmpl:type=\"bool\"/>"
              "</tmpl:typeTemplate>" +
                  code("G") + "</tmpl:template>") +
      variant("default", "<tmpl:template>" + code("D") + "</tmpl:template>"));
  // arm has no variant of its own and falls back to "default". gcc below has one whose T accepts
  // only bool, and T is int16 here, so it fails instead of falling back.
  EXPECT_EQ("\nD", expand(strict, arm, specialization));
  try {
    expand(strict, gcc, specialization);
    FAIL() << "gcc's variant has no fitting template";
  } catch (const morlin::CodeTemplateSpecializationNotFound& e) {
    // With a specialisation at hand the message also names it; the null one above gave the short
    // form.
    EXPECT_EQ("No matching specialization for code template (specialization: " +
                  specialization->getIdentifier(session->serializationIDs(), nullptr) + ").",
              std::string(e.what()));
  }
}

TEST_F(CodeTemplateExpandTest, MatchesSpecializationsByTypeTemplates) {
  struct Case {
    const char* name;
    // Conditions of the first of two templates. The second has none and so accepts whatever the
    // first refuses.
    std::string typeTemplates;
    bool matches;
  };
  const auto spec = [](const char* name, const std::string& children) {
    return std::string("<tmpl:typeTemplate tmpl:name=\"") + name + "\">" + children + "</tmpl:typeTemplate>";
  };
  const auto type = [](const char* id) {
    return std::string("<tmpl:specialization tmpl:type=\"") + id + "\"/>";
  };
  const auto group = [](const char* name) {
    return std::string("<tmpl:specializationGroup tmpl:group=\"") + name + "\"/>";
  };
  // The specialisation has T as int16 and U as float. A template with conditions has to cover
  // both, so listing T alone is refused. Children of one typeTemplate are alternatives: bool fails
  // but int16 after it accepts. Names the unit does not have, such as Q, are skipped, and of two
  // entries for T the first counts. An entry without children accepts nothing.
  const Case cases[] = {
      {"no type templates", "", true},
      {"both listed", spec("T", type("int16")) + spec("U", type("float")), true},
      {"one of two listed", spec("T", type("int16")), false},
      {"wrong type", spec("T", type("float")) + spec("U", type("float")), false},
      {"second child accepts", spec("T", type("bool") + type("int16")) + spec("U", type("float")), true},
      {"groups", spec("T", group("numbers")) + spec("U", group("numbers")), true},
      {"unknown name ignored", spec("Q", type("bool")) + spec("T", type("int16")) + spec("U", type("float")),
       true},
      {"repeated name ignored", spec("T", type("int16")) + spec("T", type("bool")) + spec("U", type("float")),
       true},
      {"nothing accepts", spec("T", "") + spec("U", type("float")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CodeTemplatePtr codeTemplate =
        load(variant("default", "<tmpl:template>" + c.typeTemplates + code("M") +
                                    "</tmpl:template><tmpl:template>" + code("F") + "</tmpl:template>"));
    // M comes from the template with the row's conditions, F from the one without. A refused row
    // therefore also shows that the search goes on to the next template.
    EXPECT_EQ(c.matches ? "\nM" : "\nF", expand(codeTemplate, gcc, specialization));
  }
}

TEST_F(CodeTemplateExpandTest, AnUnknownGroupIsLoggedAndTheNextSiblingMayAccept) {
  modeltest::LogCapture log;
  const CodeTemplatePtr codeTemplate = load(variant(
      "default",
      "<tmpl:template><tmpl:typeTemplate tmpl:name=\"T\"><tmpl:specializationGroup tmpl:group=\"g\"/>"
      "<tmpl:specialization tmpl:type=\"int16\"/></tmpl:typeTemplate><tmpl:typeTemplate tmpl:name=\"U\">"
      "<tmpl:specializationGroup tmpl:group=\"numbers\"/></tmpl:typeTemplate>" +
          code("M") + "</tmpl:template>"));
  // The group "g" does not exist, but the int16 beside it still accepts T, so the problem is
  // logged without stopping the expansion.
  EXPECT_EQ("\nM", expand(codeTemplate, gcc, specialization));
  const std::vector<std::string> problems = unittest::problems(log);
  // Exactly one entry: the group "numbers" used for U is defined and must not be reported. The
  // entry has to name the group, the template file and the element.
  ASSERT_EQ(1u, problems.size());
  EXPECT_NE(std::string::npos, problems[0].find("Data type group \"g\" has not been defined in types.xml!"));
  EXPECT_NE(std::string::npos, problems[0].find("tmpl.xml"));
  EXPECT_NE(std::string::npos, problems[0].find("tmpl:specializationGroup"));
}

TEST_F(CodeTemplateExpandTest, WritesContentElements) {
  // The first code element holds the plain letter a before its CDATA section, and u.h is included
  // twice. Only the CDATA text b reaches the output, and u.h appears once.
  const CodeTemplatePtr codeTemplate = load(variant(
      "default", "<tmpl:template><tmpl:content><tmpl:code>a<![CDATA[b]]></tmpl:code>"
                 "<tmpl:include tmpl:file=\"u.h\" tmpl:type=\"user\"/><tmpl:include tmpl:file=\"s.h\" "
                 "tmpl:type=\"system\"/><tmpl:include tmpl:file=\"u.h\" tmpl:type=\"user\"/>"
                 "<tmpl:code><![CDATA[\n{\n]]></tmpl:code><tmpl:enterRef/><tmpl:leaveRef/><tmpl:programRef/>"
                 "<tmpl:code><![CDATA[}\n]]></tmpl:code></tmpl:content></tmpl:template>"));
  // Includes are gathered ahead of the code wherever they stand in the template. At the plain
  // level enterRef and leaveRef write nothing, whereas programRef brings in its headers and the
  // step call with the break.
  EXPECT_EQ("#include \"u.h\"\n#include <s.h>\n#include \"sfc/app_sfc.h\"\n#include \"qz/codegen.h\"\n"
            "#include \"qz/stdtypes.h\"\n\nb\n{\n"
            "\tstatic qz_sfc_itemCallback_t next = 0;\n\tnext = app_sfc_step(next);\n\tif (!next) {\n"
            "\t\t/* Break the main loop */\n\t\tbreak;\n\t}\n}\n",
            expand(codeTemplate, gcc, nullptr));
  // The same template in a session at debug level and with an empty prefix: enterRef and leaveRef
  // now produce calls and need a further header, and the step function loses its "app_".
  session = CodegenSession::create(folder.path() / "out", nullptr, gcc, morlin::gen::SERVICE_LEVEL_DEBUG, 1,
                                   nullptr, "");
  session->setProject(morlin::model::Project::create());
  EXPECT_EQ("#include \"u.h\"\n#include <s.h>\n#include \"qz/remote/debug.h\"\n#include \"sfc/sfc.h\"\n"
            "#include \"qz/codegen.h\"\n#include \"qz/stdtypes.h\"\n\nb\n{\n"
            "\tqz_debug_enterState(1);\n\tqz_debug_leaveState(/*1*/);\n"
            "\tstatic qz_sfc_itemCallback_t next = 0;\n\tnext = sfc_step(next);\n\tif (!next) {\n"
            "\t\t/* Break the main loop */\n\t\tbreak;\n\t}\n}\n",
            expand(codeTemplate, gcc, nullptr));
}

TEST_F(CodeTemplateExpandTest, AnyOtherContentElementIsAnUndefinedToken) {
  // Read from memory without naming a schema, so the unknown element gets as far as expansion.
  // Creating the template succeeds; the error comes from expand().
  modeltest::XmlFixture xml(
      "<unit:step xmlns:tmpl=\"urn:t\"><tmpl:toolchain tmpl:name=\"default\"><tmpl:template>"
      "<tmpl:content><tmpl:bogus/></tmpl:content></tmpl:template></tmpl:toolchain>"
      "<tmpl:other/></unit:step>");
  const CodeTemplatePtr codeTemplate = CodeTemplate::create(xml.first());
  try {
    expand(codeTemplate, gcc, nullptr);
    FAIL() << "tmpl:bogus accepted";
  } catch (const morlin::UndefinedCodeTemplateToken& e) {
    EXPECT_STREQ("Encountered undefined token tmpl:bogus!", e.what());
  }
}

TEST_F(CodeTemplateExpandTest, AFileThatDoesNotLoadGivesAnEmptyTemplate) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The first row is not written at all. The others exist but are cut off, lack what the schema
  // asks for, or hold a single blank.
  const Case cases[] = {{"missing", ""},
                        {"malformed", "<tmpl:codetemplate"},
                        {"invalid", templateText("<tmpl:toolchain/>")},
                        {"empty", " "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / (std::string(c.name) + ".xml");
    if (std::string(c.name) != "missing") {
      writeFile(file, c.text);
    }
    // Opened after the file is written and anew for each row, so the count below covers this load
    // alone.
    modeltest::LogCapture log;
    // Loading does not throw. It logs one error that begins with the full path and gives a
    // template without element, file name or attributes; the failure reaches the caller when it is
    // expanded.
    const CodeTemplatePtr codeTemplate = CodeTemplate::create(file);
    const std::vector<std::string> problems = unittest::problems(log);
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ(0u, problems[0].find("Failed to load file \"" + file.string() + "\"."));
    EXPECT_TRUE(log.messages()[0].first == tessil::Log::VerbosityError);
    EXPECT_FALSE(codeTemplate->element());
    EXPECT_TRUE(codeTemplate->sourceFilename().empty());
    EXPECT_TRUE(codeTemplate->attributes(gcc).empty());
    EXPECT_THROW(expand(codeTemplate, gcc, nullptr), morlin::CodeTemplateSpecializationNotFound);
  }
}

TEST_F(CodeTemplateExpandTest, AttributesOfTheFirstVariant) {
  const CodeTemplatePtr codeTemplate =
      load(variant("default",
                   "<tmpl:template><tmpl:attributes><kv:item kv:key=\"inline-allowed\" kv:value=\"true\"/>"
                   "</tmpl:attributes></tmpl:template><tmpl:template/>") +
           variant("gcc", "<tmpl:template/>"));
  EXPECT_TRUE(codeTemplate->attributes(arm).getBooleanValue("inline-allowed", false));
  EXPECT_TRUE(codeTemplate->attributes(gcc).empty());
  EXPECT_EQ("tmpl.xml", codeTemplate->sourceFilename().filename().string());
}

/// Code references: the excerpts of a source beside the template.
class CodeReferenceTest : public CodeTemplateExpandTest {
protected:
  // The folder part of name decides where the template lies, and so which files the reference may
  // reach.
  std::string reference(const std::string& attributes, const std::string& name = "unit/tmpl.xml") {
    return expand(load(variant("default", "<tmpl:template><tmpl:content><tmpl:codeRef " + attributes +
                                              "/></tmpl:content></tmpl:template>"),
                       name),
                  gcc, nullptr);
  }
};

TEST_F(CodeReferenceTest, CollectsSectionsRangesAndWholeFiles) {
  writeFile(folder / "unit/src.c",
            "int a;\n/* @X */ int b;\nint b2;\n   c(); /* X@ */\nint d;\n/* @B */\ne();\n"
            "/* @E */ f();\n/* @X */\ng();\n");
  struct Case {
    const char* attributes;
    const char* text;
  };
  // Section X opens in the second line, closes at "X@", and opens again near the end, where it
  // runs to the end of the file. That gives b, b2, c and then g. Code after the opening marker on
  // the same line is kept, and the blanks before c() are dropped. From B to E just e() remains. A
  // begin without an end takes the whole file, markers included.
  const Case cases[] = {
      {"tmpl:file=\"src.c\" tmpl:section=\"X\"", "\nint b;\nint b2;\nc();\ng();\n"},
      {"tmpl:file=\"src.c\" tmpl:begin=\"B\" tmpl:end=\"E\"", "\ne();\n"},
      {"tmpl:file=\"src.c\" tmpl:begin=\"B\"",
       "\nint a;\n/* @X */ int b;\nint b2;\n   c(); /* X@ */\nint d;\n"
       "/* @B */\ne();\n/* @E */ f();\n/* @X */\ng();\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(c.text, reference(c.attributes));
  }
  try {
    reference("tmpl:file=\"src.c\" tmpl:section=\"X\" tmpl:begin=\"B\" tmpl:end=\"E\"");
    FAIL() << "section and range accepted";
  } catch (const util::Exception& e) {
    EXPECT_STREQ("Code references must either use section attribute or begin/end attributes, but not both!",
                 e.what());
  }
}

TEST_F(CodeReferenceTest, OnlyRegularFilesInsideTheDescriptionsFolderAreRead) {
  writeFile(folder / "secret.c", "secret\n");
  writeFile(folder / "unit/ok.c", "ok\n");
  fs::create_directories(folder / "unit/dir");
  // Two links inside the folder: this one leads out of it and must be refused, while inner.c leads
  // to a file inside and must work, so what counts is where a link ends.
  fs::create_symlink(folder / "secret.c", folder / "unit/link.c");
  fs::create_symlink(folder / "unit/ok.c", folder / "unit/inner.c");
  // Opening a pipe that nobody writes to would block the test, so it has to be recognised as no
  // regular file before it is read.
  ASSERT_EQ(0, ::mkfifo((folder / "unit/fifo.c").c_str(), 0600));
  struct Case {
    std::string file;
    bool readable;
  };
  // The third row climbs out of dir and back into the folder, which is allowed because the result
  // stays inside. The empty name stands for the folder itself. Absolute paths are refused just
  // like those that climb out.
  const Case cases[] = {
      {"ok.c", true},
      {"inner.c", true},
      {"./dir/../ok.c", true},
      {"missing.c", false},
      {"../secret.c", false},
      {(folder / "secret.c").string(), false},
      {"link.c", false},
      {"dir", false},
      {"fifo.c", false},
      {"/dev/zero", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.readable) {
      EXPECT_EQ("\nok\n", reference("tmpl:file=\"" + c.file + "\""));
      continue;
    }
    try {
      reference("tmpl:file=\"" + c.file + "\"");
      ADD_FAILURE() << "read";
    } catch (const util::Exception& e) {
      // The message shows the path as the template gave it, joined to the folder, with dots and
      // links left unresolved.
      EXPECT_EQ("Unable to open \"" + (folder / "unit" / c.file).string() +
                    "\", which is referenced from within a code template!",
                std::string(e.what()));
    }
  }
}

TEST_F(CodeReferenceTest, FolderNamesThatNeedEscapesInAUri) {
  // The name contains a literal %41. If the path were decoded as a URI without having been encoded
  // first, it would turn into "a bA" and the file would not be found.
  writeFile(folder / "a b%41/ok.c", "ok\n");
  EXPECT_EQ("\nok\n", reference("tmpl:file=\"ok.c\"", "a b%41/tmpl.xml"));
  // A template made from an element of a document read from a "file:" URI.
  writeFile(folder / "c d/ok.c", "ok\n");
  // Left empty because the template comes from the text below; this path serves only as the
  // document's address.
  writeFile(folder / "c d/unit.xml", "");
  const std::string uri = "file://" + (folder / "c%20d/unit.xml").string();
  const std::string text =
      "<unit:step xmlns:tmpl=\"urn:t\"><tmpl:toolchain tmpl:name=\"default\"><tmpl:template>"
      "<tmpl:content><tmpl:codeRef tmpl:file=\"ok.c\"/></tmpl:content></tmpl:template>"
      "</tmpl:toolchain></unit:step>";
  modeltest::XmlFixture xml(text);
  // The document was parsed from memory, so its address is set by hand. The reference is found
  // only if %20 is decoded to the blank in "c d".
  xml.root()->getOwnerDocument()->setDocumentURI(util::XmlString(uri));
  EXPECT_EQ("\nok\n", expand(CodeTemplate::create(xml.first()), gcc, nullptr));
}

// A platform's templates may reach the platform's whole folder.
TEST_F(CodeReferenceTest, PlatformTemplatesReachThePlatformFolder) {
  writeFile(folder / "platform/src/main.c", "main\n");
  const std::string text = "tmpl:file=\"../src/main.c\"";
  // The session from SetUp has no platform, so the reference is confined to the templates folder
  // and "../src" lies outside it.
  EXPECT_THROW(reference(text, "platform/templates/main.xml"), util::Exception);
  // The same reference succeeds once the session's platform has the folder that holds both
  // templates and src.
  session = CodegenSession::create(
      folder.path() / "out",
      morlin::gen::build::Platform::create(util::XmlString("p"), util::XmlString("p"), folder / "platform"),
      gcc, morlin::gen::SERVICE_LEVEL_PLAIN, 1, nullptr, "");
  EXPECT_EQ("\nmain\n", reference(text, "platform/templates/main.xml"));
}

// The step code of a unit, compiled by gcc around a small harness, in both token modes.
TEST_F(CodeTemplateExpandTest, GccCompilesAndRunsTheExpandedStep) {
  // Skips rather than fails on machines without gcc; its output is discarded.
  if (std::system("gcc --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no gcc";
  }
  // Each token is a comment naming a port or state, a value, and an empty comment that ends it.
  // The template is therefore lexically plain C, and expansion replaces the whole token: the one
  // for y becomes *y or buf[1].
  const CodeTemplatePtr step = load(
      variant("default", "<tmpl:template>" +
                             code("/*$out(\"y\")*/0/**/ = /*$in(\"u\")*/1/**/ + /*$state(\"k\")*/2/**/;") +
                             "</tmpl:template>"));
  struct Case {
    const char* name;
    bool inlined;
    const char* expected;
    const char* before;
    const char* after;
  };
  // Both harnesses feed u = 2 and k = 3, so either form has to print 5. Encapsulated code sees its
  // output and state as pointers of a step function, while inlined code names the caller's
  // variables directly.
  const Case cases[] = {
      {"encapsulated", false, "*y = u + state->k;",
       "struct State { int k; };\nstatic void step(int u, int* y, struct State* state) {\n",
       "}\nint main(void) { struct State s = {3}; int out = 0; step(2, &out, &s); printf(\"%d\", out); "
       "return 0; }\n"},
      {"inlined", true, "buf[1] = buf[0] + s7.k;",
       "struct State { int k; };\nint main(void) { int buf[2] = {2, 0}; struct State s7 = {3};\n",
       "printf(\"%d\", buf[1]); return 0; }\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->setCodeTemplateInlined(c.inlined);
    // Set in both modes, though only the inlined text uses the expressions; the encapsulated one
    // keeps the names u and y.
    session->replacementMap()["u"].expression = "buf[0]";
    session->replacementMap()["y"].expression = "buf[1]";
    session->setInlinedState("s7");
    // Drops the line break that stands before the code, so the text can be compared and placed in
    // the harness.
    const std::string body = expand(step, gcc, nullptr).substr(1);
    EXPECT_EQ(c.expected, body);
    const fs::path source = folder / (std::string(c.name) + ".c");
    const fs::path program = folder / c.name;
    writeFile(source, std::string("#include <stdio.h>\n") + c.before + body + "\n" + c.after);
    // Warnings count as errors, so expanded code that compiles but draws a warning fails as well.
    // The single quotes keep the shell from splitting the paths.
    ASSERT_EQ(
        0,
        std::system(
            ("gcc -std=c99 -Wall -Werror -o '" + program.string() + "' '" + source.string() + "'").c_str()));
    const fs::path output = folder / (std::string(c.name) + ".out");
    ASSERT_EQ(0, std::system(("'" + program.string() + "' > '" + output.string() + "'").c_str()));
    // The program's output went to a file because std::system() returns just the exit status.
    std::ifstream in(output.string());
    std::string printed;
    in >> printed;
    EXPECT_EQ("5", printed);
  }
}

} // namespace
