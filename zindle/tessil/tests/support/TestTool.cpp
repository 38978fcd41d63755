// Feeds the reference checks that run outside the test program:
//   cycles ROUNDS SEED   random graphs with self-loops and parallel edges and
//                        the cycles found in them, one graph per block
//   cgen FOLDER          generated C headers and sources to compile
#include "TestGraph.h"

#include "tessil/graph/JohnsonAllCycles.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

using namespace tessiltest;
using namespace tessil::gen::c;

namespace {

// Each round draws a graph, searches it and prints labels, edges and cycles. The generator is
// seeded once, so a round depends on the draws of the rounds before it.
int cycles(int rounds, unsigned seed) {
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    const int n = 1 + static_cast<int>(random() % 8);
    // Gives 0 to n * n + 2 edges. For n = 3 that is 0 to 11, while only 9 ordered pairs exist, so
    // large draws must repeat some.
    const int edgeCount = static_cast<int>(random() % (n * n + 3));
    std::vector<unsigned long> indices;
    for (int i = 0; i < n; ++i) {
      // Labels are distinct but not in list order: i = 0, 1, 2 give 100, 1019, 938. They must be
      // distinct because GraphBuilder looks vertices up by label.
      indices.push_back(100 + static_cast<unsigned long>((i * 7919) % 1000));
    }
    std::vector<std::pair<unsigned long, unsigned long>> edges;
    for (int e = 0; e < edgeCount; ++e) {
      // Both ends are drawn independently, so they can be equal and form a self-loop.
      const auto edge = std::make_pair(indices[random() % n], indices[random() % n]);
      edges.push_back(edge);
      // About one edge in five is added twice, so parallel edges turn up in sparse graphs too.
      if (random() % 5 == 0) {
        edges.push_back(edge);
      }
    }
    const GraphBuilder b(indices, edges);
    std::set<std::vector<Vertex>> found;
    util::graph::johnson_all_cycles<TestGraph, Vertex, unsigned long>(b.graph, found);

    std::cout << "graph";
    for (unsigned long index : indices) {
      std::cout << ' ' << index;
    }
    std::cout << '\n';
    for (const auto& e : edges) {
      std::cout << "edge " << e.first << ' ' << e.second << '\n';
    }
    // Vertex descriptors of a listS graph are pointers. Converting to labels first makes the set
    // print cycles in label order rather than address order.
    for (const auto& cycle : b.indexCycles(found)) {
      std::cout << "cycle";
      for (unsigned long index : cycle) {
        std::cout << ' ' << index;
      }
      std::cout << '\n';
    }
  }
  return 0;
}

// The headers are set up before main.c because their filePtr() values go into its includes.
int cgen(const std::string& folder) {
  CHeaderFileGenerator global(folder, "", "global.h");
  global.file() << "typedef struct {" << util::indent << std::endl
                << "int ticks;" << std::endl
                << "double slice;" << std::endl
                << util::rev_indent << "} global_t;" << std::endl
                << "extern global_t global;" << std::endl;
  global.headerFile()->addInclude(CInclude::create("stddef.h", CInclude::SYSTEM_INCLUDE));

  CHeaderFileGenerator sdf(folder, "sdf", "sdf.h");
  sdf.headerFile()->addInclude(CInclude::create(global.filePtr(), CInclude::USER_INCLUDE));
  sdf.file() << "void sdf_step(global_t* g);" << std::endl;

  // Gets no text and no includes, yet main.c includes it, so a header without content has to
  // compile too.
  CHeaderFileGenerator empty(folder, "sdf", "empty-header.h");

  CSourceFileGenerator main(folder, "", "main.c");
  // global.h arrives twice, directly and through sdf/sdf.h.
  main.sourceFile()->addInclude(CInclude::create(global.filePtr(), CInclude::USER_INCLUDE));
  main.sourceFile()->addInclude(CInclude::create(sdf.filePtr(), CInclude::USER_INCLUDE));
  main.sourceFile()->addInclude(CInclude::create(empty.filePtr(), CInclude::USER_INCLUDE));
  // Not a plain repeat of the sdf include: stdio.h, which the printf below needs, is named for
  // main.c in this call alone.
  main.sourceFile()->addInclude(CInclude::create(sdf.filePtr(), CInclude::USER_INCLUDE),
                                CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
  // Defines the variable that global.h only declares extern; without it the generated program
  // would not link.
  main.file() << "global_t global;" << std::endl
              << "void sdf_step(global_t* g) {" << util::indent << std::endl
              << "if (g->ticks > 0) {" << util::indent << std::endl
              << "printf(\"%d\\n\", g->ticks);" << std::endl
              << util::rev_indent << "}" << std::endl
              << "g->ticks++;" << std::endl
              << util::rev_indent << "}" << std::endl
              << "int main(void) {" << util::indent << std::endl
              << "sdf_step(&global);" << std::endl
              << "return 0;" << std::endl
              << util::rev_indent << "}" << std::endl;

  // The opposite case of the empty header: a source with an include but no code.
  CSourceFileGenerator unused(folder, "", "unused.c");
  unused.sourceFile()->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "cycles" && argc == 4) {
    // atoi turns text that is not a number into 0, so such a ROUNDS prints no graph and still
    // returns 0.
    return cycles(std::atoi(argv[2]), static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
  }
  if (command == "cgen" && argc == 3) {
    return cgen(argv[2]);
  }
  std::cerr << "usage: " << argv[0] << " cycles ROUNDS SEED | cgen FOLDER\n";
  return 2;
}
