#pragma once
// A sliding door or sluice gate: one leaf, or two leaves apart, slide along the doorway, each
// drawn by its own sprite animator and blocking sight with its own occluder. The door switches
// the walkability of the sectors under it (a closing door sends the walkers there to its escape
// point), and bars an associated sector door while it is open. MSG_ENCIENDETE opens it,
// MSG_APAGATE closes it. It publishes kind 88 without a record.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Comportamiento.h"

class Animador2d;
class CSector;

class ComporPuertaCorrediza : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_PUERTA_CORREDIZA;
  static constexpr int32_t TAM_NOMBRE = 40;
  static constexpr int32_t TAM_BLOQUE = 198;

  ComporPuertaCorrediza();
  ~ComporPuertaCorrediza() override;

  // PUNTO_A, PUNTO_B, DIST_REC, VEL_REC, DOBLE, ANIM_A, ANIM_B, ALTURA, GROSOR, HOJAS_OCLUSORAS,
  // PUNTO_ESCAPE, PUERTA_ASOCIADA, SECTORES_DEBAJO (in the scenario of the unit's ESCENARIO key).
  // Always 0.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desactiva() override;
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_bMoviendose = 0;
  TVector3 m_vPosA = {0, 0, 0}, m_vPosB = {0, 0, 0}, m_vPosEscape = {0, 0, 0};
  char m_szAnimA[TAM_NOMBRE] = {}, m_szAnimB[TAM_NOMBRE] = {}, m_szPuertaAsociada[TAM_NOMBRE] = {};
  uint8_t m_bAbierta = 0;
  TVector3 m_vVelocidad = {0, 0, 0};  // leaf A's displacement per tick
  int32_t m_nTicksRecorrido = 0, m_nTicksRestantes = 0;
  float m_fDistRecorrido = 0.0f, m_fAltura = 0.0f, m_fGrosor = 0.0f;
  uint8_t m_bDoble = 0, m_bHojasOclusoras = 0;
  CSector* m_pSectorEscape = nullptr;
  std::unique_ptr<Animador2d> m_pAnimA, m_pAnimB;
  fijos::COclusor m_OclusorA, m_OclusorB;
  std::vector<CSector*> m_SectoresDebajo;  // not saved: the set-up's

 private:
  void Limpia();
  void InvierteMovimiento();
  void AplicaEstadoSectores();
  void ActualizaFlagsOclusores();
  void AvisaPuertaAsociada();
  void MueveHoja(fijos::COclusor& o, const TVector3& d, const TVector3& vExtremo, Animador2d* pAnim);
  void AnadeSector(CSector* s);
};
