#pragma once
// A scene for the crowd senses: an allied owner with a scripted sight (units and dummies in the
// order a test lists them) and hearing, and units placed along the x axis.
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "../../Armas/ArmasPrueba.h"
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace sentidos_prueba {

struct VistaPrueba : Vista {
  std::vector<CBicho*> bichos;
  std::vector<CDummy*> dummies;
  int32_t GetNumBichosVistos() const override { return int32_t(bichos.size()); }
  IBicho* GetBichoVisto(int32_t i) const override { return bichos[size_t(i)]; }
  int32_t GetNumDummiesVistos() const override { return int32_t(dummies.size()); }
  CDummy* GetDummyVisto(int32_t i) const override { return dummies[size_t(i)]; }
};

struct OidoPrueba : Oido {
  void Oye(EventoSonido* e) { m_lOidos.Anade(e); }
  void Olvida() { m_lOidos.Vacia(); }
};

struct Escena : armas_prueba::MundoArmas {
  C_SentidosChusma s;
  VistaPrueba vista;
  OidoPrueba oido;
  CBicho* yo = nullptr;
  std::deque<CDummy> dummies;
  std::deque<EventoSonido> sonidos;

  Escena() { Reinicia(); }
  ~Escena() {
    if (yo) yo->m_pVista = nullptr, yo->m_pOido = nullptr;
    for (CDummy& d : dummies) d.m_pBicho = nullptr;
  }
  // A fresh owner at x 100, nothing seen or heard.
  void Reinicia() {
    if (yo) yo->m_pVista = nullptr, yo->m_pOido = nullptr;
    vista.bichos.clear();
    vista.dummies.clear();
    oido.Olvida();
    yo = Unidad("YO", ALIADO, 100);
    yo->m_pVista = &vista;
    yo->m_pOido = &oido;
    s.Init();
    s.SetBicho(yo);
  }
  CBicho* Unidad(const char* szToken, TBando eBando, float x) {
    armas_prueba::Unidad* u = Nueva(szToken, eBando, {x, 100, 0});
    EnMundo(u);
    return u;
  }
  CDummy& Dummy(CBicho* pDueno, float x) {
    CDummy& d = dummies.emplace_back();
    d.m_pBicho = pDueno;
    d.m_Pos = {{x, 100, 0}, Sector(x, 100)};
    return d;
  }
  EventoSonido& Oye(CBicho* pEmisor, float x, uint32_t uTipo) {
    EventoSonido& e = sonidos.emplace_back();
    e.m_pEmisor = pEmisor;
    e.m_uTipoOido = uTipo;
    e.m_vPos = {x, 100, 0};
    e.m_pSector = Sector(x, 100);
    oido.Oye(&e);
    return e;
  }
};

}  // namespace sentidos_prueba
