#pragma once
// GestorSonidosFisicos: the world's physical sounds, heard through the active world viewer.
// One-shot sounds (with or without a world position), continuous sounds with ids (at a point or
// along a line of points, their volume and pan recomputed every world tick), WAV streams with
// ids, and the FLI repeat table that says whether and how soon a FLI may sound again. A member of
// CMundo; main thread only. Sounds are presentation: they read the active viewer, the clock and
// the preferences, and stay out of the world checksum.
//
// Units and world objects reach it only through the free wrappers at the end of this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Rect.h"

class CStreamGrabacarga;
class CSector;
class IBicho;
struct EventoSonido;

// Channel categories, passed unchanged to the static-sound manager (its own numbering).
constexpr int32_t CATEGORIA_SONIDO_INDEFINIDOS = 0;  // the wrappers' default
constexpr int32_t CATEGORIA_SONIDO_AMBIENTE = 3;

// What the physical sounds ask of the layers above them; src/Main fills the slots.
struct TServiciosSonidosFisicos {
  // The scenario of the active world viewer; false (and -1) while no viewer manager is running.
  bool (*fnEscenarioActivo)(int32_t& iEscenario) = nullptr;
  // Milliseconds of a monotonic clock, wrapping at 2^32 (the repeat gate's clock).
  uint32_t (*fnMilisegundos)() = nullptr;

  bool Completo() const { return fnEscenarioActivo && fnMilisegundos; }
};
extern TServiciosSonidosFisicos g_ServiciosSonidosFisicos;

// One continuous sound. The first 48 bytes of the saved block follow the fields up to
// m_fEscuchaY in this order.
struct TSonidoContinuo {
  uint32_t m_uFli = 0;
  int32_t m_iHandle = 0;  // of its looping static-sound channel
  uint32_t m_uId = 0;
  float m_fVolumen = 0;  // base volume 0..1
  uint8_t m_bPosicional = 0;
  int32_t m_iEscenario = 0;
  int32_t m_nPuntos = 0;
  uint32_t m_uPosicion = 0;  // play position of its channel
  int32_t m_iCategoria = 0;
  uint8_t m_bConstante = 1;
  float m_fEscuchaX = 0, m_fEscuchaY = 0;  // listening point (projected)
  std::vector<TVector3> m_Puntos;
};

// One WAV stream started with an id; 16 bytes saved, then its name.
struct TStreamWav {
  int32_t m_iStream = 0;  // the stream facade's id
  uint32_t m_uId = 0;
  float m_fVolumen = 0;
  uint32_t m_uPosicion = 0;
  std::string m_szNombre;
};

// One row of the repeat table.
struct TRepeticionFLI {
  uint32_t m_uFli = 0;
  uint8_t m_bUsaIntervalo = 0;
  uint32_t m_uIntervalo = 0;  // milliseconds
  uint8_t m_bSonando = 0;
  uint32_t m_uUltimo = 0;  // time of the last accepted start, 0 when cleared
};

constexpr int32_t NUM_REPETICIONES_FLI = 235;
// The table in its program order (a code that occurs twice is found at its first row).
extern TRepeticionFLI g_aRepeticionFLI[NUM_REPETICIONES_FLI];
// Back to the program's values (every row not sounding).
void ReiniciaRepeticionFLI();

class GestorSonidosFisicos {
 public:
  GestorSonidosFisicos();
  ~GestorSonidosFisicos();
  GestorSonidosFisicos(const GestorSonidosFisicos&) = delete;
  GestorSonidosFisicos& operator=(const GestorSonidosFisicos&) = delete;

  int32_t Init();
  void Fin();
  void SetVolumen(float f) { m_fVolumen = f; }
  // Once per frame from the viewer manager: the active viewer's projection, view rectangle
  // (projected units) and zoom.
  void SetOyente(const GECamara& camara, const TRect& rVisor, float fZoom);

