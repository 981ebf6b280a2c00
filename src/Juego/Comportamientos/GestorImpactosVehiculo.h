#pragma once
// The two damage receivers of vehicles and mounts. The exact one counts hits of configured weapon
// or explosion kinds and is destroyed when one kind reaches its count; the energy one subtracts
// each hit's amount less the armour from the unit's life. Both can share a hit among the cabin's
// occupants and, on destruction, tell every occupant and kill those still alive. Main thread only.
#include <cstdint>
#include <vector>

#include "Juego/GestorVentanas/GestorImpactos.h"

struct TImpacto;

class CGestorImpactosExacto final : public CGestorImpactos {
 public:
  struct TEntrada {
    int32_t iTipoArma = -1;
    int32_t iTipoExplosion = -1;
    int32_t iNecesarios = 0;
    int32_t iRecibidos = 0;
  };
  // The weapon and explosion names of CONFIGURACION; -1 kinds for a name not in the table.
  static TEntrada EntradaDeNombre(const char* szNombre);
  // The panel's name of an entry ("Unknown" for the bazooka and the rest).
  static const char* NombreEntrada(const TEntrada& e);

  int32_t Init(const CMsb* pNodo) override;
  uint8_t Cierra() override;
  void RecibeImpacto(const TMensajeImpacto& aviso) override;
  uint8_t EstaDestruido() override { return m_bDestruido; }
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pPanel) override;

  const std::vector<TEntrada>& Entradas() const { return m_Entradas; }

  uint8_t m_bReparte = 0;
  uint8_t m_bAtenua = 0;
  int32_t m_iBlindaje = 0;
  uint8_t m_bDestruido = 0;

 private:
  std::vector<TEntrada> m_Entradas;
};

class CGestorImpactosEnergia final : public CGestorImpactos {
 public:
  int32_t Init(const CMsb* pNodo) override;
  void RecibeImpacto(const TMensajeImpacto& aviso) override;
  uint8_t EstaDestruido() override;
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void DebugInfo(DebugTraceList* pPanel) override;

  uint8_t m_bReparte = 0;
  int32_t m_iBlindaje = 0;
};

// The receiver of a TIPO_RECEPCION_IMPACTO text ("ENERGIA", "EXACTO"), or of a saved kind id (1
// energy, 2 exact); null for anything else.
CGestorImpactos* CreaGestorImpactos(const char* szTipo);
CGestorImpactos* CreaGestorImpactos(int32_t iTipoRecepcion);
