// Small stored classes for the streaming tests, registered under codes far
// from the program's own.
#pragma once

#include <memory>
#include <string>

#include "core/stream/Collection.h"
#include "core/stream/StreamClassTable.h"

// Counts live instances so tests can tell freed items from kept ones.
struct TSample : TStreamableObject {
  static inline int live = 0;
  int32_t value = 0;
  std::string text;

  TSample() { ++live; }
  TSample(int32_t v, std::string t) : value(v), text(std::move(t)) { ++live; }
  ~TSample() override { --live; }
  uint16_t StreamCode() const override { return 60001; }
  void Load(TObjectStream& s) override {
    value = s.ReadI32();
    text = s.ReadStr();
  }
  void Store(TObjectStream& s) const override {
    s.WriteI32(value);
    s.WriteStr(text);
  }
};

// Derives from a registered class without being registered itself.
struct TSampleChild : TSample {};

// Holds a nested collection, for deep copies.
struct TNode : TStreamableObject {
  std::string name;
  TCollection children;
  uint16_t StreamCode() const override { return 60002; }
  void Load(TObjectStream& s) override {
    name = s.ReadStr();
    children.Load(s);
  }
  void Store(TObjectStream& s) const override {
    s.WriteStr(name);
    children.Store(s);
  }
};

inline void RegisterTestClasses() {
  RegisterStreamClass<TCollection>();
  RegisterStreamClassCode<TCollection>(80);
  RegisterStreamClass<TSample>();
  RegisterStreamClass<TNode>();
}
