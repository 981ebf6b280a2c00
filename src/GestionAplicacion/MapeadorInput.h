#pragma once
// The input mapping: binds each logical command to one or more combinations of up to three input
// events, read from "MAPEADOINPUT.MSB", and answers by message (the commands an event completes)
// or by direct query (whether a command is held now).
#include <cstdint>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "GestionAplicacion/EstadoTeclas.h"
#include "GestionAplicacion/GestorJVKeys.h"

class CFicheroMsb;
class CMsb;
class GEContextoGrafico;

constexpr int32_t CANT_EVENTOS_INPUT_RECONOCIDOS = 135;
constexpr int32_t EVI_DESCONOCIDO = -1;
constexpr int32_t MAX_CANT_JVKEYS_POR_EVENTO_INPUT = 20;
constexpr int32_t MAX_CANT_EVENTOS_COMBINADOS_PARA_JVKEY = 3;
constexpr int32_t MAX_CANT_EVENTOS_NEGADOS = 10;
constexpr int32_t TAM_PREFIJO_TIPO_EVENTO_INPUT = 4;

enum : int32_t { DISP_TECLADO = 0, DISP_JOYSTICK = 1, DISP_RATON = 2 };

// Event rows the program names.
enum : int32_t {
  EVI_BMIDDLE = 68, EVI_BLEFT = 69, EVI_DOBLE_BLEFT = 70, EVI_BRIGHT = 71, EVI_DOBLE_BRIGHT = 72,
  EVI_RUP = 73, EVI_RDOWN = 74, EVI_PRIMER_JOYSTICK = 75,
};

struct TInfoEventoInput {
  int32_t iCodigo = 0;
  const char* pszNombre = nullptr;
  bool bSoloDirecto = false;
  bool bSoloMensaje = false;
  int32_t iDispositivo = -1;
  int32_t iIndice = 0;
  struct {
    int32_t uCant = 0;
    JVKey aJVKeys[MAX_CANT_JVKEYS_POR_EVENTO_INPUT] = {};
  } SetJVKeys;
};

struct TCombinacionEventos {
  int32_t uCantEv = 0;
  int32_t aEventos[MAX_CANT_EVENTOS_COMBINADOS_PARA_JVKEY] = {};  // the last one triggers
  std::vector<int32_t> Negados;  // events that must not be held
};

struct TSetCombinaciones {
  JVKey jvkey = JVK_NINGUNA;
  std::vector<TCombinacionEventos> Comb;
};

class MapeadorInput {
 public:
  static constexpr const char* FICHERO = "DATA\\INTERFAZ\\MAPEADOINPUT.MSB";
  static constexpr int32_t CANT_LINEAS_TRAZA = 15;

  MapeadorInput() = default;
  ~MapeadorInput() { Libera(); }

  // Builds the tables and reads the mapping file; 0 on success.
  int32_t Carga();
  // As Carga, reading the mapping from a text instead of the file (tools and tests).
  int32_t CargaTexto(const char* texto);
  void Libera();
  bool EstaCargado() const { return m_bCargado; }

  bool Traduce(const TEventoInput& evento, TEventoInput& mensaje);
  bool MensajeTieneJVKey(JVKey k, const TEventoInput& mensaje) const;
  bool JVKeyActiva(JVKey k);
  void LimpiaTablaTemporal() { m_iUsadasTablaTemporal = 0; }
  bool TeclaPulsada(int32_t vk) const { return m_Teclas.TeclaPulsada(vk); }
  bool BotonPulsado(int32_t boton) const { return boton >= 0 && boton < 32 && (m_Botones.uBits & (1u << boton)); }
  EstadoTeclas& GetTeclas() { return m_Teclas; }
  TEstadoBotones& GetBotones() { return m_Botones; }
  void GetTextoJVKey(JVKey k, char* texto, int32_t tam, bool entreComillas) const;
  void DrawTrazas(GEContextoGrafico* contexto);
  void BorraTrazas();

  // The application manager's copy of INTERFAZ_CONSOLAS and the preferences' ESPECIAL.
  void SetInterfazConsolas(bool b) { m_bInterfazConsolas = b; }
  void SetEspecial(bool b) { m_bEspecial = b; }

  // Row of an event name such as "KEY_CONTROL" (prefix and name case-insensitive); EVI_DESCONOCIDO.
  int32_t BuscaEvento(const char* nombre) const;
  const TInfoEventoInput& GetInfoEvento(int32_t i) const { return m_aInfoEstaticaEventosInput[i]; }
  const TSetCombinaciones& GetCombinaciones(JVKey k) const { return m_aaCombEvParaJVKey[k]; }
  int32_t GetCantLineasTraza() const { return m_iCantLineas; }
  const char* GetLineaTraza(int32_t i) const { return (i >= 0 && i < m_iCantLineas) ? m_apszTraza[i] : nullptr; }

 private:
  struct TFilaTemporal {
    int32_t iCant = 0;
    JVKey a[MAX_CANT_JVKEYS_POR_EVENTO_INPUT] = {};
  };

  int32_t CargaDocumento(CFicheroMsb* pInfoMsb, const char* nombre);
  void IniciaTablaEventos();
  void SetEvento(uint32_t uIndEvento, int32_t codigo, const char* nombre, int32_t dispositivo, bool soloDirecto,
                 bool soloMensaje);
  void CompruebaTablaEventos() const;
  bool LeeMapeado(CFicheroMsb* pInfoMsb, const char* nombre);
  bool LeeCombinacion(const CMsb* pMsbJVKey, int32_t linea, const char* nombre);
  bool CompruebaCombinaciones() const;
  void CalculaNegados();
  bool EventoPulsado(int32_t indice);
  bool CombinacionSeCumple(const TCombinacionEventos& c, int32_t evento);
  int32_t FilaDeEvento(const TEventoInput& e) const;
  void AnotaTraza(const TFilaTemporal& fila);

  bool m_bCargado = false;
  bool m_bInterfazConsolas = false;
  bool m_bEspecial = false;
  const char* m_aszDispositivos[3] = {};
  const char* m_aszPrefijos[3] = {};
  TInfoEventoInput m_aInfoEstaticaEventosInput[CANT_EVENTOS_INPUT_RECONOCIDOS];
  TSetCombinaciones m_aaCombEvParaJVKey[CANT_JVKEYS];
  std::vector<int32_t> m_aSiguienteComb;  // loader: next combination of each command
  EstadoTeclas m_Teclas;
  TEstadoBotones m_Botones;
  std::vector<TFilaTemporal> m_TablaTemporal;
  int32_t m_iUsadasTablaTemporal = 0;
  const char* m_apszTraza[CANT_LINEAS_TRAZA] = {};
  int32_t m_iCantLineas = 0;
  int32_t m_iTimer = 0;
  int32_t m_iRecientes = 0;
};
