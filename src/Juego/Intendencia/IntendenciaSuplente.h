#pragma once
// STAND-IN(subsystem 23): the mission logic, until it exists: it reads only its ZONAS list, the
// mission zones the units' zone test asks, and saves itself in the mission logic's record with
// every other part empty or absent (IntendenciaSuplente.cpp).
#include <cstdint>
#include <vector>

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CCampoGrabacarga;

class CIntendenciaSuplente final : public IIntendencia {
 public:
  int32_t Init(const CMsb* pNodo) override {
    m_bInicializado = true;
    LeeBancoRutas(pNodo ? pNodo->GetTagged("BANCORUTAS") : nullptr);
    return m_Zonas.Init(pNodo ? pNodo->GetTagged("ZONAS") : nullptr);
  }
  void Run() override {}
  // The mission logic's record: state block, event registrations, demo mode, reactions, route
  // bank, interlude events, then the parts behind their presence words (the zones alone here).
  // A saved part this mission logic cannot hold refuses the load, naming it. 0 or 1.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;

  CZonasIntendencia m_Zonas;
  bool m_bInicializado = false;
  bool m_bPrimerTickHecho = false;
  uint32_t m_auModoDemo[5] = {};  // the demo-mode block, kept as saved
  // The route bank: the routes of BANCORUTAS's RUTAS in order, those that fail to read left out
  // (never fails; marked initialised also without the record).
  void LeeBancoRutas(const CMsb* pBanco);
  bool m_bBancoRutas = true;
  std::vector<CRuta> m_aRutas;
  // The bank's first route with exactly this name; null when none. Its address holds until the
  // bank is read again or released.
  CRuta* BuscaRuta(const char* szNombre);

 private:
  bool GrabaCargaCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaBancoRutas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaZonas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
};
