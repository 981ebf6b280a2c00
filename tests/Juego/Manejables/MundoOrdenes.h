#pragma once
// Test support for the forms of a user order: a small world that the order forms find things in
// (units by token, their dummies, two sector maps with sides, facades by id, cables by name), the
// orders of every verb filled with distinct values by the verb's argument kind, and field
// equality of two orders.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Utils/ServiciosGrabacarga.h"

namespace ordenes_prueba {

// A unit that keeps the verbs and sub-kinds of the user orders it hears.
class BichoOyente final : public CBicho {
 public:
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_ORDEN_USUARIO) {
      const auto* o = reinterpret_cast<const TOrdenUsuario*>(iParam);
      oidas.push_back(std::string(m_szToken) + ":" + std::to_string(o->eVerbo) + "/" + std::to_string(o->iSubtipo));
      if (pTodas) pTodas->push_back(oidas.back());
    }
    return 0;
  }
  std::vector<std::string> oidas;
  std::vector<std::string>* pTodas = nullptr;  // every unit's, in the order heard
};

class MundoOrdenes final : public IMundoGrabacarga {
 public:
  static constexpr int32_t NUM_MAPAS = 2, NUM_SECTORES = 3, NUM_LADOS = 4;

  MundoOrdenes() {
    for (const char* sz : {"ALIADO", "OBJETIVO", "OTRO", "VEHICULO", "VALLA"}) {
      bichos.push_back(std::make_unique<BichoOyente>());
      bichos.back()->SetToken(sz);
      bichos.back()->pTodas = &oidas;
    }
    dummy.m_pBicho = bichos[1].get();
    bichos[1]->m_pDummy = &dummy;
    for (int32_t m = 0; m < NUM_MAPAS; ++m)
      for (int32_t s = 0; s < NUM_SECTORES; ++s) {
        CSector& sector = sectores[m][s];
        sector.m_nLados = NUM_LADOS;
        sector.m_pLados = lados[m][s].data();
        for (CLadoSector& l : lados[m][s]) l.m_pSector = &sector;
      }
    std::snprintf(nombresCable[0], sizeof nombresCable[0], "%s", "CABLE_NORTE");
  }

  BichoOyente* Bicho(int32_t i) { return bichos[static_cast<size_t>(i)].get(); }
  CSector* Sector(int32_t m, int32_t s) { return &sectores[m][s]; }

  CBicho* GetBicho(const char* sz, bool) override {
    for (auto& p : bichos)
      if (std::strcmp(p->m_szToken, sz) == 0) return p.get();
    return nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  int32_t NumeroSector(const CSector* p) override {
    for (const auto& mapa : sectores)
      for (int32_t s = 0; s < NUM_SECTORES; ++s)
        if (&mapa[s] == p) return s;
    return -1;
  }
  int32_t IndiceMapaDeSector(const CSector* p) override {
    for (int32_t m = 0; m < NUM_MAPAS; ++m)
      if (p >= &sectores[m][0] && p < &sectores[m][0] + NUM_SECTORES) return m;
    return -1;
  }
  CSector* GetSector(int32_t m, int32_t s) override {
    return m >= 0 && m < NUM_MAPAS && s >= 0 && s < NUM_SECTORES ? &sectores[m][s] : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* p) override { return p ? p->m_pSector : nullptr; }
  int32_t IndiceLado(const CLadoSector* p) override {
    return p && p->m_pSector ? static_cast<int32_t>(p - p->m_pSector->m_pLados) : -1;
  }
  CLadoSector* GetLado(CSector* p, int32_t i) override {
    return p && i >= 0 && uint32_t(i) < p->m_nLados ? &p->m_pLados[i] : nullptr;
  }
  CCable* GetCable(const char* sz) override { return std::strcmp(sz, nombresCable[0]) == 0 ? &cable : nullptr; }
  const char* NombreCable(const CCable* p) override { return p == &cable ? nombresCable[0] : ""; }
  Fachada* GetFachada(int32_t iId) override { return iId >= 0 && iId < 2 ? &fachadas[iId] : nullptr; }
  int32_t IdFachada(const Fachada* p) override {
    for (int32_t i = 0; i < 2; ++i)
      if (p == &fachadas[i]) return i;
    return -1;
  }

  std::vector<std::string> oidas;  // what every unit heard, in order
  std::vector<std::unique_ptr<BichoOyente>> bichos;
  CDummy dummy;
  std::array<std::array<CSector, NUM_SECTORES>, NUM_MAPAS> sectores{};
  std::array<std::array<std::array<CLadoSector, NUM_LADOS>, NUM_SECTORES>, NUM_MAPAS> lados{};
  std::array<Fachada, 2> fachadas;
  CCable cable;
  char nombresCable[1][32] = {};
};

// Publishes the world to the order forms while it lives.
class MundoPublicado {
 public:
  explicit MundoPublicado(IMundoGrabacarga& m) : m_pAnterior(g_ServiciosGrabacarga.pMundo) { g_ServiciosGrabacarga.pMundo = &m; }
  ~MundoPublicado() { g_ServiciosGrabacarga.pMundo = m_pAnterior; }
  MundoPublicado(const MundoPublicado&) = delete;
  MundoPublicado& operator=(const MundoPublicado&) = delete;

