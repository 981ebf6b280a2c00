#pragma once
// The tutorial script: orders run one per frame beside the tutorial's briefing. They wait for
// time, events, units and sounds, move the viewers, raise events, draw marks and texts, play
// WAV files, and give the player control of the mission or take it away.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"

class CMsb;
class CSector;
class GEContextoGrafico;
class IBicho;

// An order and its parameters (the fields its kind uses).
struct OrdenTutorial {
  int32_t iOrden = 0;
  int32_t iEntero = 0;
  float fFlotante = 0.0f;
  uint32_t uCodigo = 0;  // event code or text id
  IBicho* pBicho = nullptr;
  TVector3 vPos{};
  const CSector* pSector = nullptr;
  bool bHayPos = false;
  char szNombre[32] = {};
  char szFichero[32] = {};
};

class ElementoTutorial {
 public:
  enum : int32_t { MARCA = 0, TEXTO = 1, WAV = 2 };
  virtual ~ElementoTutorial() = default;
  virtual void Run() {}
  virtual void Draw(GEContextoGrafico&) {}
  virtual int32_t GetTipo() const = 0;
  virtual bool Terminado() const { return false; }
  bool m_bInit = true;
  char m_szNombre[32] = {};
};

class MarcaTutorial : public ElementoTutorial {
 public:
  void Draw(GEContextoGrafico& ctx) override;
  int32_t GetTipo() const override { return MARCA; }
  TVector3 m_vPos{};
  int32_t m_iEscenario = -1;
  IBicho* m_pBicho = nullptr;
};

class TextoTutorial : public ElementoTutorial {
 public:
  void Draw(GEContextoGrafico& ctx) override;
  int32_t GetTipo() const override { return TEXTO; }
  int32_t m_iX = 40, m_iY = 40;
  std::string m_pszTexto;
  uint16_t m_uColor = 0xF800;
};

class WavTutorial : public ElementoTutorial {
 public:
  ~WavTutorial() override;
  // Counts the frames the clip has run: a clip played once lasts its header's length.
  void Run() override { ++m_iFramesPasados; }
  int32_t GetTipo() const override { return WAV; }
  bool Terminado() const override { return !m_bLoop && m_iFramesPasados >= m_iFramesClip; }
  int32_t m_iIdSonido = 0;
  bool m_bLoop = false;
  int32_t m_iFramesClip = 0;
  int32_t m_iFramesPasados = 0;
};

class ScriptTutorial {
 public:
  // Order numbers: the position of the name in the command table.
  enum : int32_t {
    ESPERAR_TIEMPO, ESPERAR_EVENTO, ESPERAR_BICHO_EN_SECTOR, ESPERAR_BICHO_CERCA_POS, ESPERAR_BICHO_MUERTO,
    ESPERAR_FIN_WAV, LANZAR_EVENTO, GLOG_ORDEN, SELECCIONAR_VISOR, ENGANCHA_VISOR_EN_BICHO, VISOR_VE_A_POS,
    VISOR_PON_EN_POS, DESENGANCHA_VISOR, SET_FORMATO_VISORES, SET_ZOOM_VISOR, SET_NEXT_CAMARA_VISOR,
    SET_PREV_CAMARA_VISOR, SET_FLAG_INTENDENCIA, NOTIFICA_BRIEFING, SI_CONTROLA, NO_CONTROLA, PON_MARCA_GRAFICA,
    QUITA_MARCA_GRAFICA, PON_TEXTO, QUITA_TEXTO, LANZAR_WAV, LANZAR_WAV_LOOP, FINALIZAR_WAV, NUM_ORDENES,
  };

  ScriptTutorial();
  ~ScriptTutorial();
  ScriptTutorial(const ScriptTutorial&) = delete;
  ScriptTutorial& operator=(const ScriptTutorial&) = delete;

  // "DATA\BRIEFING\" + name; 0 when loaded, 1 (nothing kept) otherwise.
  int32_t Init(const char* szNombre);
  bool IsOk() const { return m_bInit; }
  const char* GetBriefing() const { return m_szBriefing; }
  void Run();
  void NotificaEvento(uint32_t uCodigo);
  void Draw(GEContextoGrafico& ctx);
  // Finished; every element goes.
  void Termina();
  void Libera();
  int32_t GetNumElementos() const { return int32_t(m_listaElementos.size()); }
  const ElementoTutorial* GetElemento(int32_t i) const { return m_listaElementos[size_t(i)].get(); }

  bool m_bInit = false;
  bool m_bScriptIniciado = false;
  bool m_bTerminado = false;
  bool m_bEsperando = false;
  bool m_bControla = false;
  int32_t m_iEspera = 0;
  int32_t m_iNumOrdenes = 0;
  int32_t m_iOrdenActual = 0;
  std::vector<std::unique_ptr<OrdenTutorial>> m_ppOrdenes;
  char m_szBriefing[32] = {};
  std::vector<std::unique_ptr<ElementoTutorial>> m_listaElementos;

 private:
  int32_t LeeOrdenes(const CMsb* pOrdenes);
  void Ejecuta(const OrdenTutorial& o);
  void CompruebaEspera();
  // The first element of that name (ignoring case); -1 when none.
  int32_t BuscaElemento(const char* szNombre, int32_t iTipo, bool bBorrar) const;
  void QuitaElemento(const OrdenTutorial& o, int32_t iTipo);
};
