#ifndef TESSIL_TEST_TESTINTERFACE_H
#define TESSIL_TEST_TESTINTERFACE_H

#include <string>

// Stands in for a plug-in interface: the library hands out one static object of it.
class TestInterface {
public:
  virtual ~TestInterface() {}
  virtual void init() const = 0;
  virtual void deinit() const = 0;
  virtual int initCount() const = 0;
  virtual int deinitCount() const = 0;
  virtual std::string identity() const = 0;
};

// Stands in for a plug-in object; `remove` deletes it through its virtual destructor.
class TestPluginObject {
public:
  explicit TestPluginObject(int* destroyed) : _destroyed(destroyed) {}
  virtual ~TestPluginObject() { ++*_destroyed; }
  void remove() { delete this; }

private:
  int* _destroyed;
};

#endif