  // Starting operations answer the static-sound handle or the id; 0 when refused. A continuous
  // start of a FLI with a row always spends the next id, even when the repeat gate (a wall clock
  // and what still plays) keeps it silent: the ids that units keep and save then follow the
  // world's requests alone, the same with sound or without. Under a silent start's id no sound
  // is listed, and stopping or changing it does nothing.
  int32_t Toca(uint32_t uFli, float fVolumen, float fPan, int32_t iCategoria);
  int32_t TocaEnPos(uint32_t uFli, const TVector3& pos, int32_t iEscenario, float fVolumen, int32_t iCategoria,
                    const char* szEmisor);
  uint32_t TocaContinuo(uint32_t uFli, float fVolumen, float fPan, int32_t iCategoria);
  uint32_t TocaContinuoEnPos(uint32_t uFli, const TVector3& pos, int32_t iEscenario, float fVolumen,
                             int32_t iCategoria);
  uint32_t TocaContinuoEnLinea(uint32_t uFli, const TVector3* pPuntos, int32_t nPuntos, int32_t iEscenario,
                               float fVolumen, int32_t iCategoria);
  void Para(uint32_t uId);
  void ParaSonidoOCanal(uint32_t uValor);
  void ParaCanal(int32_t iHandle);
  void SetFrecuencia(uint32_t uId, float fFactor);
  void SetVolumenContinuo(uint32_t uId, float fVolumen);
  void SetVolumenYPan(uint32_t uId, float fVolumen, float fPan);
  void MueveContinuo(uint32_t uId, const TVector3& pos, int32_t iEscenario, float fVolumen);
  int32_t Precarga(uint32_t uFli);

  // The world tick's "Sonidos Fisicos".
  void Run();
  void Pausa();
  void Reanuda();

  uint32_t PlayWav(const char* szFichero, float fVolumen);
  void StopWav(uint32_t uId);
  void PausaWav(uint32_t uId);
  void ReanudaWav(uint32_t uId);
  void SetVolumenWav(uint32_t uId, float fVolumen);

  // The block of the world's saved section. 0 on success; a failed load leaves everything
  // stopped and not initialised (logged).
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);

  // Volume and pan of a projected point for the current listener (the volume is scaled).
  void Atenua(const TPunto2F& p, float& fVolumen, float& fPan) const;
  // Volume, pan and listening point of a line of world points.
  void PuntoEscucha(const TVector3* pPuntos, int32_t nPuntos, float& fVolumen, float& fPan, TPunto2F& escucha) const;

  // Read access for the developer overlays and tests.
  bool Iniciado() const { return m_bIniciado != 0; }
  bool Pausado() const { return m_bPausado != 0; }
  float GetFactorZoom() const { return m_fFactorZoom; }
  const std::vector<std::unique_ptr<TSonidoContinuo>>& Continuos() const { return m_lContinuos; }
  const std::vector<std::unique_ptr<TStreamWav>>& Wavs() const { return m_lWavs; }
  const std::vector<uint32_t>& Precargados() const { return m_lPrecargados; }

 private:
  void ParaTodo();
  TSonidoContinuo* BuscaContinuo(uint32_t uId);
  TStreamWav* BuscaWav(uint32_t uId);
  void QuitaContinuo(uint32_t uId);
  void AvisaPrecarga(uint32_t uFli);
  int32_t GrabaCargaContinuos(int32_t bGraba, CStreamGrabacarga* p);
  int32_t GrabaCargaWavs(int32_t bGraba, CStreamGrabacarga* p);
  int32_t FallaCarga(const char* szQue);
  static uint32_t SiguienteId(uint32_t& uContador);

  uint8_t m_bIniciado = 0;
  uint8_t m_bPausado = 0;
  float m_fVolumen = 1.0f;
  float m_fFactorZoom = 1.0f;
  float m_fZoom = 1.0f;
  std::unique_ptr<GECamara> m_pCamara;
  TRect m_rVisor{0, 0, 0, 0};
  uint32_t m_uSigIdContinuo = 1;
  uint32_t m_uSigIdWav = 1;
  std::vector<std::unique_ptr<TSonidoContinuo>> m_lContinuos;
  std::vector<uint32_t> m_lPrecargados;
  // FLIs already reported as not preloaded: each once while the preloaded list stands (a walker's
  // footsteps would fill the log every step).
  std::vector<uint32_t> m_lAvisados;
  std::vector<std::unique_ptr<TStreamWav>> m_lWavs;
};

