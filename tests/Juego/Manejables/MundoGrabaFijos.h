#pragma once
// The squad-action tests' saved-game world over a fixtures world: units by token, sectors of
// map 0, sides by sector and index.
#include <cstring>
#include <span>

#include "../Comportamientos/FijosPrueba.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/ServiciosGrabacarga.h"

struct MundoGrabaFijos final : IMundoGrabacarga {
  fijos_prueba::Mundo* m = nullptr;
  CBicho* GetBicho(const char* sz, bool) override {
    for (CBicho* p : m->todos)
      if (std::strcmp(p->m_szToken, sz) == 0) return p;
    return nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  int32_t NumeroSector(const CSector* s) override { return s ? int32_t(s->m_nIndice) : -1; }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s ? 0 : -1; }
  CSector* GetSector(int32_t iMapa, int32_t n) override { return iMapa == 0 ? m->S(uint32_t(n)) : nullptr; }
  CSector* SectorDeLado(const CLadoSector* l) override {
    for (uint32_t i = 0; i < 5; ++i)
      if (CSector* s = m->S(i); s && l >= s->m_pLados && l < s->m_pLados + s->m_nLados) return s;
    return nullptr;
  }
  int32_t IndiceLado(const CLadoSector* l) override {
    CSector* s = SectorDeLado(l);
    return s ? int32_t(l - s->m_pLados) : -1;
  }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    return s && i >= 0 && uint32_t(i) < s->m_nLados ? &s->m_pLados[i] : nullptr;
  }
  // One facade a test may name, of id 1.
  Fachada* pFachada = nullptr;
  Fachada* GetFachada(int32_t iId) override { return iId == 1 ? pFachada : nullptr; }
  int32_t IdFachada(const Fachada* p) override { return p && p == pFachada ? 1 : -1; }
};

// The program-wide services a squad-action test replaces: `Pon` keeps them and sets the test's
// saved-game world, path tools, position search and action rows (and the stand-in weapon handler);
// `Restaura` gives them back.
struct ServiciosAcciones {
  IMundoGrabacarga* pGraba = nullptr;
  TServiciosMovimiento mov;
  TServiciosManejables man;
  TServiciosPosJunto pos;
  std::span<TEntradaRegistro<CAcUsuario>> filas;

  void Pon(IMundoGrabacarga* pMundo, PathTool* (*fnCrea)(), void (*fnDestruye)(PathTool*),
           TServiciosPosJunto::TBusqueda fnBusca, std::span<TEntradaRegistro<CAcUsuario>> filasPrueba) {
    pGraba = g_ServiciosGrabacarga.pMundo;
    mov = g_ServiciosMovimiento;
    man = g_ServiciosManejables;
    pos = g_ServiciosPosJunto;
    filas = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosGrabacarga.pMundo = pMundo;
    g_ServiciosMovimiento.fnCreaPathTool = fnCrea;
    g_ServiciosMovimiento.fnDestruyePathTool = fnDestruye;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
    for (auto& fn : g_ServiciosPosJunto.afnBusca) fn = fnBusca;
    // The re-check of a found place: any place with a sector is free.
    g_ServiciosPosJunto.fnPosicionLibre = [](const IBicho*, const IBicho*, const TVector3&, const CSector* pSector,
                                             uint32_t, int32_t) { return pSector != nullptr; };
    g_RegistroAccionesUsuario.SetFilas(filasPrueba);
  }
  void Restaura() {
    g_RegistroAccionesUsuario.SetFilas(filas);
    g_ServiciosPosJunto = pos;
    g_ServiciosManejables = man;
    g_ServiciosMovimiento = mov;
    g_ServiciosGrabacarga.pMundo = pGraba;
  }
};
