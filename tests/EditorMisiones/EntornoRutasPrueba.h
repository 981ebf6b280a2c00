#pragma once
// A small world for the route editor's tests: named scenarios, rectangular sectors with their
// flags, floors and dive destinations, door units, water surfaces, a view that shows world
// (x, y) as viewer pixels (x, y), and a record of where the view went and what was asked.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorMisiones/RutasModelo.h"

namespace rutas_prueba {

struct SectorPrueba {
  int32_t iEscenario;
  float x0, y0, x1, y1;
  InfoSectorRuta info;
  float fPendiente = 0;  // floor height grows by this per unit of x
};

class EntornoPrueba final : public EntornoRutas {
 public:
  std::vector<std::string> escenarios{"PATIO", "CASA", "FONDO"};
  std::vector<SectorPrueba> sectores;
  std::vector<PuertaRuta> puertas;
  // Surfacing scenario of each scenario (-1 none) and its water surface (SIN_SUPERFICIE none).
  std::vector<int32_t> salidas{-1, -1, 0};
  std::vector<float> superficies{SIN_SUPERFICIE, SIN_SUPERFICIE, SIN_SUPERFICIE};
  std::vector<std::string> vistas;  // "SCENARIO x y z" per move of the view
  std::vector<std::string> preguntas, errores;
  bool bRespuesta = true;

  void Sector(int32_t iEsc, float x0, float y0, float x1, float y1, InfoSectorRuta info, float fPendiente = 0) {
    info.iEscenario = iEsc;
    sectores.push_back({iEsc, x0, y0, x1, y1, info, fPendiente});
  }
  static InfoSectorRuta Suelo(float z = 0, bool bPlano = true) {
    InfoSectorRuta s;
    s.bTransitable = true;
    s.bPlano = bPlano;
    s.fSuelo = z;
    return s;
  }

  int32_t IndiceEscenario(const char* sz) const override {
    for (size_t i = 0; sz && i < escenarios.size(); ++i)
      if (escenarios[i] == sz) return static_cast<int32_t>(i);
    return -1;
  }
  const char* NombreEscenario(int32_t i) const override {
    return i >= 0 && size_t(i) < escenarios.size() ? escenarios[size_t(i)].c_str() : nullptr;
  }
  bool TieneMapa(int32_t i) const override {
    for (const SectorPrueba& s : sectores)
      if (s.iEscenario == i) return true;
    return false;
  }
  bool Sector(int32_t i, const TVector3& p, InfoSectorRuta& r) const override {
    for (const SectorPrueba& s : sectores) {
      if (s.iEscenario != i || p.x < s.x0 || p.x >= s.x1 || p.y < s.y0 || p.y >= s.y1) continue;
      r = s.info;
      r.fSuelo = s.info.fSuelo + s.fPendiente * (p.x - s.x0);
      return true;
    }
    return false;
  }
  bool SectorAcuatico(int32_t i, float x, float y, InfoSectorRuta& r) const override {
    return Sector(i, {x, y, 0}, r) && r.bAcuatico;
  }
  int32_t SalidaBuceo(int32_t i) const override { return i >= 0 && size_t(i) < salidas.size() ? salidas[size_t(i)] : -1; }
  float Superficie(int32_t i, const TVector3& p) const override {
    InfoSectorRuta s;
    if (!Sector(i, p, s)) return SIN_SUPERFICIE;
    return i >= 0 && size_t(i) < superficies.size() ? superficies[size_t(i)] : SIN_SUPERFICIE;
  }
  bool Puerta(const char* sz, PuertaRuta& p) const override {
    for (const PuertaRuta& d : puertas)
      if (sz && d.token == sz) return p = d, true;
    return false;
  }
  std::vector<PuertaRuta> Puertas(int32_t i) const override {
    std::vector<PuertaRuta> r;
    for (const PuertaRuta& d : puertas)
      if (d.iEscenario == i) r.push_back(d);
    return r;
  }
  TPunto2F AVisor(const TVector3& p) const override { return {p.x, p.y}; }
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override { return {s.x, s.y, z}; }
  void VeA(const char* sz, const TVector3& p) override {
    char t[96];
    std::snprintf(t, sizeof t, "%s %g %g %g", sz ? sz : "(null)", double(p.x), double(p.y), double(p.z));
    vistas.push_back(t);
  }
  bool Confirma(const char* sz) override {
    preguntas.push_back(sz);
    return bRespuesta;
  }
  void Error(const char* sz) override { errores.push_back(sz); }
};

}  // namespace rutas_prueba
