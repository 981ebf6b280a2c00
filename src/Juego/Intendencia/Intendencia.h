#pragma once
// The mission logic of the loaded mission, read from the INTENDENCIA section and run once per
// world tick: flags, mission zones, rules, the demo mode, the end of mission, zone reactions,
// player information, the mission variant, the route bank, the score and interlude events. It is the hub of the
// mission's four-character events: a raised event reaches the subscribed units and script groups
// in subscription order, then the rules, the player information, the script groups' event
// variables, the mission variant, the first interlude bound to it and the application manager's
// current screen.
// Owned by the world; every operation is a no-op while it is not initialised. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/Intendencia/Int_FinalMision.h"
#include "Juego/Intendencia/Int_Flags.h"
#include "Juego/Intendencia/Int_InfoJug.h"
#include "Juego/Intendencia/Int_IntendenciaLocal.h"
#include "Juego/Intendencia/Int_Reglas.h"
#include "Juego/Intendencia/Int_Score.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Mision/PuntuacionMision.h"
#include "Juego/Mundo/InterfacesMundo.h"

class DebugTraceList;

struct TSuscripcionEvento {
  enum : int32_t { BICHO = 0, GRUPO = 1, ENTE = 2 };
  int32_t iEvento = 0;
  int32_t iTipo = BICHO;
  char szNombre[32] = {};
  IBicho* pBicho = nullptr;
  GrupoScript* pGrupo = nullptr;
  Ente* pEnte = nullptr;
};

class CIntendencia final : public IIntendencia, public IPuntuacionMision {
 public:
  CIntendencia() = default;
  ~CIntendencia() override { Libera(); }
  CIntendencia(const CIntendencia&) = delete;
  CIntendencia& operator=(const CIntendencia&) = delete;

  // 0, or 1 when a reader failed (the mission logic then stays inert).
  int32_t Init(const CMsb* pNodo) override;
  void Libera();
  void Run() override;
  uint8_t LanzaEvento(int32_t iCodigo) override;
  // 0 subscribed; 1 refused (not initialised, or asked during a delivery).
  int32_t SuscribeAEvento(int32_t iCodigo, IBicho* pBicho) override;
  int32_t SuscribeEnteAEvento(int32_t iCodigo, Ente* pEnte) override;
  int32_t SuscribeGrupoAEvento(int32_t iCodigo, GrupoScript* pGrupo, const char* szNombre);
  bool GrupoSuscritoAEvento(int32_t iCodigo, const GrupoScript* pGrupo) const;
  void NotificaMuerteBicho(IBicho* pBicho) override;
  int32_t NotificaImpacto(IBicho* pAtacante, IBicho* pBicho, const TImpacto* pImpacto) override;
  void NotificaPosicionALocal(IBicho* pBicho, intptr_t iInforme) override;
  // Shots, heavy weapons, blank fire, alarms and explosions (kinds 1, 2, 3, 5, 8) reach the zone
  // reactions.
  void NotificaSonido(int32_t iTipo, CSector* pSector) override;
  void CuentaVecesVisto() override;
  void CuentaCargaPartida() override;
  CRuta* BuscaRuta(const char* szNombre) override { return m_bInicializado ? m_BancoRutas.BuscaRuta(szNombre) : nullptr; }
  int32_t BuscaZona(const char* szNombre) override { return m_pZonas ? m_pZonas->BuscaZona(szNombre, false) : -1; }
  void AnadeEnteAZona(int32_t iFila, Ente* pEnte) override {
    if (m_pZonas) m_pZonas->AnadeEnte(iFila, pEnte);
  }
  void QuitaEnteDeZona(int32_t iFila, Ente* pEnte) override {
    if (m_pZonas) m_pZonas->QuitaEnte(iFila, pEnte);
  }
  const CLista<void*>* EntesDeZonaDeSector(const CSector* pSector) override;
  void PostCarga() override;
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pLista) const;
  // The score page's six ratings: false while there is no score.
  bool DamePuntuacion(PuntuacionMision& puntuacion) const override;

  // Sets and clears sector flags once, at reading; 0, or 1 at the first bad change.
  int32_t AplicaCambiosInicialesSectores(const CMsb* pLista);
  // The first interlude record of the code starts.
  void LanzaInterludiosDeEvento(int32_t iCodigo);
  // Reads EVENTOS_INTERLUDIO into the container's list; false when a record cannot be stored.
  bool IniciaEventosInterludio(const CMsb* pLista);
  // The variant of the mission code (the previous one destroyed, the code kept), not initialised;
  // 0 when one exists afterwards, 1 for a code that names none.
  int32_t CreaIntendenciaLocal(const char* szCodigo);
  CIntendenciaLocal* GetLocal() { return m_pLocal.get(); }

  bool EstaInicializada() const { return m_bInicializado != 0; }
  CFlagsIntendencia* GetFlags() { return m_pFlags.get(); }
  CZonasIntendencia* GetZonas() { return m_pZonas.get(); }
  CIntInfoJug* GetInfoJug() { return m_pInfoJug.get(); }
  CScoreIntendencia* GetScore() { return m_pScore.get(); }
  CFinalMision* GetFinalMision() { return m_pFinalMision.get(); }
  CListaReglas* GetReglas() { return m_pReglas.get(); }
  CBancoRutas& GetBancoRutas() { return m_BancoRutas; }
  const std::vector<TSuscripcionEvento>& GetSuscripciones() const { return m_Suscripciones; }

  uint8_t m_bInicializado = 0;
  char m_szCodigoMision[32] = {};
  uint8_t m_bPrimerTickHecho = 0;
  uint8_t m_bSuscripcionesIniciadas = 0;
  std::vector<TSuscripcionEvento> m_Suscripciones;
  CModoDemo m_ModoDemo;
  CReaccionesIntendencia m_Reacciones;
  CBancoRutas m_BancoRutas;
  std::vector<TEventoInterludio> m_EventosInterludio;
  std::unique_ptr<CFinalMision> m_pFinalMision;
  std::unique_ptr<CScoreIntendencia> m_pScore;
  std::unique_ptr<CListaReglas> m_pReglas;
  std::unique_ptr<CFlagsIntendencia> m_pFlags;
  std::unique_ptr<CZonasIntendencia> m_pZonas;
  std::unique_ptr<CIntInfoJug> m_pInfoJug;
  std::unique_ptr<CIntendenciaLocal> m_pLocal;

 private:
  bool GrabaCargaCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaZonas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  void CreaPartes();
  // Walks of the subscription list in progress: subscriptions are refused meanwhile.
  int32_t m_nRecorridos = 0;
};

// The mission logic whose parts are at work (reading, a tick, a raised event, a load): its rules,
// end of mission and reactions reach the flags, zones and events through it. Else the world's.
CIntendencia* IntendenciaActiva();

class CIntendenciaActiva {
 public:
  explicit CIntendenciaActiva(CIntendencia* p);
  ~CIntendenciaActiva();
  CIntendenciaActiva(const CIntendenciaActiva&) = delete;
  CIntendenciaActiva& operator=(const CIntendenciaActiva&) = delete;

 private:
  CIntendencia* m_pAnterior;
};
