#pragma once
// The world's checksum after a tick, the one that replay, quick-load, two-world and trace checks
// compare tick by tick: the world lists (their members in order), each unit's place, state,
// orders, motor (with the facade it climbs) and animation, the path tools (facade path tools too),
// the fixtures' moving state, entities, bullets, effects, explosions, queued messages, sector
// changes, the mission logic's state, the script groups', the route graphs' switched-off edges,
// the invasion map's weights, the maps' named zones with each sector's zone bits (the floating
// zones cut into them), the lost zones, the exit points and the pooled path tools of rail units;
// vehicles, lifts, mounts and seats add their engine, pose, passengers and hits; the animals their
// states and draws. Test machinery only. A unit class of the tests adds its own fields through the
// per-unit hook.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class CMundo;
class IBicho;

// FNV-1a over the bytes given, in order.
struct SumaHash {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Valor(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Texto(const char* sz) { Bytes(sz, std::strlen(sz) + 1); }
};

// Called for every unit after its common fields; null: nothing more. The test fakes set it (one
// hook for every fake unit class).
using FnSumaBicho = void (*)(SumaHash&, const IBicho&);
inline FnSumaBicho g_fnSumaBicho = nullptr;

uint64_t SumaMundo(const CMundo& m);
// The part of it that one unit adds: to name the units where two worlds differ.
uint64_t SumaBichoSolo(const IBicho& b);
// The checksum so far after each of its parts, by the part's name: the first entry that differs
// between two worlds names the first part where they differ.
std::vector<std::pair<std::string, uint64_t>> SumaMundoPorPartes(const CMundo& m);
