#pragma once
// The game's own windows, drawn into the frame: the base class of every screen element that takes
// part in drawing, input and hit testing (menu pages and their buttons, interface controls, world
// viewers, debug windows). A tree hangs from one root window owned by a GestorVentanas.
//
// Every rectangle is in frame coordinates: a child's rectangle is not relative to its parent's,
// and events carry frame coordinates down the tree unchanged. A window owns its name copy and its
// children: deleting a window deletes its subtree. Main thread only.
#include <cstddef>
#include <cstdint>

#include "Base/Lista.h"
#include "EngineGrafico/Rect.h"

class GEContextoGrafico;
class GestorVentanas;
class IBicho;
class IObjetoMundo;
struct TEventoInput;

// A point lies in a rectangle when x <= px < x + ancho and y <= py < y + alto.
bool PuntoEnRect(const TRect& r, int32_t x, int32_t y);
// The half-open x and y ranges both intersect.
bool RectsSolapan(const TRect& a, const TRect& b);
// x >= 0, y >= 0 and a positive size.
bool RectValido(const TRect& r);

// The visible-rectangle list of a window: its clip rectangle less the opaque rectangles of the
// siblings drawn above it. Nodes come one by one from the heap; nothing is inserted while the
// lock count is not 0 or when no node can be had.
class ListaRectVisibles {
 public:
  ListaRectVisibles() = default;
  ~ListaRectVisibles() { Vacia(); }
  ListaRectVisibles(const ListaRectVisibles&) = delete;
  ListaRectVisibles& operator=(const ListaRectVisibles&) = delete;

  void Vacia();
  // Appends r, or instead the union of r with the first rectangle sharing a whole side with it
  // (that one removed): at most one merge per insertion.
  void MeteRect(const TRect& r);
  // Every rectangle overlapping o is replaced by its pieces outside o (up to four: left and right
  // strips, then above and below in the middle column), added back one by one with MeteRect.
  void RestaRect(const TRect& o);

  int32_t Num() const { return m_iNum; }
  // The rectangles in list order.
  template <class F>
  void ParaCada(F f) const {
    for (const Nodo* p = m_Cabecera.pSig; p != &m_Cabecera; p = p->pSig) f(p->r);
  }
  int32_t m_iBloqueo = 0;

 private:
  struct Nodo {
    Nodo* pAnt;
    Nodo* pSig;
    TRect r;
  };
  bool Anade(const TRect& r);
  void Quita(Nodo* p);

  Nodo m_Cabecera{&m_Cabecera, &m_Cabecera, {}};
  int32_t m_iNum = 0;
};

// What lies under a point of a window: the unit and the world object (either may be null).
struct TObjetoEnPunto {
  IBicho* pBicho = nullptr;
  IObjetoMundo* pObjeto = nullptr;
};

class Ventana {
 public:
  Ventana() = default;
  // Closes the window (deleting its subtree) and leaves its parent and manager with nothing that
  // points at it.
  virtual ~Ventana();
  Ventana(const Ventana&) = delete;
  Ventana& operator=(const Ventana&) = delete;

