#pragma once
// The facade editor's own model of "MUNDO" "FACHADAS": one EditorFacade per list entry, read whole
// when the editor opens and written whole on OK. Keys the model does not show (such as
// "FACHADAPEQUENIA") are kept per facade and written after the model's own keys.
//
// Outline of a facade, n >= 4 vertices: 0 base-left (BASEIZQ), 1 base-right (BASEDER), 2 top-right,
// 3..n-2 the roof points right to left, n-1 top-left. Edge i runs from vertex i to vertex i + 1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorNode.h"

class EditorBlockNode;

struct EditorFacade;

struct EditorFacadeVertex {
  float dist = 0;  // horizontal distance from BASEIZQ, kept for roof points
  float x = 0, y = 0, z = 0;
  uint8_t bIntermedio = 0, bBaseIzq = 0, bBaseDer = 0;
  TVector3 Punto() const { return {x, y, z}; }
};

struct EditorFacadeRectangle {
  TVector3 vSuperiorIzquierda{0, 0, 0}, vInferiorDerecha{0, 0, 0};
  std::vector<std::string> tokens;  // door or window units behind the rectangle
  uint8_t bBajo = 0;                // stands on the base
};

struct EditorFacadeElement {
  static constexpr size_t TAM_TIPO = 40, TAM_ELEMENTO = 60;
  int32_t iArista = 0;
  std::string tipo;      // "VALLA", "CANALON" or "SALIDA"
  std::string elemento;  // a unit token, may be empty
  TVector3 vInicio{0, 0, 0}, vFin{0, 0, 0};  // copies of vertices iArista and iArista + 1
};

struct EditorFacadeConnection {
  EditorFacade* pFachada = nullptr;  // the joined facade, or none
  int32_t iIdLeido = 0;              // the ID read, written back when it names no facade
};

struct EditorFacadeSide {
  float fAltura = 0;  // ALTURAREAL as read; only used while loading and creating
  std::vector<EditorFacadeConnection> conexiones;
};

struct EditorFacade {
  // Flag bits of the editor only; the file holds the words.
  enum : uint32_t { CRAMPEABLE = 1, ESCALABLE = 2, BASE_INACCESIBLE = 4 };

  int32_t iId = 0;
  int32_t iEscenario = -1;
  std::string escenarioLeido;  // the ESC name, written back when it names no scenario
  TVector3 vBaseIzq{0, 0, 0}, vBaseDer{0, 0, 0};
  EditorFacadeSide ladoDer, ladoIzq;
  std::vector<EditorFacadeRectangle> rectangulos;
  std::vector<EditorFacadeVertex> contorno;
  std::vector<EditorFacadeElement> elementos;
  bool bCrece = false;  // ZONASELCRECE present
  uint32_t uFlags = 0;
  EditorEntryList otrasClaves;  // keys of the entry the model does not show, in file order

  int32_t NumVertices() const { return static_cast<int32_t>(contorno.size()); }
  // Whether edge i has both end vertices in the outline (the closing edge does not count).
  bool AristaValida(int32_t i) const { return i >= 0 && i < NumVertices() - 1; }
  // Roof-line edges: neither end is a base vertex (edges 2 to n-2).
  bool EsAristaTejado(int32_t i) const { return i >= 2 && i < NumVertices() - 1; }
  void RefrescaAristasElementos();
  // The joins of the side a base vertex stands on.
  EditorFacadeSide& LadoDeVertice(int32_t iVertice) { return contorno[size_t(iVertice)].bBaseIzq ? ladoIzq : ladoDer; }
};

// Scenario names and indexes of the mission (CMundo's in the editor, a table in tests).
struct ResolutorEscenarios {
  std::function<int32_t(const char*)> indice;     // -1 for a name that names no scenario
  std::function<const char*(int32_t)> nombre;     // null for an index out of range
};

class ModeloFachadas {
 public:
  // Reads every entry (a block each; other items are skipped with a WAR line). Replaces the model.
  void Carga(const std::vector<const EditorNode*>& entradas, const ResolutorEscenarios& escenarios);
  // One fresh block per facade, in list order.
  std::vector<std::unique_ptr<EditorNode>> Guarda(const ResolutorEscenarios& escenarios) const;

  // Appends a facade taking the next ID (the next ID then grows by one).
  EditorFacade& Nueva();
  // Removes a facade after dropping every connection record that refers to it.
  void Elimina(const EditorFacade* pFachada);
  int32_t Indice(const EditorFacade* pFachada) const;

  std::vector<std::unique_ptr<EditorFacade>>& Fachadas() { return m_Fachadas; }
  const std::vector<std::unique_ptr<EditorFacade>>& Fachadas() const { return m_Fachadas; }
  int32_t GetSiguienteId() const { return m_iSiguienteId; }

 private:
  void ResuelveConexiones();

  std::vector<std::unique_ptr<EditorFacade>> m_Fachadas;
  int32_t m_iSiguienteId = 0;
};

// A height as the file's ALTURAREAL: truncated toward zero, NaN and huge values clamped first; a
// value within a thousandth of an integer counts as that integer, so that a height read back over
// a base whose z has a fraction keeps its value.
int32_t AlturaEntera(float fAltura);
// Two models hold the same facades, field by field (floats compared exactly).
bool ModelosIguales(const ModeloFachadas& a, const ModeloFachadas& b);