// The active scenario for sounds: the active viewer's, -1 without a running viewer manager.
int32_t EscenarioActivoSonidos();

// --- The world sound wrappers: all go through g_pMundo and answer 0, false or null without one.
// Plays the WAV once through the stream facade (no world needed); the facade's stream id or 0.
int32_t PlayWav(const char* szFichero, float fVolumen);
bool TieneRepeticionFLI(uint32_t uFli);
bool SuenaCanal(int32_t iHandle);
bool SuenaSonido(int32_t iHandle);
bool SuenaWav(int32_t iStream);
int32_t TocaSonido(uint32_t uFli, const TVector3& pos, int32_t iEscenario, const char* szEmisor, float fVolumen);
int32_t TocaSonidoCategoria(uint32_t uFli, const TVector3& pos, int32_t iEscenario, int32_t iCategoria,
                            const char* szEmisor, float fVolumen);
int32_t TocaSonidoPlano(uint32_t uFli, float fVolumen, float fPan);
int32_t TocaSonidoSinPos(uint32_t uFli, int32_t iCategoria, float fVolumen, float fPan);
uint32_t TocaSonidoContinuo(uint32_t uFli, const TVector3& pos, int32_t iEscenario, float fVolumen);
uint32_t TocaSonidoContinuoCategoria(uint32_t uFli, const TVector3& pos, int32_t iEscenario, int32_t iCategoria,
                                     float fVolumen);
uint32_t TocaSonidoContinuoEnLinea(uint32_t uFli, const TVector3* pPuntos, int32_t nPuntos, int32_t iEscenario,
                                   int32_t iCategoria, float fVolumen);
uint32_t TocaSonidoContinuoPlano(uint32_t uFli, float fVolumen, float fPan);
uint32_t TocaSonidoContinuoSinPosCategoria(uint32_t uFli, int32_t iCategoria, float fVolumen, float fPan);
void ParaSonido(uint32_t uId);
void ParaSonidoOCanal(uint32_t uValor);
void ParaCanalSonido(int32_t iHandle);
void SetVolumenSonidoContinuo(uint32_t uId, float fVolumen);
void SetVolumenYPanSonidoContinuo(uint32_t uId, float fVolumen, float fPan);
void SetFrecuenciaSonidoContinuo(uint32_t uId, float fFactor);
void MueveSonidoContinuo(uint32_t uId, const TVector3& pos, int32_t iEscenario, float fVolumen);
int32_t PrecargaSonido(uint32_t uFli);
// The length of the code's clip (its first variant, loaded when needed) in ticks of that rate,
// rounded up, read from the sound list's data whether it plays or not; 0 when it cannot be read.
int32_t TicksSonido(uint32_t uFli, int32_t iTicksPorSegundo);
// Logical sounds of the perception manager.
bool EmiteSonidoLogico(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor);
EventoSonido* CreaSonidoLogicoContinuo(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor);
bool BorraSonidoLogico(EventoSonido* pSonido);
void MueveSonidoLogico(EventoSonido* pSonido, const TVector3& pos, CSector* pSector);
float GetRadioSonidoLogico(uint32_t uFli);
EventoSonido* CreaAreaSonidoLogico(uint32_t uCodigo, float fRadio, const TVector3& pos, int32_t iValor1,
                                    int32_t iValor2);
bool EmiteSonidoLogicoYFisico(uint32_t uFli, const TVector3& pos, CSector* pSector, IBicho* pEmisor, float fVolumen);
bool CreaSonidoLogicoYFisicoContinuo(uint32_t uFli, EventoSonido** ppLogico, uint32_t* pId, const TVector3& pos,
                                     CSector* pSector, IBicho* pEmisor, float fVolumen);
bool QuitaSonidoContinuo(EventoSonido* pLogico, uint32_t uId);
