// The connector router driven by bytes read as calls: add, move and delete shapes, add connectors,
// give them new ends, delete them, change parameters and run transactions, on small and extreme
// coordinates. Refusals must be canvo::routing::Exception; after every transaction each route must
// have the route properties, and callbacks must come once, only for changed routes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "FuzzSetup.h"
#include "RouteProperties.h"
#include "canvo/routing/Router.h"

using namespace canvo::routing;

namespace {

class Bytes {
public:
  Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool empty() const { return _at >= _size; }
  std::uint8_t next() { return _at < _size ? _data[_at++] : 0; }

  // Mostly a grid coordinate near the origin; sometimes an extreme one.
  double coordinate() {
    const std::uint8_t b = next();
    switch (b) {
    case 250:
      return 1e9;
    case 251:
      return -1e9;
    case 252:
      return 1e12;
    case 253:
      return 3e12; // refused
    case 254:
      return std::numeric_limits<double>::quiet_NaN(); // refused
    case 255:
      return std::numeric_limits<double>::infinity(); // refused
    default:
      return (static_cast<int>(b) - 125) * 6.0;
    }
  }
  Point point() {
    const double x = coordinate();
    return Point(x, coordinate());
  }
  Rectangle rectangle() {
    const Point a = point();
    // Usually a block-sized rectangle; a size byte over 200 makes it negative (refused).
    const std::uint8_t w = next();
    const std::uint8_t h = next();
    return Rectangle(a, Point(a.x + (w > 200 ? -6.0 : w), a.y + (h > 200 ? -6.0 : h)));
  }
  ConnDirFlags sourceDirections() { return next() % 3 == 0 ? ConnDirAll : ConnDirRight; }
  ConnDirFlags targetDirections() { return next() % 3 == 0 ? ConnDirAll : ConnDirLeft; }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// Bytes are read in statements of their own: the order in which a call's arguments are evaluated
// differs between compilers, and an input must mean the same calls in every build.
ConnEnd sourceEnd(Bytes& bytes) {
  const Point p = bytes.point();
  return ConnEnd(p, bytes.sourceDirections());
}
ConnEnd targetEnd(Bytes& bytes) {
  const Point p = bytes.point();
  return ConnEnd(p, bytes.targetDirections());
}

struct Watch {
  ConnRef* connector = nullptr;
  int calls = 0;
  static void called(void* context) { ++static_cast<Watch*>(context)->calls; }
};

void check(Router& router, const std::vector<ShapeRef*>& shapes, const std::vector<Watch*>& watches,
           const std::map<ConnRef*, PolyLine>& before) {
  std::vector<Rectangle> rectangles;
  for (ShapeRef* s : shapes) {
    rectangles.push_back(s->rectangle());
  }
  const double buffer = router.routingParameter(shapeBufferDistance);
  for (Watch* w : watches) {
    ConnRef* c = w->connector;
    const auto old = before.find(c);
    const bool changed = old == before.end() ? !c->displayRoute().empty() : old->second != c->displayRoute();
    if (w->calls > 1 || (w->calls == 1) != changed) {
      fuzz::fail("connector " + std::to_string(c->id()) + " called back " + std::to_string(w->calls) +
                 " times, route changed: " + (changed ? "yes" : "no"));
    }
    w->calls = 0;
    const canvo::routing::testing::RoutedLine line{c->source(), c->target(), c->displayRoute(),
                                                   c->isRouted()};
    const std::string fault = canvo::routing::testing::routeFault(line, rectangles, buffer);
    if (!fault.empty()) {
      fuzz::fail("connector " + std::to_string(c->id()) + ": " + fault);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  Router router(OrthogonalRouting);
  std::vector<ShapeRef*> shapes;
  // Connectors in the order they were added: an input picks the same connector in every build,
  // whatever addresses the allocator hands out.
  std::vector<Watch*> watches;
  std::vector<std::unique_ptr<Watch>> watchStore;
  bool routedOnce = false;
  const auto pick = [&bytes](std::size_t count) { return static_cast<std::size_t>(bytes.next()) % count; };
  for (int step = 0; step < 200 && !bytes.empty(); ++step) {
    const std::uint8_t op = bytes.next() % 8;
    try {
      switch (op) {
      case 0:
        if (shapes.size() < 40) {
          const Rectangle r = bytes.rectangle();
          shapes.push_back(router.addShape(r, bytes.next() % 4 == 0 ? bytes.next() % 8 : 0));
        }
        break;
      case 1:
        if (!shapes.empty()) {
          ShapeRef* shape = shapes[pick(shapes.size())];
          router.moveShape(shape, bytes.rectangle(), false);
        }
        break;
      case 2:
        if (!shapes.empty()) {
          const std::size_t i = pick(shapes.size());
          router.deleteShape(shapes[i]);
          shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
      case 3:
        if (watches.size() < 24) {
          const ConnEnd s = sourceEnd(bytes);
          const ConnEnd t = targetEnd(bytes);
          ConnRef* c = router.addConnector(s, t, bytes.next() % 4 == 0 ? bytes.next() % 8 : 0);
          watchStore.emplace_back(new Watch{c, 0});
          c->setCallback(&Watch::called, watchStore.back().get());
          c->setHateCrossings(true);
          watches.push_back(watchStore.back().get());
        }
        break;
      case 4:
        if (!watches.empty()) {
          Watch* w = watches[pick(watches.size())];
          const ConnEnd s = sourceEnd(bytes);
          const ConnEnd t = targetEnd(bytes);
          w->connector->setEndpoints(s, t);
        }
        break;
      case 5:
        if (!watches.empty()) {
          const std::size_t i = pick(watches.size());
          router.deleteConnector(watches[i]->connector);
          watches.erase(watches.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
      case 6: {
        std::map<ConnRef*, PolyLine> before;
        for (const Watch* w : watches) {
          before[w->connector] = w->connector->displayRoute();
        }
        router.processTransaction();
        routedOnce = true;
        check(router, shapes, watches, before);
        break;
      }
      default: {
        const std::uint8_t which = bytes.next();
        if (which & 0x80) {
          router.setRoutingOption(static_cast<RoutingOption>(which % 4), (which & 0x40) != 0);
        } else {
          router.setRoutingParameter(static_cast<RoutingParameter>(which % 10), (bytes.next() % 32) - 2.0);
        }
        break;
      }
      }
    } catch (const canvo::routing::Exception&) {
      // A refused call: nothing was queued.
    }
  }
  std::map<ConnRef*, PolyLine> before;
  for (const Watch* w : watches) {
    before[w->connector] = w->connector->displayRoute();
  }
  router.processTransaction();
  check(router, shapes, watches, before);
  (void)routedOnce;
  return 0;
}
