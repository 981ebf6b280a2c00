#pragma once
// The follower of a member script and the script state record it shares with its unit. The
// follower runs the control-flow and group lines by itself and stops at each soldier-order line;
// the unit's behaviour reads that line's parameters, carries it out and asks for the next one.
// Behaviours make followers through g_ServiciosUnidades.fnCreaSigueScript.
#include <cstddef>
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class Ente;
class CPosPredef;
class CScriptMiembro;
class CStreamGrabacarga;
class IPosicionPredefinida;
struct TPeticionScript;

// The script state of a scripted unit, which its behaviour keeps and its follower fills: whether
// the unit is available to its group's selection criteria, the launch ids of the script that
// ended last and of the running one, the unit's script attitude, and those two scripts (not
// owned; null when none).
struct CEstadoScript {
  // Attitudes of a unit under a script (ACTITUD_SCRIPT).
  enum : int32_t {
    TAS_INDEFINIDO = -1, TAS_DISPARANDO_APOSTADO = 0, TAS_ESPERANDO_PARA_APOSTARSE, TAS_CORRIENDO_Y_DISPARANDO,
    TAS_ACERCANDO, TAS_APOSTADO, TAS_CORRIENDO, TAS_ANDANDO_TRANQUILO, TAS_TUMBADO_ASUSTADO, TAS_DISPARANDO,
    TAS_RESERVA, NUM_ACTITUDES
  };

  uint8_t m_bSigue = 1;  // available to the group's selection criteria
  int32_t m_iIdLanzFinal = -1;
  int32_t m_iIdLanzActual = -1;
  int32_t m_eActitud = TAS_INDEFINIDO;
  const CScriptMiembro* m_pScriptActual = nullptr;
  const CScriptMiembro* m_pScriptFinal = nullptr;

  // Its current and final scripts, as script references; 0, or 1 when one cannot be read.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // The first 16 bytes (the available byte, 3 bytes of padding, both launch ids, the attitude),
  // then the two scripts.
  int32_t grabacargaCompleto(bool bGraba, CStreamGrabacarga* pStream);
  // The state's debug text, always terminated within uTam bytes.
  void DebugInfo(char* szTexto, size_t uTam) const;
};
// The name of an attitude; "--DESCONOCIDO--" outside the table.
const char* NombreActitudScript(int32_t eActitud);

// A script reference of a saved game: a presence word, a word saying the script has a group, the
// group's name and the script's index in it. A load finds the group by name among the running
// world's script groups and the script by its index; one it cannot find refuses the record
// (logged with szQue). true when written or read.
bool GrabaCargaRefScript(bool bGraba, CStreamGrabacarga* pStream, const CScriptMiembro*& pScript, const char* szQue);

// A follower's call frame as it is saved: its end flag, line, resume line, reactivity bits,
// resume position and script (its variables are saved beside it).
struct TMarcoSigueScript {
  uint8_t bAlFinal = 0;
  int32_t iLinea = -1;
  int32_t iLinRecont = 0;
  uint32_t uFlagsReactividad = 0;
  IPosicionPredefinida* pPosRecont = nullptr;
  const CScriptMiembro* pScript = nullptr;
};

// The variable sets a follower saves beside its fields: those of its call frames (0 to the depth
// less one) and the running one (-1), each read against the template of the script that declares
// it. 0, or 1 when one cannot be written or read.
class IVariablesSigueScript {
 public:
  virtual int32_t GrabaCargaVariables(bool bGraba, CStreamGrabacarga* pStream, int32_t iMarco,
                                      const CScriptMiembro* pScript) = 0;

 protected:
  ~IVariablesSigueScript() = default;
};

