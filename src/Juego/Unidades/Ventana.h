#pragma once
// The window behaviour ("ComporVentana"): an opening units look, aim, squeeze or jump through,
// usually into another scenario. It moves nobody: it publishes a TInfoVentana record
// (InfoEspecial type 1) with its uses, where a jump starts and lands, the cables below it and
// where a rolled ladder would hang outside; keeps the units that recently went through; can make
// a clone window unit on its far side; and is marked for a while as interesting for grenadiers.
// Windows come in sister pairs; blocking and unsealing act on both. Main thread only.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CCable;
class CSector;
class Fachada;

// Uses (m_wUsos).
enum : uint16_t { USO_MIRAR = 1, USO_SALTAR = 2, USO_PASAR = 4, USO_SALTO_IMPULSO = 8 };

struct TInfoVentana {
  uint8_t m_bSinPasa = 0;
  uint8_t m_bTieneDestino = 0;
  uint16_t m_wUsos = 0;
  uint8_t m_bPrincipal = 1;
  uint8_t m_bTieneMarco = 0;
  float m_fAlturaMarco = 0.0f;
  TVector3 m_vMarcoP1{0, 0, 0};
  TVector3 m_vMarcoP2{0, 0, 0};
  uint8_t m_bTienePosAsomado = 0;
  TVector3 m_vPosAsomado{0, 0, 0};
  TVector3 m_vPosCanalon{0, 0, 0};
  CSector* m_pSectorCanalon = nullptr;
  int32_t m_bTieneEmpiezaSalto = 0;
  TVector3 m_vEmpiezaSalto{0, 0, 0};
  TVector3 m_vSalto{0, 0, 0};
  CSector* m_pSectorSalto = nullptr;
  TVector3 m_vAterrizaje{0, 0, 0};
  CSector* m_pSectorAterrizaje = nullptr;
  CCable* m_pCable = nullptr;
  CCable* m_pCanalon = nullptr;
  uint8_t m_bPuedeDesenrollarEscala = 1;
  TDescriptorPos m_EscalaFuera{{0, 0, 0}, nullptr};
  CBicho* m_pEscala = nullptr;  // hung here by other code; only saved
  TDescriptorPos m_EscalaPie{{0, 0, 0}, nullptr};
  int32_t m_iAnguloEscala = 0;
  TDescriptorPos m_EscalaMarco{{0, 0, 0}, nullptr};
  int32_t m_iAnguloEscalaInverso = 0;
  CSector* m_pSectorDestino = nullptr;
  TVector3 m_vDestino{0, 0, 0};
  int32_t m_iEscenarioDestino = 0;
  int32_t m_iAnguloDestino = 0;
  uint8_t m_bBloqueada = 0;
  uint8_t m_bColarse = 0;
  uint8_t m_bSinDummy = 1;
  uint8_t m_bSoloCanijos = 0;
  uint8_t m_bSellada = 0;
  uint8_t m_bTieneMejorAngulo = 0;
  int32_t m_iMejorAngulo = 0;
  TVector3 m_vPuntoFachada1{0, 0, 0};
  TVector3 m_vPuntoFachada2{0, 0, 0};
  int32_t m_iFachada = -1;
  CBicho* m_pHermana = nullptr;
  CBicho* m_pPropia = nullptr;
  std::vector<CBicho*> m_UsuariosRecientes;

  bool TieneUso(uint16_t u) const { return (m_wUsos & u) != 0; }
  // Nothing when either side is blocked or sealed; else both blocked and out of SELE.
  void Bloquea();
  // Nothing when neither side is blocked or sealed; else both cleared and back into SELE.
  void Desbloquea();
  bool EstaBloqueada() const;
  bool PuedeDesenrollarEscala() const;
  // Facing the window from its own side: the unit's position and sector, its angle + 180.
  void GetPosAnte(TVector3& vPos, CSector*& pSector, uint32_t& aAngulo) const;
  // Where a jump through the window starts, walked from the window unit's position.
  void GetPosEmpiezaSalto(TVector3& vPos, CSector*& pSector, uint32_t& aAngulo) const;
  // The same start moved back, against the window's facing, by how far the jumping unit's first
  // jump sequence (SALTO_VENTANA_T1) carries it forward.
  void GetPosEmpiezaSaltoAnim(const CBicho* pBicho, TVector3& vPos, CSector*& pSector, uint32_t& aAngulo) const;
  // The world's facade of id m_iFachada; null when none.
  Fachada* GetFachada() const;
  // Ties the window to the facade and sets the two points below the sister's frame centre (the
  // facade's own code, Geometria/FachadaVentana.cpp).
  void SetFachada(Fachada* pFachada);
  TInfoVentana* Hermana() const;

 private:
  void TrazaDesdeVentana(float x, float y, TVector3& vPos, CSector*& pSector) const;
};

class C_Ventana : public CComportamiento {
 public:
  static constexpr int32_t EDAD_MAXIMA_USUARIO = 50;
  static constexpr int32_t TAM_BLOQUE = 160;
  static constexpr int32_t TICKS_INTERESANTE_POR_DEFECTO = 20;

  ~C_Ventana() override;

  void Desactiva() override {}
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override;
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoVentana& GetInfo() { return m_Info; }
  const TInfoVentana& GetInfo() const { return m_Info; }
  int32_t GetNumRecientes() const { return static_cast<int32_t>(m_Recientes.size()); }
  CBicho* GetClon() const { return m_pClon; }
  bool EnListaVisi() const { return m_bEnListaVisi != 0; }

 private:
  struct TReciente {
    int32_t iEdad;
    CBicho* pBicho;
  };

  void ReiniciaMiembros();
  void LeeSalto(const CMsb& n);
  void Publica();
  void CreaClon();
  void BuscaAterrizaje();
  void ColocaEscala();
  void SaleDeVisiSiToca();
  void PonInteresante(bool bInteresante);
  int32_t GrabaBloque(bool bGraba, CStreamGrabacarga* pStream);
  int32_t GrabaInfo(bool bGraba, CStreamGrabacarga* pStream);

  char m_szCable[70] = {};
  char m_szCanalon[70] = {};
  uint8_t m_bClonar = 0;
  uint8_t m_bMirarDesdeClon = 0;
  uint8_t m_bColarseDesdeClon = 0;
  uint8_t m_bEnListaVisi = 0;
  uint8_t m_bSacarDeVisi = 0;
  int32_t m_iTicksInteresante = 0;
  int32_t m_iTicksInteresanteMax = TICKS_INTERESANTE_POR_DEFECTO;
  int32_t m_iMejorAnguloClon = 0;
  TInfoVentana m_Info;
  std::vector<TReciente> m_Recientes;
  CBicho* m_pClon = nullptr;  // the clone unit made here (the world owns it)
};
