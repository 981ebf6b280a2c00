#pragma once
// The profiler: named sections in trees under roots, timed between Begin and End while the running
// mission's profiling flag is on, turned once per frame into last, average and peak values.
// Main thread only.
#include <cstdint>
#include <vector>

class CBicho;

// What the profiler asks of the running mission. src/Main fills it at start-up; a null slot
// measures nothing.
struct TServiciosProfiler {
  // True while the running mission's profiling flag is on (false outside a mission).
  bool (*fnPerfilActivo)() = nullptr;

  // Whether timing happens now: the profiler's own calls and the callers that skip building what
  // only a measured section needs ask this.
  bool PerfilActivo() const { return fnPerfilActivo && fnPerfilActivo(); }
  bool Completo() const { return fnPerfilActivo != nullptr; }
};
extern TServiciosProfiler g_ServiciosProfiler;

class CSeccionPerfil {
 public:
  static constexpr float ESCALA_INICIAL = 70.0f;
  static constexpr int32_t FRAMES_PICO = 50;

  virtual ~CSeccionPerfil() = default;
  virtual void Init(const char* szNombre);
  virtual void Libera();
  virtual void DecaePico();
  virtual void FinDeFrame(bool bForzado);
  virtual bool EstaActiva() const;

  void Renombra(const char* szNombre);

  char m_szNombre[32] = {};
  bool m_bVisible = false;
  bool m_bActiva = false;
  uint32_t m_uInicio = 0;
  int32_t m_iMantenPico = 0;
  uint32_t m_uUltimo = 0;
  uint32_t m_uAcumulado = 0;
  uint32_t m_uPico = 0;
  uint32_t m_uMedia = 0;
  bool m_bEnUso = false;
  bool m_bCorriendo = false;
  int32_t m_iMaxHijos = -1;  // -1: unlimited; otherwise the oldest child goes past the limit
  bool m_bTomada = false;
  CSeccionPerfil* m_pPadre = nullptr;
  CSeccionPerfil* m_pRaiz = nullptr;  // the top-level ancestor; null for a root
  std::vector<CSeccionPerfil*> m_Hijos;  // in creation order
  int32_t m_iNumHijos = 0;
  bool m_bExpandida = false;
  float m_fEscala = ESCALA_INICIAL;
  bool m_bBorraHijosAlReiniciar = false;
};

// One counter reading shared by sections that end and begin at the same moment: the counter is read
// at the first section that measures, and not at all when none does.
class CLecturaPerfil {
 public:
  uint32_t Valor();

 private:
  uint32_t m_uValor = 0;
  bool m_bHecha = false;
};

class CProfiler {
 public:
  static constexpr int32_t TAM_POOL = 3000;


  // Allocates the section pool and reads the counter frequency. 0, or 1 without a usable counter.
  int32_t Init();
  void Libera();

  // Null when the pool is exhausted.
  CSeccionPerfil* NewRoot(const char* szNombre, bool bExpandida);
  // Null without parent or when the pool is exhausted.
  CSeccionPerfil* NewSection(CSeccionPerfil* pPadre, const char* szNombre);

  void Begin(CSeccionPerfil* pSeccion);
  void End(CSeccionPerfil* pSeccion);
  // The same at a shared reading.
  void Begin(CSeccionPerfil* pSeccion, CLecturaPerfil& lectura);
  void End(CSeccionPerfil* pSeccion, CLecturaPerfil& lectura);
  void Start(CSeccionPerfil* pSeccion) { Begin(pSeccion); }
  void Stop(CSeccionPerfil* pSeccion) { End(pSeccion); }

  // Once per frame, in this order.
  void FinDeFrame();
  void DecaePicos();

  // At mission start and saved-game load: drops the children of the sections that ask for it.
  void Reinicia();
  // Drops the first section with this name in a depth-first walk from the roots.
  bool QuitaSeccion(const char* szNombre);
  // Orders an expanded section's children by last value, largest first.
  void OrdenaHijos(CSeccionPerfil* pSeccion);

  void SetBichoPerfilado(CBicho* pBicho) { m_pBichoPerfilado = pBicho; }
  CBicho* GetBichoPerfilado() const { return m_pBichoPerfilado; }

  bool EstaInicializado() const { return m_bInicializado; }
  // Changes with every Init and Libera: section handles kept across frames hold while it stays.
  uint32_t GetGeneracion() const { return m_uGeneracion; }

  // Sections that the running mission and its world publish for the sections made under them:
  // the mission root's open frame section ("RUN GENERAL") and the world tick's "Mundo::Run()",
  // "RUN BICHOS", "Bichos" and "MEN. DIFERIDOS". Cleared by Init and Libera.
  struct TSeccionesJuego {
    CSeccionPerfil* pGeneral = nullptr;
    CSeccionPerfil* pMundo = nullptr;
    CSeccionPerfil* pRunBichos = nullptr;
    CSeccionPerfil* pBichos = nullptr;
    CSeccionPerfil* pMensajes = nullptr;
  };
  TSeccionesJuego m_Juego;
  uint32_t DameFrecuencia() const { return m_uFrecuencia; }
  int32_t DamePrimeraLinea() const { return m_iPrimeraLinea; }
  const std::vector<CSeccionPerfil*>& Raices() const { return m_Raices; }
  int32_t SeccionesLibres() const { return static_cast<int32_t>(m_Libres.size()); }

 private:
  bool Midiendo(const CSeccionPerfil* s) const;
  CSeccionPerfil* Toma();
  void Devuelve(CSeccionPerfil* s);
  void QuitaHijos(CSeccionPerfil* s);
  void ReiniciaSeccion(CSeccionPerfil* s);
  bool QuitaEn(std::vector<CSeccionPerfil*>& lista, CSeccionPerfil* padre, const char* szNombre);

  std::vector<CSeccionPerfil*> m_Raices;
  bool m_bInicializado = false;
  uint32_t m_uGeneracion = 0;
  uint32_t m_uFrecuencia = 0;
  int32_t m_iPrimeraLinea = 5;
  CBicho* m_pBichoPerfilado = nullptr;  // not owned
  std::vector<CSeccionPerfil> m_Pool;
  std::vector<CSeccionPerfil*> m_Libres;
};

extern CProfiler g_Profiler;
