#pragma once
// The saved-reference world of a motor test: its units by token and the one sector map; a
// checksum of a saved motor with its unit's place, and the save-at-N run itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ServiciosGrabacarga.h"

namespace prueba {

class MundoMotor final : public IMundoGrabacarga {
 public:
  CMapaSectores* mapa = nullptr;
  std::vector<CBicho*> bichos;
  CBicho* GetBicho(const char* sz, bool) override {
    for (CBicho* p : bichos)
      if (std::strcmp(p->m_szToken, sz) == 0) return p;
    return nullptr;
  }
  // The unit a loaded motor should find: `c` takes `b`'s token, place and facing and is listed just
  // before the last unit, so a lookup by token reaches it first.
  void AnadeDobleParaCarga(CBicho& c, const CBicho& b) {
    std::strcpy(c.m_szToken, b.m_szToken);
    c.m_Pos = b.m_Pos;
    c.m_aAngulo = b.m_aAngulo;
    bichos.push_back(&c);
    std::swap(bichos[bichos.size() - 2], bichos.back());
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return mapa != nullptr; }
  int32_t NumeroSector(const CSector* s) override {
    for (uint32_t i = 0; mapa && i < mapa->GetNumSectores(); ++i)
      if (mapa->GetSectorPorIndice(i) == s) return int32_t(i);
    return -1;
  }
  int32_t IndiceMapaDeSector(const CSector* s) override { return NumeroSector(s) >= 0 ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override {
    return mapa && iMapa == 0 && n >= 0 && uint32_t(n) < mapa->GetNumSectores()
               ? mapa->GetSectorPorIndice(uint32_t(n))
               : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  Fachada* GetFachada(int32_t) override { return nullptr; }
  int32_t IdFachada(const Fachada*) override { return -1; }
};

inline uint64_t SumaMotor(const std::vector<uint8_t>& d, const CBicho& b) {
  uint64_t h = 1469598103934665603ull;
  auto mete = [&](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  mete(d.data(), d.size());
  mete(&b.m_Pos.vPos, sizeof b.m_Pos.vPos);
  mete(&b.m_aAngulo, sizeof b.m_aAngulo);
  return h;
}

// Two units given the same order: one runs N + M ticks; the other runs N, is saved, loaded into a
// fresh motor of a double of its unit (checked by `cargado`), saved again byte for byte and run M
// more; both end with the same checksum. `coloca` (unit, motor) places a unit, `orden` (motor)
// gives the order and `tick` (motor, i) runs tick i.
template <class TMotor, class FnColoca, class FnOrden, class FnTick, class FnCargado>
void CompruebaGrabadoEnN(MundoMotor& mundo, int nN, int nM, FnColoca coloca, FnOrden orden, FnTick tick,
                         FnCargado cargado) {
  CBicho a, b;
  TMotor ma, mb;
  coloca(a, ma);
  coloca(b, mb);
  orden(ma);
  orden(mb);
  for (int i = 0; i < nN + nM; ++i) tick(ma, i);
  for (int i = 0; i < nN; ++i) tick(mb, i);
  StreamMemoria s;
  ASSERT_EQ(mb.grabacarga(true, &s), 0);
  CBicho c;
  mundo.AnadeDobleParaCarga(c, b);
  TMotor mc;
  ASSERT_EQ(mc.grabacarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(mc.m_pBicho, &c);
  cargado(mc);
  StreamMemoria otra;
  ASSERT_EQ(mc.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos) << "saved again byte for byte";
  for (int i = nN; i < nN + nM; ++i) tick(mc, i);
  StreamMemoria fa, fc;
  std::strcpy(a.m_szToken, c.m_szToken);
  ma.grabacarga(true, &fa);
  mc.grabacarga(true, &fc);
  EXPECT_EQ(SumaMotor(fa.datos, a), SumaMotor(fc.datos, c));
  EXPECT_TRUE(a.m_Pos.vPos.x != b.m_Pos.vPos.x || a.m_Pos.vPos.y != b.m_Pos.vPos.y || a.m_aAngulo != b.m_aAngulo)
      << "the N + M run moved on from tick N";
  mundo.bichos.clear();
}

}  // namespace prueba