  // When initialised: frees the name and deletes every child; not initialised afterwards.
  virtual void Cierra();
  // The children in list order (first drawn lowest).
  virtual void Draw(GEContextoGrafico& ctx);
  // A highlight hook that the text button and the list window call on themselves.
  virtual void DrawResaltado(GEContextoGrafico& ctx, int32_t x, int32_t y, int32_t ancho, int32_t alto);
  virtual void Run();
  virtual void RatonEntra();
  // Tells the hovered child and forgets it.
  virtual void RatonSale();
  // True when the window used the event.
  virtual bool EventoTeclado(int32_t iOrigen, const TEventoInput& e);
  // Routes the event to the child under the point.
  virtual void EventoRaton(int32_t iOrigen, const TEventoInput& e);
  virtual void Notifica(int32_t iOrigen, const TEventoInput& e);
  virtual void PierdeCaptura();
  virtual void Libre();
  virtual bool Contiene(int32_t x, int32_t y);
  // Null: no tooltip. The text lives until the window changes it.
  virtual const char* GetTooltip(int32_t x, int32_t y);
  virtual TObjetoEnPunto GetObjetoEnPunto(int32_t x, int32_t y);
  // The help-page name of the window into a buffer of uTam bytes (always terminated).
  virtual void GetTextoAyuda(char* szBuffer, size_t uTam);
  virtual int32_t GetCursor();
  // Stores the rectangle and rebuilds the visible lists that depend on it.
  virtual void SetRect(const TRect& r);
  virtual void SetNombre(const char* szNombre);
  // Inserts in layer order (equal layers keep their order of insertion) and parents the window.
  // False, and the window left alone, while the child list is walked or without a node.
  virtual bool MeteHijo(Ventana* pHijo);
  virtual void SacaHijo(Ventana* pHijo);
  // To the head of the child list (drawn first, hit-tested last); layer order is not kept.
  virtual void PonAlFondo(Ventana* pHijo);
  // Children report here: buttons 1 press, 2 right press; lists 3 double click, 4 right press;
  // sliders 5 value change, 6 right press.
  virtual void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t iDato);
  // The last child in list order that contains the point (one level); null when none.
  virtual Ventana* GetHijoEnPunto(int32_t x, int32_t y);
  virtual bool TieneHijo(Ventana* pHijo);
  // Called on the window whose hot key matched.
  virtual void TeclaRapida(int32_t iOrigen);
  // Keyboard activation.
  virtual void Pulsa();
  // Every frame on the child that stays hovered.
  virtual void RatonSigueDentro();
  // True: the window hides what lies under that rectangle.
  virtual bool GetRectOpaco(TRect& r);
  // True: the window keeps its visible list for that rectangle.
  virtual bool GetRectRecorte(TRect& r);
  virtual void SetPadre(Ventana* pPadre);
  virtual void Activa();
  virtual void Desactiva();
  // What the window's own Run and Draw do, as kTrabajoRun | kTrabajoDibujo bits: the walks skip a
  // child whose subtree has neither. A plain Ventana does nothing of its own; any other class is
  // taken to do both unless it answers otherwise, and then calls CambiaTrabajo whenever its answer
  // may change.
  virtual uint32_t TrabajoPropio();

  static constexpr uint32_t kTrabajoRun = 1, kTrabajoDibujo = 2;
  // Some window's own work or some tree's shape changed: every window's cached summary is stale.
  static void CambiaTrabajo() { ++s_uEpocaTrabajo; }

  // Closes, then starts afresh: layer, a copy of the name (null allowed), the rectangle (null:
  // all zero), no hot key, no parent, manager, hovered or active child. 0.
  int32_t Init(int32_t iCapa, const char* szNombre, const TRect* pRect);
  // Forgets links, name and rectangle without freeing anything (a fresh object's start).
  void Limpia();
  // The manager of this window and, in list order, of all its descendants.
  void SetGestor(GestorVentanas* pGestor);
  // sub becomes padre clipped to the rectangle; desplazamiento is the rectangle's corner relative
  // to sub's origin (negative where clipped on the left or top). False when nothing is visible.
  bool PreparaContexto(GEContextoGrafico& sub, const GEContextoGrafico& padre, int32_t desplazamiento[2]) const;
  // The child under the mouse becomes the hovered one (nothing while a child is keyboard-selected).
  void ActualizaHover();
  // This window's hot key or, depth first in list order, a descendant's; true when one fired.
  bool BuscaTeclaRapida(int32_t iOrigen, int32_t iTecla);
  // The keyboard-selected child (null: none); a window that is not a child is not selected.
  void SetHijoActivo(Ventana* pHijo);
  // Presses the hovered child, else the active one.
  void PulsaHijoActivo();
  void GetPos(int32_t out[2]) const;
  void AVentana(int32_t out[2], const int32_t punto[2]) const;
  void APadre(int32_t out[2], const int32_t punto[2]) const;
  // Subtracts from c's visible list the opaque rectangles of the children that follow it.
  void RecalculaVisibleHermanos(Ventana* c);

  const TRect& GetRect() const { return m_rRect; }
  const char* GetNombre() const { return m_szNombre; }
  int32_t GetCapa() const { return m_nCapa; }
  int32_t GetTeclaRapidaCodigo() const { return m_nTeclaRapida; }
  void SetTeclaRapida(int32_t iTecla) { m_nTeclaRapida = iTecla; }
  Ventana* GetPadre() const { return m_pPadre; }
  GestorVentanas* GetGestor() const { return m_pGestor; }
  Ventana* GetHijoRaton() const { return m_pHijoRaton; }
  Ventana* GetHijoActivo() const { return m_pHijoActivo; }
  bool EstaIniciada() const { return m_bIniciada != 0; }
  bool EstaActiva() const { return m_bActiva != 0; }
  const ListaRectVisibles& GetVisibles() const { return m_lVisibles; }
  // kTrabajo* bits of the subtree (this window and its descendants), from the cache while no
  // CambiaTrabajo came since it was filled.
  uint32_t TrabajoSubarbol() { return Resumen() & kResumenSubarbol; }
  // Children in list order, skipping those removed while the list was walked.
  int32_t NumHijos() const;
  Ventana* GetHijo(int32_t i) const;
  // The manager of this window or, failing that, of its nearest ancestor that has one.
  GestorVentanas* BuscaGestor() const;

 private:
  // The subtree's bits (low two) and the children's alone (shifted by kDesplazaHijos), cached
  // with the epoch they were taken at. First in the object: the walks read them from every child.
  static constexpr uint32_t kResumenSubarbol = kTrabajoRun | kTrabajoDibujo, kDesplazaHijos = 2;
  uint32_t Resumen();
  inline static uint64_t s_uEpocaTrabajo = 1;
  uint64_t m_uEpocaResumen = 0;
  uint32_t m_uResumen = 0;

 protected:
  // Walks the children in list order (backwards when asked) holding the list; f returns true to
  // stop. Children removed meanwhile are skipped and their nodes freed once the walk ends.
  template <class F>
  void RecorreHijos(F f, bool bAdelante = true);
  // The window to rebuild: clears its visible list, adds its clip rectangle when valid and has
  // this parent subtract the opaque rectangles of the siblings above it.
  void ReconstruyeVisibles(Ventana* s);
  // Rebuilds the children up to layer iCapa (the siblings an opaque window covered).
  void ReconstruyeHasta(int32_t iCapa);

  ListaRectVisibles m_lVisibles;
  GestorVentanas* m_pGestor = nullptr;
  uint8_t m_bIniciada = 0;
  int32_t m_nCapa = 0;
  char* m_szNombre = nullptr;
  TRect m_rRect{};
  int32_t m_nTeclaRapida = -1;
  Ventana* m_pPadre = nullptr;
  CLista<Ventana*> m_lHijos;
  Ventana* m_pHijoRaton = nullptr;
  Ventana* m_pHijoActivo = nullptr;
  uint8_t m_bActiva = 0;

 private:
  // Out of the child list (or its node emptied while the list is walked), the hovered and active
  // links cleared.
  void QuitaDeHijos(Ventana* pHijo, bool bDestruida);
  void PurgaHuecos();

  bool m_bHuecos = false;
  bool m_bCerrando = false;
};

// The base of a mouse-mode handler: while its mode is on it receives every mouse event.
class ManejadorModoRaton {
 public:
  virtual ~ManejadorModoRaton() = default;
  virtual void Cierra() { m_bIniciado = 0; }
  virtual void EventoRaton(int32_t /*iOrigen*/, Ventana* /*pRaiz*/, const TEventoInput& /*e*/) {}
  virtual int32_t GetTipoModo() { return 0; }
  // The cursor shown while the mode is on.
  virtual int32_t GetCursor() { return 0; }
  int32_t Init() {
    Cierra();
    m_bIniciado = 1;
    return 0;
  }
  uint8_t m_bIniciado = 0;
};

template <class F>
void Ventana::RecorreHijos(F f, bool bAdelante) {
  CIteradorLista<Ventana*> it;
  for (it.Comienza(m_lHijos, bAdelante); !it.AlFinal(); it.Siguiente()) {
    Ventana* h = it.Actual();
    if (h && f(h)) break;
  }
  it.Termina();
  if (m_bHuecos && m_lHijos.Bloqueo() == 0) PurgaHuecos();
}
