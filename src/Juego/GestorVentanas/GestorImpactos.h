#pragma once
// The common base of a vehicle's damage receivers: the receiving unit, the reception kind (1
// energy, 2 exact hits) and the first part of every receiver's saved record. The vehicle
// behaviours drive a receiver only through these operations; the unit is a reference, never freed
// here. Main thread only.
#include <cstdint>

class CBicho;
class CMsb;
class CStreamGrabacarga;
class DebugTraceList;
struct TMensajeImpacto;

class CGestorImpactos {
 public:
  static constexpr int32_t TIPO_ENERGIA = 1, TIPO_EXACTO = 2;

  CGestorImpactos() = default;
  virtual ~CGestorImpactos() { m_bActivo = 0; }
  CGestorImpactos(const CGestorImpactos&) = delete;
  CGestorImpactos& operator=(const CGestorImpactos&) = delete;

  // Closes first (a derived receiver releases its data there), then active, unbound, kind 0.
  // The base reads nothing from the node. 0.
  virtual int32_t Init(const CMsb* pNodo);
  // Not active any more; the previous active flag.
  virtual uint8_t Cierra();
  virtual int32_t SetBicho(CBicho* pBicho);
  virtual void QuitaBicho();
  // MSG_ERES_IMPACTADO's record: the emitter travels on to the occupants it shares the hit with.
  virtual void RecibeImpacto(const TMensajeImpacto& aviso) = 0;
  virtual uint8_t EstaDestruido() = 0;
  // The common prefix of the saved record: active byte; when set, the unit's token and the kind.
  // 0, or 1 when the unit reference fails (the receiver is then left inactive).
  virtual int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);
  virtual void DebugInfo(DebugTraceList* pPanel) = 0;

  void Limpia() {
    m_pBicho = nullptr;
    m_iTipoRecepcion = 0;
  }
  void SetTipoRecepcion(int32_t iTipo) { m_iTipoRecepcion = iTipo; }

  uint8_t m_bActivo = 0;
  CBicho* m_pBicho = nullptr;
  int32_t m_iTipoRecepcion = 0;
};
