/*
 * Stores a program beside a raw parent pointer; destruction releases only the shared program
 * reference.
 */
#include "morlin/model/ProgramRef.h"

#include "morlin/model/Program.h"

namespace morlin {
namespace model {

ProgramRef::ProgramRef(Program* parent, const boost::shared_ptr<Program>& program)
    : _parent(parent), _program(program) {}

ProgramRef::~ProgramRef() = default;

} // namespace model
} // namespace morlin
