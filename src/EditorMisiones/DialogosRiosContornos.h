#pragma once
// Two editors of a scenario's block, opened by the scenario dialog on a list handle: its river
// lines "Líneas de río" (RIVER_LINES, open polylines drawn in the game view) and the contours of
// its camera views "Contornos de mapa" (CONTORNOS: a rectangle or a polygon in picture
// coordinates bounding what the viewer may show of each view's picture).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EdicionRutas.h"
#include "EditorMisiones/EditorDlg.h"
#include "EngineGrafico/Camara.h"

class EditorListNode;

class EdicionRios {
 public:
  static constexpr float DIST_PICK = 7;
  using Linea = std::vector<TVector3>;
  void Carga(const EditorNode* pLista);
  std::unique_ptr<EditorListNode> Guarda() const;
  void SetEscenario(int32_t i) { m_iEscenario = i; }
  int32_t GetEscenario() const { return m_iEscenario; }

  void OnMouseMove(const CursorRutas& c, const EntornoRutas& e);
  void OnLeftDown(const CursorRutas& c);
  void OnRightDown();
  void OnKeyDown(int32_t iTecla, bool bCtrl);
  void Dibuja(const CursorRutas& c, LienzoRutas& l) const;

  std::vector<Linea>& Lineas() { return m_Lineas; }
  const Linea* EnConstruccion() const { return m_pConstruccion.get(); }
  int32_t GetLinea() const { return m_iLinea; }
  int32_t GetVertice() const { return m_iVertice; }
  int32_t GetArista() const { return m_iArista; }

 private:
  std::vector<Linea> m_Lineas;
  std::unique_ptr<Linea> m_pConstruccion;
  int32_t m_iEscenario = -1;
  int32_t m_iLinea = -1, m_iVertice = -1, m_iArista = -1;
};

class EdicionContornos {
 public:
  enum : int32_t { ID_RECTANGULAR = 1549, ID_POLIGONAL = 1550, ID_BITMAP = 1551 };
  struct Vista {
    bool bDefinida = false, bRectangular = false;
    std::vector<TPunto2F> puntos;
  };
  void Carga(const EditorNode* pLista);
  std::unique_ptr<EditorListNode> Guarda() const;
  // The kind button of the view as it stands.
  int32_t TipoDe(int32_t iVista) const;
  // Chooses a kind; confirmation asked when the view has points (fnConfirma gives OK). False when
  // nothing changed (the current kind's button is then to be checked again).
  template <class F>
  bool EligeTipo(int32_t iTipo, F fnConfirma);
  template <class F>
  bool EditaPuntos(F fnConfirma);
  void SeleccionaVista(int32_t i);
  // A press at a camera-picture point (over a sector, while editing).
  void Pulsa(const TPunto2F& p);
  void Termina() { bEditando = false; }
  // The outline of the selected view in picture points (the rectangle's second corner follows the
  // pointer until it is pressed), and its vertex marks.
  std::vector<std::pair<TPunto2F, TPunto2F>> Segmentos(const TPunto2F& raton) const;
  std::vector<TPunto2F> Marcas() const;

  Vista vistas[4];
  int32_t iVista = -1, iTipo = -1;
  bool bEditando = false, bSegundaEsquina = false;

 private:
  void Aplica(int32_t iTipoNuevo);
};

template <class F>
bool EdicionContornos::EligeTipo(int32_t iTipoNuevo, F fnConfirma) {
  if (iTipoNuevo == iTipo) return false;
  if (iVista < 0 || (!vistas[iVista].puntos.empty() && !fnConfirma())) return false;
  Aplica(iTipoNuevo);
  return true;
}

template <class F>
bool EdicionContornos::EditaPuntos(F fnConfirma) {
  if (iVista < 0 || iTipo == ID_BITMAP || iTipo < 0) return false;
  if (!vistas[iVista].puntos.empty() && !fnConfirma()) return false;
  vistas[iVista].puntos.clear();
  bEditando = true;
  bSegundaEsquina = false;
  return true;
}

class RiverLinesDialog final : public CEditorDlg {
 public:
  RiverLinesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override { m_Edicion.OnRightDown(); }
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;
  // The scenario dialog sets it right after opening.
  void SetScenarioIndex(int32_t i) { m_Edicion.SetEscenario(i); }
  EdicionRios& Edicion() { return m_Edicion; }

 private:
  EdicionRios m_Edicion;
};

class ContoursDialog final : public CEditorDlg {
 public:
  enum : int32_t { ID_VISTA0 = 1545, ID_VISTA3 = 1548, ID_EDITAR = 3 };
  ContoursDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void SaveToNode() override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override { m_Edicion.Termina(); }
  EdicionContornos& Edicion() { return m_Edicion; }

 private:
  void MarcaTipo();
  bool Confirma();

  EdicionContornos m_Edicion;
};

void RegistraPlantillasRiosContornos();
