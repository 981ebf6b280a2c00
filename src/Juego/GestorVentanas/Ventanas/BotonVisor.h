#pragma once
// The small windows that decorate the world viewers: BotonVisor, the picture button a viewer
// carries ("CamaraV" id 0, "CloseV" id 1, "GoV" id 2); MarcoVisor, the binoculars or scope frame
// drawn over a viewer; ModoRatonAyuda, the help pointer; VentanaInfoPrismaticos, the panel under
// the dramatic viewer with a watched soldier's rank, weapon, state and life.
#include <cstdint>
#include <memory>

#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class CStreamGrabacarga;
class GEGrafico;
class GELibreriaGrafica;
class IBicho;
class VentanaVisorMundo;

class BotonVisor : public Ventana {
 public:
  static constexpr int32_t ID_CAMARA = 0, ID_CERRAR = 1, ID_IR = 2;

  ~BotonVisor() override;
  // 0. Graphics are found by name in the mission's graphic libraries (null names give none).
  int32_t Init(VentanaVisorMundo* pVisor, int32_t iId, int32_t iCapa, const char* szNombre, const char* szNombre2,
               const char* szNombre3);
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void RatonEntra() override { m_bRatonEncima = 1; }
  void RatonSale() override;
  void EventoRaton(int32_t iOrigen, const TEventoInput& e) override;
  void PierdeCaptura() override { m_bPulsado = 0; }
  bool Contiene(int32_t x, int32_t y) override;
  void SetPos(int32_t x, int32_t y);
  void SetEspejo(bool b) { m_bEspejo = b ? 1 : 0; }
  int32_t GetId() const { return m_nId; }

  int32_t m_nId = 0;
  uint8_t m_bActivo = 0, m_bPulsado = 0, m_bRatonEncima = 0;
  GEGrafico* m_pGrafico = nullptr;
  GEGrafico* m_pGrafico2 = nullptr;
  GEGrafico* m_pGrafico3 = nullptr;
  uint8_t m_bEspejo = 0;
  VentanaVisorMundo* m_pVisor = nullptr;
};

class MarcoVisor {
 public:
  static constexpr int32_t MARCO_NINGUNO = 0, MARCO_PRISMATICOS = 1, MARCO_MIRILLA = 2;

  MarcoVisor();
  ~MarcoVisor();
  int32_t Init();
  void Libera();
  void SetTipo(int32_t iTipo);
  int32_t Draw(GEContextoGrafico& ctx);
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bIniciado = 0;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  GEGrafico* m_pGrafico = nullptr;
  int32_t m_eTipo = MARCO_NINGUNO;
};

class ModoRatonAyuda : public ManejadorModoRaton {
 public:
  void EventoRaton(int32_t iOrigen, Ventana* pRaiz, const TEventoInput& e) override;
  int32_t GetTipoModo() override { return 7; }
};

// The manual page of an InfoEspecial type (null when the type is not in the table): the help
// pointer's and the special-object page's one table.
const char* GetNombrePaginaManualPorTipo(int32_t iTipo);
// The rank text of a unit (0..3) from the text table; "" outside 0..3 or without a table.
const char* TextoDeRango(int32_t iRango);

class VentanaInfoPrismaticos : public Ventana {
 public:
  VentanaInfoPrismaticos();
  ~VentanaInfoPrismaticos() override;
  // 0, or 1 when the library or either graphic is missing.
  int32_t Init(int32_t iCapa);
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  void SetBicho(IBicho* pBicho);
  IBicho* GetBicho() const { return m_refBicho.Get(); }
  void SetPos(int32_t x, int32_t y);

  GEGrafico* m_pFondo = nullptr;
  GEGrafico* m_pBarraVida = nullptr;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;

 private:
  CRefSegura<IBicho> m_refBicho;
};
