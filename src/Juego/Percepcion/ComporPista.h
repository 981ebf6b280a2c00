#pragma once
// The behaviour of a trail placed by the mission: the squad members that cross it are recorded
// with the side they head to, and while one crossed it in the last 75 ticks the trail stays in
// the world's list of seeable units (kind PISTA), so that enemy sights may spot it. Its record
// is published on the unit as InfoEspecial 51. Main thread only.
#include <cstdint>
#include <vector>

#include "Juego/GestorVentanas/InfoPista.h"
#include "Juego/Unidades/Comportamiento.h"

class CPista : public CComportamiento {
 public:
  static constexpr uint32_t TV_PISTA = 1u << 18;  // first word of the seeable kinds

  CPista() = default;
  ~CPista() override { Desactiva(); }

  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  // Reads PUNTO_INICIAL, PUNTO_FINAL, PUNTOS_DELANTE and PUNTOS_DETRAS. 1 when the base fails.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  // Points read without a scenario take the unit's.
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  const TInfoPista& GetInfo() const { return m_Info; }

 private:
  void Vacia();
  void ApuntaPuntos();
  void LeePuntos(const CMsb* pLista, std::vector<TPuntoInspeccion>& puntos);
  void AsignaSectores(std::vector<TPuntoInspeccion>& puntos, const char* szLado);
  void Publica();
  bool GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPuntos(bool bGraba, std::vector<TPuntoInspeccion>& puntos, CStreamGrabacarga* pStream,
                        uint32_t nPuntos);
  bool GrabaCargaRecientes(bool bGraba, CStreamGrabacarga* pStream);

  TInfoPista m_Info;
  std::vector<TPuntoInspeccion> m_aDelante, m_aDetras;  // the record's point arrays
};
