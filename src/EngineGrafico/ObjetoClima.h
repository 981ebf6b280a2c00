#pragma once
// The world's weather object as the scene sees it: the scene stores it and asks the world's
// services about its kind, intensity and wind, so the scene side carries no data of its own.
class CClima {
 protected:
  CClima() = default;
  ~CClima() = default;
};