// What a follower saves, with a fresh follower's values: the 44-byte head, the resume position,
// the member's cached place, the call frames in use, the follower's own script state, its member
// reference and the head of its variable set.
struct TSigueScriptGrabado {
  static constexpr int32_t MAX_MARCOS = 10;
  uint8_t bIniciado = 1;
  uint8_t bAlFinal = 0;
  uint8_t bActPosRecont = 1;
  uint8_t bActLinRecontTrasPos = 1;
  uint8_t bActLinRecontCadaLin = 1;
  uint32_t uFlagsReactividad = 0;
  uint32_t aAnguloMiembro = 0;
  int32_t iLinea = -1;
  int32_t iIdLanzamiento = 0;
  int32_t iProfundidad = 0;
  int32_t iVarPosRecont = 0;
  int32_t iVarEtiqRecont = 0;
  int32_t iLinRecont = 0;
  int32_t iContador = 0;
  IPosicionPredefinida* pPosRecont = nullptr;
  TDescriptorPos posMiembro = {{0.0f, 0.0f, 0.0f}, nullptr};
  TMarcoSigueScript aMarcos[MAX_MARCOS];
  uint8_t bEstado = 1;
  CEstadoScript estado;
  const CScriptMiembro* pScript = nullptr;  // the running script, or none
  uint8_t bMiembro = 1;
  char szMiembro[32] = {};
  int32_t iTipoMiembro = -1;  // a member reference's kind: -1 none, 0 a unit, 1 an entity
  uint8_t bVariablesIniciadas = 1;
  int32_t nVariables = 0;
};

// The follower's saved form in both directions, its variable sets through pVariables (without
// it a follower has none: a stored one refuses the record). On load a call stack deeper than 10
// frames, a position or script that cannot be found or a member of another kind refuse the
// record (logged); 0 or 1.
int32_t GrabaCargaSigueScript(bool bGraba, CStreamGrabacarga* pStream, TSigueScriptGrabado& d,
                              IVariablesSigueScript* pVariables = nullptr);

// Member-script line ids, the rows of the line-type table: control and skipped lines (0 to 12),
// lines the follower runs (13 to 29) and order lines the unit's behaviour carries out (30 to 62).
enum : int32_t {
  TL_GOTO = 0, TL_ETIQUETA, TL_COMENTARIO, TL_IF, TL_ELSE, TL_ENDIF, TL_FOR, TL_NEXT, TL_WHILE_DO, TL_END_WHILE_DO,
  TL_DO, TL_WHILE, TL_FIN, TL_SETVAR, TL_ADDVAR, TL_GLOGVAR, TL_GLOG, TL_ACTIVA_FLAGS, TL_DESACTIVA_FLAGS,
  TL_BREAKPOINT, TL_LANZAR_SCRIPT, TL_LANZAR_SCRIPT_NOMBRE, TL_SET_ETIQ_RECONTINUAR, TL_SET_POS_RECONTINUAR,
  TL_QUITA_POS_RECONTINUAR, TL_ACTUALIZAR_POS_RECONTINUAR, TL_NOTIFICA_APLICACION, TL_LANZA_EVENTO,
  TL_LANZA_WAV_STREAM, TL_ACTIVA_FLAGS_GRUPO,
  TL_ESPERAR_TIEMPO = 30, TL_ESPERAR_INFINITO, TL_IRAPOS, TL_IRAPOSP, TL_ENGANCHA_POSICION, TL_DISPARA_POS,
  TL_SET_ANGULO, TL_PARAPETARSE_ABAJO, TL_SET_ESTADO_LOGICO, TL_USA_RUTA, TL_SE_FANTASMA, TL_NOSEAS_FANTASMA,
  TL_ASOMA_POR_TRANSFER, TL_DEJA_DE_ASOMARTE, TL_SET_EL_VENTANA_LATERAL, TL_SET_EL_VENTANA_ABAJO,
  TL_PARAPETARSE_LATERAL, TL_PON_ANIMSECUENCIA, TL_DISPARA_MATA, TL_SEGUIR_MAPA_INVASION, TL_VIGILA_ZONAPOSACT,
  TL_TELEPORT, TL_SET_INVISIBLE, TL_PONTE_A_ESCANEAR, TL_DEJA_DE_ESCANEAR, TL_ESCANEA_POR_DEFECTO,
  TL_PONTE_EN_MODO_ESPECIAL, TL_SET_PERCEPCION_INVASION, TL_CORTA_ALAMBRADA, TL_SET_MODO_HUIDA, TL_ENGANCHA_POSTE,
  TL_BAJA_DE_POSTE, TL_SUBE_POSTE, NUM_TIPOS_LINEA_SCRIPT
};
// The keyword of a line id (0 to 62); "INDEFINIDA" for -1 and "DESCONOCIDA " (with a blank) for
// any other value. Behaviours name lines with it in their texts.
const char* NombreLineaScript(int32_t iTipo);