 private:
  IMundoGrabacarga* m_pAnterior;
};

// Field by field, so that the padding of the zeroed union stays zero.
inline void Pon(TDescriptorPos& d, MundoOrdenes& w, float x, int32_t m, int32_t s) {
  d.vPos = {x, x + 0.5f, -x};
  d.pSector = m < 0 ? nullptr : w.Sector(m, s);
}

// An order of the verb with every field of its argument kind set to a distinct value.
inline TOrdenUsuario OrdenLlena(MundoOrdenes& w, int32_t iVerbo) {
  TOrdenUsuario o;
  o.eVerbo = static_cast<TVerbo>(iVerbo);
  o.iSubtipo = 1;
  auto& u = o.u;
  BichoOyente* b = w.Bicho(1);
  BichoOyente* c = w.Bicho(2);
  switch (GetFilaVerbo(iVerbo)->iTipoArgumento) {
    case 1: Pon(u.pos, w, 10.0f, 0, 1); break;
    case 2: u.pBicho = b; break;
    case 3: u.pDummy = &w.dummy; break;
    case 4:
    case 17: u.aiValores[0] = -77; break;
    case 5: {
      u.InfoValla.pValla = w.Bicho(4), u.InfoValla.b1 = 1, u.InfoValla.b2 = 2;
      Pon(u.InfoValla.pos1, w, 3.0f, 0, 2), Pon(u.InfoValla.pos2, w, 4.0f, 1, 0);
      break;
    }
    case 6:
    case 18: u.aiValores[0] = 5, u.aiValores[1] = -6; break;
    case 7: for (uint8_t i = 0; i < 8; ++i) u.aBytes[i] = uint8_t(i + 1); break;
    case 8: Pon(u.InfoPared.pos, w, 7.0f, 1, 2), u.InfoPared.pPared = &w.lados[1][2][3]; break;
    case 9: {
      auto& f = u.InfoAccesoAFachada;
      Pon(f.pos1, w, 1.0f, 0, 0), Pon(f.pos2, w, 2.0f, 1, 1), f.pFachada = &w.fachadas[1];
      break;
    }
    case 10: {
      auto& f = u.InfoAccesoAFachadaDesdeCable;
      Pon(f.pos1, w, 1.0f, 0, 0), Pon(f.pos2, w, 2.0f, 1, 1), f.pFachada = &w.fachadas[0], f.pCable = &w.cable;
      break;
    }
    case 11: {
      auto& f = u.InfoAccesoAFachadaDesdeValla;
      Pon(f.pos1, w, 1.0f, 0, 0), Pon(f.pos2, w, 2.0f, -1, 0), f.pFachada = &w.fachadas[1], f.pValla = w.Bicho(4);
      break;
    }
    case 12: Pon(u.aPos[0], w, 5.0f, 0, 1), Pon(u.aPos[1], w, 6.0f, 1, 2); break;
    case 13: u.apBicho[0] = b, u.apBicho[1] = c; break;
    case 14:
    case 15: {
      auto& f = u.InfoObjeto;
      f.apBicho[0] = b, f.apBicho[1] = c, f.aiValores[0] = 3, f.aiValores[1] = 1, f.b = 9;
      if (GetFilaVerbo(iVerbo)->iTipoArgumento == 14) f.apBicho[2] = w.Bicho(3);
      break;
    }
    case 16: u.InfoMoversePorFachada.pFachada = &w.fachadas[1], Pon(u.InfoMoversePorFachada.pos, w, 8.0f, 0, 2); break;
    case 19: u.dosBichosPos.apBicho[0] = b, u.dosBichosPos.apBicho[1] = c, Pon(u.dosBichosPos.pos, w, 9.0f, 1, 0); break;
    case 20: u.bichoValor.pBicho = w.Bicho(3), u.bichoValor.iValor = 1; break;
    default: break;
  }
  return o;
}

// Every field: the verb, the sub-kind word and the union's bytes (unset bytes stay 0 both sides).
inline bool MismosCampos(const TOrdenUsuario& a, const TOrdenUsuario& b) {
  return a.eVerbo == b.eVerbo && a.iSubtipo == b.iSubtipo && std::memcmp(a.u.aBytes, b.u.aBytes, sizeof a.u.aBytes) == 0;
}

}  // namespace ordenes_prueba
