#pragma once
// The body of a sense's debug panel: lines are appended while they fit the bounded body.
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"

struct CuerpoPanel {
  std::string s;
  void Pon(const char* sz) {
    const size_t n = std::strlen(sz);
    if (s.size() + n < size_t(DebugTraceList::TAM_BODY)) s += sz;
  }
  template <class... A>
  void Formato(const char* szFormato, A... args) {
    char sz[256];
    std::snprintf(sz, sizeof sz, szFormato, args...);
    Pon(sz);
  }
};