// Reactivity bits of the current line.
enum : uint32_t {
  REACTIVO_VER_ENEMIGOS = 1u << 0,
  REACTIVO_OIR_SONIDOS = 1u << 1,
  SALIR_DEL_SITIO = 1u << 2,
  ATENDER_CADAVERES = 1u << 3,
};

class CSigueScript {
 public:
  virtual ~CSigueScript() = default;

  virtual void SetMiembro(CBicho* pMiembro) = 0;
  // An entity as the member (a patrol, whose place is its director's); the base takes no unit.
  virtual void SetMiembroEnte(Ente* /*pEnte*/) { SetMiembro(nullptr); }
  // The behaviour lets go of its unit: the follower has no member.
  virtual void QuitaMiembro() = 0;
  // Starts the launch request a script message carries; the request says it was accepted and the
  // record takes the follower's script state.
  virtual void Lanza(TPeticionScript* pPeticion, CEstadoScript* pEstado) = 0;
  // A script is loaded and running; the follower stands past its last line.
  virtual bool TieneScript() const = 0;
  virtual bool AlFinal() const = 0;
  // Advances past control-flow and group lines to the next soldier-order line.
  virtual void SiguienteOrden(CEstadoScript* pEstado) = 0;
  // Ends the script, writing its end into the record.
  virtual void FinScript(CEstadoScript* pEstado) = 0;
  // Back to the resume line after an interruption.
  virtual void Recontinua() = 0;
  // Notes the member's present position, sector and angle as the place to come back to.
  virtual void ActualizaPosMiembro() = 0;
  virtual const TDescriptorPos& PosRecontinua() const = 0;
  virtual uint32_t AnguloRecontinua() const = 0;
  // The hook position to come back to, or null.
  virtual CPosPredef* PosPredefRecontinua() const = 0;
  virtual uint32_t FlagsReactividad() const = 0;

  // The current line and its parameters (index from 0). A reader that finds another type logs
  // and answers the empty value.
  virtual int32_t GetTipoLineaActual() const = 0;
  virtual int32_t LeeParamNumero(int32_t iParam) = 0;
  virtual uint32_t LeeParamAngulo(int32_t iParam) = 0;
  virtual int32_t LeeParamEstadoLogico(int32_t iParam) = 0;
  virtual bool LeeParamBool(int32_t iParam) = 0;
  // Null when absent; the text belongs to the script.
  virtual const char* LeeParamCadena(int32_t iParam) = 0;
  // false when the parameter holds no position with a sector.
  virtual bool LeeParamPos(int32_t iParam, TDescriptorPos& pos) = 0;
  // The predefined position, or null with the plain position it holds instead (bPos false when
  // it holds neither).
  virtual CPosPredef* LeeParamPosPredef(int32_t iParam, TDescriptorPos& pos, bool& bPos) = 0;
  // A unit parameter (window, fence) or a group member, null when it names none.
  virtual CBicho* LeeParamBicho(int32_t iParam) = 0;
  virtual CBicho* LeeParamMiembro(int32_t iParam) = 0;
  // A special mode named by a text parameter: MODO_VIGIA 0, MODO_FRANCOTIRADOR 1, MODO_TORTURADOR
  // 2, MODO_ARTILLERO 3, MODO_CONDUCTOR_ARMA_ESTATICA 4, MODO_DORMILON 5; -1 for another text.
  virtual int32_t LeeParamModoEspecial(int32_t iParam) = 0;

  // The running script's name, "" without one, and the follower's debug text (its place, call
  // stack, state and variables), always terminated within uTam.
  virtual const char* GetNombreScript() const { return ""; }
  virtual void DebugInfo(char* szTexto, size_t uTam) const {
    if (szTexto && uTam) szTexto[0] = '\0';
  }
  // After a saved game has been loaded, what the variables name in the world is found again.
  virtual void PostCarga() {}

  // The saved follower; 0, or 1 when it cannot be read. A follower that keeps none of the saved
  // fields writes a fresh follower's and reads them past.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
};
