#pragma once
// The developer debug-information windows (template "D_DEBUG_INFO"): one line per entry of the
// inspected object's debug list (its title and text), the selected entry's body below, "OnLine"
// to refresh every frame and "Actualiza" to refresh once. A window whose object went away stays
// open with its last lines, its caption marked " !! VIEJA !! ". Three kinds: any unit or entity
// (by safe reference), the mission logic and the network driver (both found again through the
// running program each time). Main thread only.
#include <cstdint>

#include "Base/DebugTraceList.h"
#include "Base/RefSegura.h"
#include "Base/SistemaWnd.h"

class CIntendencia;
class CObjetoReferenciable;
class GARed;

class CDlgDebugInfo : public CDialogoBase {
 public:
  static constexpr const char* PLANTILLA = "D_DEBUG_INFO";
  enum : int32_t { ID_LISTA = 1000, ID_CUERPO = 1030, ID_OK = 1, ID_ONLINE = 1005, ID_ACTUALIZA = 1001 };
  static constexpr int32_t MIN_ANCHO = 500, MIN_ALTO = 350;
  static constexpr int32_t ALTO_SIN_REORDENAR = 250;  // client heights up to this keep the layout

  // A window on a unit or an entity (null: a window on nothing), captioned by the title.
  bool Crea(const char* szTitulo, CObjetoReferenciable* pObjeto);
  // Refills the list and the body from the object, when it still exists.
  void Refresca() override;
  void Run() override;
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  int AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) override;

  const DebugTraceList& GetLista() const { return m_Lista; }
  bool EsVieja() const { return m_bVieja; }

 protected:
  // The window made, captioned and placed beside the game's window; then filled once.
  bool CreaVentana(const char* szTitulo);
  // Whether the inspected object still exists, and its entries.
  virtual bool ObjetoVivo() const;
  virtual void RellenaLista(DebugTraceList& lista);

 private:
  void MuestraCuerpo();
  void Reordena(int32_t iAncho, int32_t iAlto);

  DebugTraceList m_Lista;
  CRefSegura<CObjetoReferenciable> m_Ref;
  bool m_bVieja = false;
};

// The mission logic of the running mission (ALT+I, "Intendencia" of the unit list).
class CDlgDebugInfoIntendencia final : public CDlgDebugInfo {
 public:
  static constexpr const char* TOKEN = "DEBUGINFOINTENDENCIA";
  bool Crea(const CIntendencia* pIntendencia);

 protected:
  bool ObjetoVivo() const override;
  void RellenaLista(DebugTraceList& lista) override;

 private:
  const CIntendencia* m_pIntendencia = nullptr;
};

// The network driver of the application manager.
class CDlgDebugInfoGARed final : public CDlgDebugInfo {
 public:
  static constexpr const char* TOKEN = "DEBUGINFOGARed";
  bool Crea(const GARed* pRed);

 protected:
  bool ObjetoVivo() const override;
  void RellenaLista(DebugTraceList& lista) override;

 private:
  const GARed* m_pRed = nullptr;
};

// The mission logic and the network driver the program runs now (null: none).
const CIntendencia* IntendenciaActual();
const GARed* GARedActual();
