#pragma once
// One waypoint of a patrol route: its action record, read from a waypoint node ([keyword,
// parameters]) and saved field by field. The follower never sees these records: it reads the
// TEscalaPatrulla view the route set fills from them.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/UtilesCompor/RecPatrulla.h"

class CCampoGrabacarga;

class CAccionEscala {
 public:
  explicit CAccionEscala(int32_t eVerbo = VE_NULA) : m_eVerbo(eVerbo) {}
  virtual ~CAccionEscala() = default;
  // The record: the kind again, then the kind's own fields.
  bool grabacarga(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  virtual void Rellena(TEscalaPatrulla& e) const { e.eVerbo = m_eVerbo; }
  // An empty record of the kind's class; null for a kind outside 0..12.
  static std::unique_ptr<CAccionEscala> Crea(int32_t eVerbo);

  int32_t m_eVerbo;

 protected:
  virtual bool GrabaCargaCampos(CCampoGrabacarga& /*c*/, CStreamGrabacarga* /*pStream*/) { return true; }
};

class CAccionEscalaIrAPunto final : public CAccionEscala {
 public:
  CAccionEscalaIrAPunto() : CAccionEscala(VE_IR_A_PUNTO) {}
  void Rellena(TEscalaPatrulla& e) const override;

  int32_t m_eModo = ME_ANDANDO;
  TVector3 m_vPos{0, 0, 0};
  CSector* m_pSector = nullptr;
  int32_t m_iEscenario = -1;
  float m_fVel = 0.0f;

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CAccionEscalaEsperar final : public CAccionEscala {
 public:
  CAccionEscalaEsperar() : CAccionEscala(VE_ESPERAR) {}
  void Rellena(TEscalaPatrulla& e) const override;
  int32_t m_iTiempo = 0;

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CAccionEscalaEncararse final : public CAccionEscala {
 public:
  CAccionEscalaEncararse() : CAccionEscala(VE_ENCARARSE) {}
  void Rellena(TEscalaPatrulla& e) const override;
  uint32_t m_aAngulo = 0;

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CAccionEscalaIrATransfer final : public CAccionEscala {
 public:
  CAccionEscalaIrATransfer() : CAccionEscala(VE_IR_A_TRANSFER) {}
  void Rellena(TEscalaPatrulla& e) const override;
  // Fills the transfer for the direction (+1 forwards); units found are kept.
  void Resuelve(int32_t iSentido, bool bSilencioso);

  int32_t m_eModo = ME_ANDANDO;
  float m_fVel = 0.0f;
  CBicho* m_pActual = nullptr;
  CBicho* m_pIda = nullptr;
  CBicho* m_pVuelta = nullptr;
  char m_szPrimero[32] = {};
  char m_szSegundo[32] = {};

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CAccionEscalaLanzarTrigger final : public CAccionEscala {
 public:
  CAccionEscalaLanzarTrigger() : CAccionEscala(VE_LANZAR_TRIGGER) {}
  void Rellena(TEscalaPatrulla& e) const override;
  int32_t m_iEvento = 0;

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CAccionEscalaEnlazarConRuta final : public CAccionEscala {
 public:
  CAccionEscalaEnlazarConRuta() : CAccionEscala(VE_ENLAZAR_CON_RUTA) {}
  void Rellena(TEscalaPatrulla& e) const override;
  char m_szRuta[32] = {};

 protected:
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream) override;
};

class CEscalaRuta {
 public:
  // 0 read, 1 failed (no node or no keyword); an action is always left in place. Reversed, an
  // IR_A_TRANSFER takes VUELTA as its first name.
  int32_t Init(const CMsb* pNodo, float fVelRuta, bool bInvertida);
  CEscalaRuta& ResuelveTransfer(int32_t iSentido, bool bSilencioso);
  void Libera();
  // Kind word, presence word, the action's record. A failed load leaves the waypoint released.
  bool grabacarga(CCampoGrabacarga& c, CStreamGrabacarga* pStream);

  int32_t Verbo() const { return m_pAccion ? m_pAccion->m_eVerbo : VE_NULA; }
  // Kinds that take the unit somewhere.
  bool EsMovimiento() const { return Verbo() == VE_IR_A_PUNTO || Verbo() == VE_IR_A_TRANSFER; }

  std::unique_ptr<CAccionEscala> m_pAccion;
  bool m_bValida = false;
};

