#pragma once
// A hinged door drawn as one or two 3D leaves standing on a thin walkable sector: it turns its
// leaves 7.5 degrees a tick, sounds, keeps an occluder per leaf and switches its sector's flags
// and floor so that a closed door blocks walking and sight. It publishes TInfoPuertaSector (kind
// 53). MSG_ABRE_PUERTASECTOR opens, MSG_CIERRA_PUERTASECTOR closes, MSG_FUERZA_CERRADURA forces
// the lock; an associated sliding door bars it with MSG_QUE_NO_PASE_NI_DIOS.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Modelo3DMundo.h"

class ComporPuertaSector : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_PUERTA_SECTOR;
  enum EEstado : int32_t { ABRIENDO = 0, CERRANDO = 1, ABIERTA = 2, CERRADA = 3, FORZANDO = 4 };
  static constexpr int32_t PASOS = 12;                    // 7.5-degree steps of a full opening
  static constexpr int32_t PASOS_FORZADA = PASOS - 2;    // once the lock was forced
  static constexpr int32_t TAM_BLOQUE = 109;

  ComporPuertaSector() = default;
  ~ComporPuertaSector() override { ComporPuertaSector::Desactiva(); }

  // ABIFILE, ALTO, GROSOR, BASE_P0, BASE_P1, ABIERTA, DOBLE, CAMBIA_FLAG_OCLUSOR, the lock keys;
  // preloads ABPT and CEPU (a failed preload fails Init).
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void Desactiva() override;
  // Sector heights, leaves, the points around the door, occluders, the initial state.
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  void FlasheaModelos(uint8_t r, uint8_t g, uint8_t b, int32_t iModo) override;
  void DejaDeFlashearModelos() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoPuertaSector m_Info;
  CModelo3DMundo m_Modelo1, m_Modelo2;
  int32_t m_iEstado = CERRADA;
  uint8_t m_bAbiertaIni = 0;
  char m_szAbiFile[32] = {};
  float m_fAlto = 0.0f, m_fLongitud = 0.0f, m_fGrosor = 0.0f;
  int32_t m_nPasos = PASOS;
  TVector3 m_vBase0 = {0, 0, 0}, m_vBase1 = {0, 0, 0};
  int32_t m_iPaso = 0;
  uint32_t m_aBase1 = 0, m_aBase2 = 0;
  uint8_t m_bCambiaFlagOclusor = 1;
  float m_fAlturaAbierta = 0.0f, m_fAlturaCerrada = 0.0f, m_fAlturaActual = 0.0f;
  uint8_t m_bDoble = 0;
  fijos::COclusor m_Oclusor[2];

 private:
  void Limpia();
  CSector* Sector() const;
  // The leaves turned by k 7.5-degree steps from closed (the first one way, the second the other).
  void GiraHojas(int32_t k);
  int32_t PasosGirados() const;
  void CreaOclusores();
  void SetVisibles(bool b);
  void Abre();
  void Cierra();
  void Fuerza();
  void FinApertura();
  void FinCierre();
  void AbreSector();
  void CierraSector(bool bDiferido);
  void PonFlagsSector(uint32_t uPon, uint32_t uQuita);
};
