#pragma once
// A script group's own script (SCRIPT_DE_GRUPO): one flat list of tokens, each "!" opening a
// line of a keyword and its parameters, with a FIN line appended. The group runs it from its
// tick: waits, jumps and calls, ON_ reactions to conditions, launches and ends of member scripts
// on members its criteria select, events, public and mission flags, notices to the application
// and the world viewers.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/Script.h"

class CMsb;
class CStreamGrabacarga;
class CriterioSelBicho;
class GrupoScript;

class LineaScriptDeGrupo {
 public:
  enum : int32_t {
    GOTO = 0, GOSUB, ETIQUETA, COMENTARIO, RETURN, ESPERAR_TIEMPO, ESPERAR_INFINITO, ESPERAR_CONDICION,
    LANZAR_SCRIPT, FINALIZAR_SCRIPT, LANZAR_EVENTO, ON_GOTO, ON_GOSUB, FIN, BREAKPOINT, GLOG, ACTIVA_FLAGS,
    DESACTIVA_FLAGS, ENGANCHA_VISOR_EN_BICHO, CENTRA_VISOR_EN_POS, DESENGANCHA_VISOR, SET_FORMATO_VISORES,
    SET_ZOOM_VISOR, SET_NEXT_CAMARA_VISOR, SET_PREV_CAMARA_VISOR, SET_FLAG_INTENDENCIA, NOTIFICA_APLICACION,
    NUM_TIPOS
  };
  explicit LineaScriptDeGrupo(int32_t iTipo);
  virtual ~LineaScriptDeGrupo();
  // The criterion of a launch or an end finds the units and members it names.
  virtual int32_t PostCarga();

  bool EsEspera() const { return m_iTipo >= ESPERAR_TIEMPO && m_iTipo <= ESPERAR_CONDICION; }
  bool EsSalto() const { return m_iTipo == GOTO || m_iTipo == GOSUB || m_iTipo == ON_GOTO || m_iTipo == ON_GOSUB; }

  int32_t m_iTipo;
  // Jumps: the label and its line + 1 (-1 until resolved); labels: their name.
  char m_szEtiqueta[32] = {};
  int32_t m_iDestino = -1;
  // Jumps (optional), ESPERAR_CONDICION (required). Owned.
  std::unique_ptr<CCondicionScript> m_pCondicion;
  int32_t m_iTicks = 0;        // ESPERAR_TIEMPO
  int32_t m_iEvento = 0;       // LANZAR_EVENTO
  // GLOG, SET_FLAG_INTENDENCIA, NOTIFICA_APLICACION; ENGANCHA_VISOR_EN_BICHO: the unit's token.
  char m_szTexto[32] = {};
  uint32_t m_uFlags = 0;       // ACTIVA_FLAGS, DESACTIVA_FLAGS
  // LANZAR_SCRIPT: the script's number and options; with FINALIZAR_SCRIPT, the criterion (owned;
  // null: the script's own).
  int32_t m_iScript = -1;
  std::unique_ptr<CriterioSelBicho> m_pCriterio;
  uint8_t m_bCriterioScriptSiNo = 0;
  uint8_t m_bATodaCosta = 0;
  // The viewer lines: the viewer's number (the format's for SET_FORMATO_VISORES), the position,
  // the zoom.
  int32_t m_iVisor = 0;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  float m_fZoom = 1.0f;
};

// The keyword of a line type; "DESCONOCIDA" outside the table.
const char* NombreLineaScriptDeGrupo(int32_t iTipo);

class ScriptDeGrupo {
 public:
  static constexpr int32_t MAX_PILA = 10;

  // Reads the script of the group; 0, or 1 (logged).
  int32_t Init(GrupoScript* pGrupo, const CMsb* pNodo);
  int32_t PostCarga();
  void Libera();

  // The line after the given one (the last stays), then its control lines.
  int32_t Avanza(int32_t iLinea, bool& bCortado);
  // Runs from the line on every line that completes at once (jumps, calls, returns, labels,
  // comments) and answers the first of another type. Past the tick's step limit it stops at
  // the line it reached (bCortado) with a WAR line.
  int32_t EjecutaControl(int32_t iLinea, bool& bCortado);
  // An ON_GOSUB pushes the current line (not when the stack is full); the ON_ line's target.
  int32_t Salta(int32_t iLineaOn, int32_t iActual);
  // The step count of a tick starts again; the limit is 4 steps a line and 64 more.
  void EmpiezaTick() { m_nPasos = 0; }
  bool CuentaPaso();

  const LineaScriptDeGrupo* GetLinea(int32_t i) const {
    return i >= 0 && i < int32_t(m_Lineas.size()) ? m_Lineas[size_t(i)].get() : nullptr;
  }
  int32_t GetTipoLinea(int32_t i) const {
    const LineaScriptDeGrupo* p = GetLinea(i);
    return p ? p->m_iTipo : -1;
  }
  // 56 bytes: initialised byte, 3 padding bytes, line count, shot counter, the 10 stack slots and
  // the depth. On load the line count must be the file's and the stack must hold lines of it.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  int32_t m_nLineas = 0;
  int32_t m_iContadorDisparosMata = 0;
  int32_t m_aiPila[MAX_PILA] = {};
  int32_t m_iProfundidad = 0;

 private:
  int32_t LeeLinea(const CMsb* pOrdenes, int32_t iPrimera, int32_t nParams, int32_t iLinea);
  int32_t ResuelveSaltos();

  std::vector<std::unique_ptr<LineaScriptDeGrupo>> m_Lineas;
  GrupoScript* m_pGrupo = nullptr;
  int32_t m_nPasos = 0;
};
