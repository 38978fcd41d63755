// Dispatch to the visitor interfaces: a generator without the interface gets the error of its kind.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"

namespace {

using morlin::gen::visitorCast;

// Stands for a generator that supports all four interfaces, so every cast in the table must
// succeed on it. The bodies are empty because the test only looks at whether the cast throws. A
// struct inherits publicly by default, which a run-time cast from the Generator base across to a
// sibling interface depends on. A new pure virtual method in one of these interfaces needs an
// override here, or Every can no longer be instantiated.
struct Every : tessil::gen::Generator,
               morlin::gen::GenericVisitor,
               morlin::gen::ProjectVisitor,
               morlin::sdf::gen::SDFVisitor,
               morlin::sfc::gen::SFCVisitor {
  void visitProject(boost::shared_ptr<morlin::model::Project>) override {}
  void visitProjectSettings(boost::shared_ptr<morlin::model::ProjectSettings>) override {}
  void visitActor(boost::shared_ptr<morlin::sdf::Actor>) override {}
  void visitActorTypeSpecialization(boost::shared_ptr<morlin::sdf::ActorTypeSpecialization>) override {}
  void visitModel(boost::shared_ptr<morlin::sdf::Model>) override {}
  void visitSDFGraph(boost::shared_ptr<morlin::sdf::SDFGraph>) override {}
  void visitSDFScheduleNode(boost::shared_ptr<morlin::sdf::SDFScheduleNode>) override {}
  // This is a second visitModel beside the one for sdf::Model. The parameter types differ, so each
  // overrides the method of its own interface and neither hides the other.
  void visitModel(boost::shared_ptr<morlin::sfc::Model>) override {}
  void visitSFCSimple(boost::shared_ptr<morlin::sfc::SFCSimple>) override {}
  void visitSFCTransition(boost::shared_ptr<morlin::sfc::SFCTransition>) override {}
  void visitSFCJump(boost::shared_ptr<morlin::sfc::SFCJump>) override {}
  void visitSFCParallel(boost::shared_ptr<morlin::sfc::SFCParallel>) override {}
  void visitSFCAlternative(boost::shared_ptr<morlin::sfc::SFCAlternative>) override {}
};

struct DispatchCase {
  // Serves only as the trace label that tells which row failed.
  const char* interface;
  std::function<void(tessil::gen::Generator&)> cast;
  const char* message;
};

TEST(VisitorCastTest, EachInterfaceHasItsOwnError) {
  const DispatchCase cases[] = {
      {"GenericVisitor",
       [](tessil::gen::Generator& g) {
         // The cast's result is dropped, since returning without a throw is all the success case
         // has to show.
         visitorCast<morlin::gen::GenericVisitor, morlin::gen::NoGenericVisitor>(g);
       },
       "Generator is not a GenericVisitor!"},
      {"ProjectVisitor",
       [](tessil::gen::Generator& g) {
         visitorCast<morlin::gen::ProjectVisitor, morlin::gen::NoProjectVisitor>(g);
       },
       "Generator is not a ProjectVisitor!"},
      {"SDFVisitor",
       [](tessil::gen::Generator& g) {
         visitorCast<morlin::sdf::gen::SDFVisitor, morlin::sdf::gen::NoSDFVisitor>(g);
       },
       "Generator is not an SDFVisitor!"},
      {"SFCVisitor",
       [](tessil::gen::Generator& g) {
         visitorCast<morlin::sfc::gen::SFCVisitor, morlin::sfc::gen::NoSFCVisitor>(g);
       },
       "Generator is not an SFCVisitor!"}};
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.interface);
    Every every;
    // The lambda receives the object as a plain Generator&, so the interface can only be found
    // through the object's dynamic type.
    EXPECT_NO_THROW(c.cast(every));
    tessil::gen::Generator plain;
    try {
      c.cast(plain);
      // Reached only when the cast returns; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const util::Exception& e) {
      // The catch takes the common base class, so it is the full message text that tells the four
      // kinds of error apart.
      EXPECT_EQ(std::string(c.message), e.what());
    }
  }
}

} // namespace
