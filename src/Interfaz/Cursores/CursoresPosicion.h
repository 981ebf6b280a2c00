#pragma once
// The cursors of an action at a point: decoy, doll, trap, pit, burying, tobacco, dog food and
// molotov throws, diving, watching, the spy's two orders and the trip-wire's two points. Each tests
// the pointed point for its graphic and sends its verb with the point when the test passes; they
// differ in which clicks order (a table per class).
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresObjetivo.h"

class CCursorPosicionSimple : public CursorLogicoSimple {
 public:
  // What each event does: nothing, as the left press, as the left press with run.
  enum class TDoble : uint8_t { NADA, COMO_IZQUIERDO, CORRIENDO };
  struct TPosicion {
    int32_t iValido, iNoValido;
    TVerbo eVerbo;
    TDoble eDoble;
    TVerbo eDerecho;   // the right release's verb (V_NULO: nothing)
    TSalida eSalida;
    bool bAnda;        // an invalid point with a sector walks there
  };
  explicit CCursorPosicionSimple(const TPosicion& t) : m_Posicion(t) {}

  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;
  void EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;
  bool SaleConClickDerecho(const CBicho* pActor) const override { return SaleSegun(m_Posicion.eSalida, pActor); }

 protected:
  // Whether the pointed point takes the action (its graphic is then the valid one).
  virtual bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const = 0;
  // The verb for a valid point.
  virtual TVerbo Verbo(const CBicho& /*actor*/, const TInfoPickVisor& /*info*/) const { return m_Posicion.eVerbo; }
  // Other events (the right press).
  virtual void OtroEvento(int32_t /*iCodigo*/, TOrdenUsuario& /*o*/) const {}

  TPosicion m_Posicion;
};

#define VELTA_CURSOR_POSICION(Clase, ...)                                              \
  class Clase final : public CCursorPosicionSimple {                                   \
   public:                                                                             \
    Clase();                                                                           \
    __VA_ARGS__                                                                        \
   protected:                                                                          \
    bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override; \
  };
VELTA_CURSOR_POSICION(CCursorSenueloSimple)   // 78
VELTA_CURSOR_POSICION(CCursorMunecoSimple,    // 77: every unit and zone is reported with it
                      bool EsBichoValido(const IBicho*, const CBicho*) const override { return true; }
                      bool EsZonaValida(const IObjetoMundo*, const CBicho*) const override { return true; })
VELTA_CURSOR_POSICION(CCursorCepoSimple)      // 71
VELTA_CURSOR_POSICION(CCursorPalaSimple)      // 72
VELTA_CURSOR_POSICION(CCursorTabacoSimple)    // 66
VELTA_CURSOR_POSICION(CCursorMolotovSimple)   // 58
VELTA_CURSOR_POSICION(CCursorBucearSimple,    // 19
                      bool EsBichoValido(const IBicho*, const CBicho*) const override { return true; })
VELTA_CURSOR_POSICION(CCursorVigilarZonaSimple)  // 37
#undef VELTA_CURSOR_POSICION

// Id 63: dog food; its Init releases first.
class CCursorComidaPerroSimple final : public CCursorPosicionSimple {
 public:
  CCursorComidaPerroSimple();
  int32_t Init();

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;
};

// Id 56: buries the member, or the body he carries.
class CCursorEnterrarseSimple final : public CCursorPosicionSimple {
 public:
  CCursorEnterrarseSimple();

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;
  TVerbo Verbo(const CBicho& actor, const TInfoPickVisor& info) const override;
};

// Id 38: watching a zone of the watched scenario; pointer moves keep the member facing the pointer.
class CCursorGirarVigilarSimple final : public CCursorPosicionSimple {
 public:
  CCursorGirarVigilarSimple();
  void EvVisor_MueveEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const override;

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;
  void OtroEvento(int32_t iCodigo, TOrdenUsuario& o) const override;
};

// Id 74: the spy orders a soldier to look at a point.
class CCursorMirarEspiaSimple final : public CCursorPosicionSimple {
 public:
  CCursorMirarEspiaSimple();
  int32_t Init();

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;
};

// Id 75: the spy sends a soldier to a point within MAXDISTANCIAORDENAR_2 (a squared distance).
class CCursorVeAPuntoEspiaSimple final : public CCursorPosicionSimple {
 public:
  CCursorVeAPuntoEspiaSimple();
  int32_t Init();
  bool Desactiva() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  uint32_t GetDistanciaMaxima2() const { return m_uDistanciaMaxima2; }

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;

 private:
  uint32_t m_uDistanciaMaxima2 = 0;
};

// Id 73: the trip-wire, laid between two points the member marks one after the other.
class CCursorCableTrampaSimple final : public CCursorPosicionSimple {
 public:
  CCursorCableTrampaSimple();
  int32_t GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const override;

 protected:
  bool PuntoValido(const TInfoPickVisor& info, const CBicho& actor) const override;
  TVerbo Verbo(const CBicho& actor, const TInfoPickVisor& info) const override;
};
