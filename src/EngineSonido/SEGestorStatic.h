#pragma once
// The sound effects: short or looping sounds held whole in memory, each played on one channel of
// its category. A one-shot sound without a free channel is refused; a looping one waits for a
// channel, and a nearly silent looping sound gives its channel up and waits in turn. Ids start at
// 1 and 0 is never an id. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class SoundDevice;
class SEGestorDatosSonido;
class SEEstadisticasStatic;
class GEContextoGrafico;
struct DSBRecord;
struct SEDatosWave;

// Channel categories (the Play argument).
enum ECategoriaStatic : int32_t {
  SE_CAT_INDEFINIDOS = 0,
  SE_CAT_MANEJADOS = 1,
  SE_CAT_NO_MANEJADOS = 2,
  SE_CAT_AMBIENTE = 3,
  SE_CANT_CATEGORIAS = 4
};

constexpr uint32_t SE_MIN_CANALES_STATIC = 8;

struct SESonidoStatic {
  uint8_t m_bLoop = 0;
  SEDatosWave* m_pWave = nullptr;
  int32_t m_iId = 0;
  uint8_t m_bPausado = 0;
  char m_szDebug[32] = {};
  float m_fVolumen = 0, m_fPan = 0, m_fFrecuencia = 1;
  int32_t m_iCategoria = 0;
};

struct SECanalStatic {
  uint8_t m_bEnUso = 0;
  DSBRecord* m_pDSB = nullptr;
  SESonidoStatic m_Sonido;
  uint32_t m_uCanal = 0;
};

struct SEInstantaneaStatic {
  std::vector<SECanalStatic> m_Canales;
  std::vector<SESonidoStatic> m_Espera;  // oldest first
  std::vector<uint8_t> m_Presentes;      // one per waiting record, always 1
};

struct SECategoriaStatic {
  uint32_t m_uPrimero = 0, m_uUltimo = 0;  // an empty range has m_uPrimero > m_uUltimo
  const char* m_szNombre = "";
};

class SEGestorStatic {
 public:
  SEGestorStatic();
  ~SEGestorStatic();
  SEGestorStatic(const SEGestorStatic&) = delete;
  SEGestorStatic& operator=(const SEGestorStatic&) = delete;

  // 0, or 1 for fewer than 8 channels (logged) or when the channels cannot be made.
  // The device and the sound list are not owned and must outlive the manager (its destruction
  // releases its buffers through the device).
  int Init(SoundDevice* device, SEGestorDatosSonido* datos, uint32_t channelCount);
  bool EstaInicializado() const { return m_bInicializado; }

  // Bit 0 of flags loops. Returns the id, or 0 when nothing was started or queued.
  int32_t Play(uint32_t codigo, int32_t categoria, uint32_t flags, float pan, float volumen,
               const char* texto, float frecuencia, uint32_t inicio);
  void Stop(int32_t id);
  void SetVolumen(int32_t id, float volumen);
  void SetPan(int32_t id, float pan);
  void SetFrecuencia(int32_t id, float factor);
  uint32_t GetPosicion(int32_t id);
  void SetPosicion(int32_t id, uint32_t bytes);
  void Pausa(int32_t id);
  void Reanuda(int32_t id);
  bool EstaSonando(int32_t id) const;
  bool Existe(int32_t id) const;
  bool EstaPausado(int32_t id) const;
  bool SuenaFli(uint32_t codigo) const;
  bool ExisteFli(uint32_t codigo) const;
  uint32_t BuscaCanal(int32_t id) const;
  void ParaCanal(uint32_t index);

  void Update();
  uint32_t UpdateCuenta();  // Update, returning how many ids the device reported

  void PausaTodo();
  void ReanudaTodo();
  void ParaTodo();
  void ParaTodoYPausados();

  void IniciaEstadisticas();
  void LiberaEstadisticas();
  SEEstadisticasStatic* Estadisticas() { return m_pEstadisticas.get(); }

  int Dump(GEContextoGrafico* context);
  int DumpDatos(GEContextoGrafico* context);

  bool QuitaEspera(int32_t id);
  SESonidoStatic* BuscaEspera(int32_t id);
  uint32_t Encola(uint32_t canal);
  uint32_t DefineCategoria(int32_t index, uint32_t primero, uint32_t cantidad, const char* nombre);
  int32_t CategoriaDeCanal(uint32_t index) const;

  uint32_t m_uCantCanales = 0;
  int32_t m_iFilaDump = 0;
  uint32_t CantEspera() const { return static_cast<uint32_t>(m_Espera.size()); }
  uint32_t CantInstantaneas() const { return static_cast<uint32_t>(m_Pila.size()); }
  const SECanalStatic& Canal(uint32_t i) const { return m_Canales[i]; }
  const SECategoriaStatic& Categoria(int32_t i) const { return m_Categorias[i]; }

 private:
  void Libera();
  static void LimpiaCanal(SECanalStatic& c);
  void LiberaCanal(SECanalStatic& c);  // releases its buffer and clears it
  void IniciaEspera(SECanalStatic& c);
  SESonidoStatic* SonidoDe(int32_t id);
  const SESonidoStatic* SonidoDe(int32_t id) const;
  int32_t BuscaCanalLibre(int32_t categoria) const;

  bool m_bInicializado = false;
  std::vector<SECanalStatic> m_Canales;
  SoundDevice* m_pDevice = nullptr;
  SEGestorDatosSonido* m_pDatos = nullptr;
  int32_t m_iSiguienteId = 1;
  std::list<SESonidoStatic> m_Espera;  // oldest first
  std::list<std::unique_ptr<SEInstantaneaStatic>> m_Pila;  // newest last
  std::unique_ptr<SEEstadisticasStatic> m_pEstadisticas;
  SECategoriaStatic m_Categorias[SE_CANT_CATEGORIAS];
};

// The program's static-sound manager, set by the start-up once every sound manager is up; null
// without sound (callers test it).
extern SEGestorStatic* g_pGestorStatic;
