#pragma once
// The briefing player: a file of lines played one after another before a mission and beside a
// tutorial. A line acts at once, starts a background process (camera travel, sound, video,
// picture, interlude) that runs on while later lines play, or waits for one of those, for time
// or for a text. The host screen reads the run-the-game and draw-the-game flags the lines set.
#include <cstdint>
#include <climits>
#include <memory>
#include <vector>

class CMsb;
class GEContextoGrafico;

// Counters of frames step down without wrapping: a file's most negative count stays there.
inline int32_t Decrementa(int32_t& i) { return i > INT32_MIN ? --i : i; }
class CBriefing;
class LineaBriefingProceso;

// Base of every line. A line starts when it becomes current and finishes when the player sees it
// idle with its countdown spent.
class LineaBriefing {
 public:
  virtual ~LineaBriefing() = default;
  // Releases what the line holds; whether it was initialised.
  virtual bool Libera();
  // Per frame while current; true while busy. Base: the countdown.
  virtual bool Tick();
  virtual void Draw(GEContextoGrafico&) {}
  virtual void Arranca() {}
  virtual void NotificaMensaje(const char*) {}
  virtual void Termina() {}
  virtual bool EncadenaSiguiente() { return m_iTimerLinea == 0; }

  // Owner and TIMER (with a parameter record); initialised.
  int32_t InitBase(CBriefing* pBriefing, const CMsb* pParametros);

  CBriefing* m_pBriefing = nullptr;
  bool m_bInit = false;
  int32_t m_iTimerLinea = 0;
  int32_t m_iCuenta = 0;
  bool m_bArrancada = false;
};

class CBriefing {
 public:
  // Kind numbers of the background processes (1: a plain timed wait).
  enum : int32_t {
    SOLO_TIMER = 1, TIPO_WAVE = 2, TIPO_WAVEM = 6, TIPO_GOTO = 7, TIPO_VIDEO = 14, TIPO_SIGUEBICHO = 16,
    TIPO_GIRACAMARA = 18, TIPO_BMP = 19, TIPO_INTERLUDIO = 20,
  };

  CBriefing();
  ~CBriefing();
  CBriefing(const CBriefing&) = delete;
  CBriefing& operator=(const CBriefing&) = delete;

  // "DATA\BRIEFING\" + name; 0 on success, 1 (nothing kept) on failure.
  int32_t LoadBriefing(const char* szNombre);
  void Libera();
  // One frame; true once finished (or nothing loaded).
  bool Run();
  // The background processes alone.
  void RunFondo();
  void Draw(GEContextoGrafico& ctx);
  // To every line, not only the current one.
  void NotificaMensaje(const char* szTexto);
  void Pausa(bool bPausa);

  void MeteEnFondo(LineaBriefingProceso* pLinea);
  bool EstaEnFondo(int32_t iTipo) const;
  void QuitaDeFondo(int32_t iTipo);

  int32_t GetLineaActual() const { return m_iLineaActual; }
  int32_t GetNumLineas() const { return int32_t(m_ppLineas.size()); }
  const std::vector<LineaBriefingProceso*>& GetFondo() const { return m_listaFondo; }

  bool m_bInit = false;
  bool m_bRunJuego = false;
  bool m_bDrawJuego = false;
  std::vector<std::unique_ptr<LineaBriefing>> m_ppLineas;
  int32_t m_iLineaActual = -1;
  LineaBriefing* m_pLineaActual = nullptr;
  uint32_t m_uEventoAlFinalizar = 0;
  bool m_bHayEventoAlFinalizar = false;
  std::vector<LineaBriefingProceso*> m_listaFondo;  // oldest first, one per kind

 private:
  int32_t LeeLineas(const CMsb* pLineas, const char* szRuta);
  void Avanza();
  void PasadaFondo();
};

// The line of a LINEAS entry (a list: keyword, optional parameter record); null for an entry
// without a keyword or with an unknown one.
std::unique_ptr<LineaBriefing> CreateBriefingLine(CBriefing* pBriefing, const CMsb* pEntrada);
