#pragma once
// GestorVentanasDramaticas: decides what the picture-in-picture ("dramatic") viewer shows.
// Gameplay files requests (a unit, a kind 1..7, a parameter unit) with Abre and withdraws them
// with Cierra; once per frame Run shows the most recent valid request, moves the viewer with the
// unit it follows, sets the binoculars frame and the information window. Owned and saved by the
// viewer manager. Units are held by safe references: a unit that goes away empties them.
#include <cstdint>
#include <memory>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/IBicho.h"

class CStreamGrabacarga;
class GVentanasVisor;
class VentanaInfoPrismaticos;

struct TPeticionDramatica {
  CRefSegura<IBicho> refBicho;
  const void* pRegistro = nullptr;  // the squad member's interface record (null for others)
  int32_t iTipo = 0;
  CRefSegura<IBicho> refParametro;

  IBicho* GetBicho() const { return refBicho.Get(); }
  IBicho* GetParametro() const { return refParametro.Get(); }
  void Pon(IBicho* pBicho, const void* pReg, int32_t iTipoPeticion, IBicho* pParametro);
  void Copia(const TPeticionDramatica& otra);
  void Limpia() { Pon(nullptr, nullptr, 0, nullptr); }
};

class GestorVentanasDramaticas {
 public:
  explicit GestorVentanasDramaticas(GVentanasVisor* pGestor);
  ~GestorVentanasDramaticas();
  GestorVentanasDramaticas(const GestorVentanasDramaticas&) = delete;
  GestorVentanasDramaticas& operator=(const GestorVentanasDramaticas&) = delete;

  int32_t Init();
  void Fin();
  // Withdraws the unit's earlier requests and files a new one; the new number of requests, or
  // kind - 1 (kind outside 1..7, or kinds 1 to 4 without interface record), 0 (not controlled
  // here, or no memory) or the list's lock count when nothing was filed.
  int32_t Abre(IBicho* pBicho, int32_t iTipo, IBicho* pParametro);
  void Cierra(IBicho* pBicho);
  void Prioriza(IBicho* pBicho, int32_t iTipo);
  void Run();
  // The manager's part of the "GVVI" section (after its presence word).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t NumPeticiones() const { return m_lPeticiones.Num(); }
  const TPeticionDramatica& GetPeticion() const { return m_rPeticion; }
  bool Mostrando() const { return m_bMostrando != 0; }
  bool InfoPuesta() const { return m_bInfoPuesta != 0; }
  VentanaInfoPrismaticos* GetVentanaInfo() const { return m_pVentanaInfo.get(); }

  uint8_t m_bIniciado = 0;
  uint32_t m_nInclinacion = 0, m_nRotacion = 0;

 private:
  void Retira(IBicho* pBicho);
  void Vacia();
  void QuitaInfo();
  void VistaTransfer();
  void VistaBicho();
  void VistaSeguida();
  void ModoDramatico();
  int32_t GrabaCargaPeticion(bool bGraba, TPeticionDramatica& p, CStreamGrabacarga* pStream);

  GVentanasVisor* m_pGestor = nullptr;
  TPeticionDramatica m_rPeticion;
  TPeticionDramatica m_rPeticionAnterior;
  CLista<TPeticionDramatica*> m_lPeticiones;
  uint8_t m_bMostrando = 0;
  std::unique_ptr<VentanaInfoPrismaticos> m_pVentanaInfo;
  uint8_t m_bInfoPuesta = 0;
};
