// Rectangles of windows and the visible lists: the invariant kept here is that the visible list of
// a window that keeps one is its clip rectangle less the opaque rectangles of the siblings that
// follow it in the child list (drawn above it).
#include <algorithm>
#include <new>
#include <vector>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

bool PuntoEnRect(const TRect& r, int32_t x, int32_t y) {
  return r.x <= x && int64_t{x} < int64_t{r.x} + r.ancho && r.y <= y && int64_t{y} < int64_t{r.y} + r.alto;
}

bool RectsSolapan(const TRect& a, const TRect& b) {
  return int64_t{a.x} < int64_t{b.x} + b.ancho && int64_t{b.x} < int64_t{a.x} + a.ancho &&
         int64_t{a.y} < int64_t{b.y} + b.alto && int64_t{b.y} < int64_t{a.y} + a.alto;
}

bool RectValido(const TRect& r) { return r.x >= 0 && r.ancho > 0 && r.y >= 0 && r.alto > 0; }

// --- the visible list ----------------------------------------------------------------------

namespace {
int64_t Fin(int32_t a, int32_t n) { return int64_t{a} + n; }

// Whether a and b share a whole side; u gets their union.
bool Adyacentes(const TRect& a, const TRect& b, TRect& u) {
  if (a.y == b.y && a.alto == b.alto && (Fin(a.x, a.ancho) == b.x || Fin(b.x, b.ancho) == a.x)) {
    u = TRect{std::min(a.x, b.x), a.y, a.ancho + b.ancho, a.alto};
    return true;
  }
  if (a.x == b.x && a.ancho == b.ancho && (Fin(a.y, a.alto) == b.y || Fin(b.y, b.alto) == a.y)) {
    u = TRect{a.x, std::min(a.y, b.y), a.ancho, a.alto + b.alto};
    return true;
  }
  return false;
}
}  // namespace

void ListaRectVisibles::Vacia() {
  while (m_Cabecera.pSig != &m_Cabecera) Quita(m_Cabecera.pSig);
}

bool ListaRectVisibles::Anade(const TRect& r) {
  Nodo* p = new (std::nothrow) Nodo{m_Cabecera.pAnt, &m_Cabecera, r};
  if (!p) return false;
  m_Cabecera.pAnt->pSig = p;
  m_Cabecera.pAnt = p;
  ++m_iNum;
  return true;
}

void ListaRectVisibles::Quita(Nodo* p) {
  p->pAnt->pSig = p->pSig;
  p->pSig->pAnt = p->pAnt;
  delete p;
  --m_iNum;
}

void ListaRectVisibles::MeteRect(const TRect& r) {
  if (m_iBloqueo != 0) return;
  for (Nodo* p = m_Cabecera.pSig; p != &m_Cabecera; p = p->pSig) {
    TRect u;
    if (Adyacentes(p->r, r, u)) {
      Quita(p);
      Anade(u);
      return;
    }
  }
  Anade(r);
}

void ListaRectVisibles::RestaRect(const TRect& o) {
  if (m_iBloqueo != 0) return;
  std::vector<TRect> trozos;
  for (Nodo* p = m_Cabecera.pSig; p != &m_Cabecera;) {
    Nodo* pSig = p->pSig;
    const TRect v = p->r;
    if (RectsSolapan(v, o)) {
      const int32_t finV = v.x + v.ancho, finO = o.x + o.ancho;
      if (v.x < o.x) trozos.push_back({v.x, v.y, o.x - v.x, v.alto});
      if (finO < finV) trozos.push_back({finO, v.y, finV - finO, v.alto});
      const int32_t izq = std::max(v.x, o.x), ancho = std::min(finV, finO) - izq;
      if (v.y < o.y) trozos.push_back({izq, v.y, ancho, o.y - v.y});
      if (o.y + o.alto < v.y + v.alto) trozos.push_back({izq, o.y + o.alto, ancho, v.y + v.alto - (o.y + o.alto)});
      Quita(p);
    }
    p = pSig;
  }
  for (const TRect& t : trozos) MeteRect(t);
}

// --- windows -------------------------------------------------------------------------------

void Ventana::RecalculaVisibleHermanos(Ventana* c) {
  TRect recorte;
  if (!c || !c->GetRectRecorte(recorte)) return;
  CLista<Ventana*>::Nodo* n = m_lHijos.Busca(c);
  if (!n) return;
  for (n = m_lHijos.Siguiente(n); n; n = m_lHijos.Siguiente(n)) {
    TRect opaco;
    if (n->m_Elemento && n->m_Elemento->GetRectOpaco(opaco) && RectsSolapan(opaco, recorte))
      c->m_lVisibles.RestaRect(opaco);
  }
}

void Ventana::ReconstruyeVisibles(Ventana* s) {
  TRect recorte;
  if (!s->GetRectRecorte(recorte)) return;
  s->m_lVisibles.Vacia();
  if (RectValido(recorte)) s->m_lVisibles.MeteRect(recorte);
  RecalculaVisibleHermanos(s);
}

void Ventana::ReconstruyeHasta(int32_t iCapa) {
  for (auto* n = m_lHijos.Primero(); n; n = m_lHijos.Siguiente(n)) {
    Ventana* s = n->m_Elemento;
    if (!s) continue;
    if (s->m_nCapa > iCapa) break;
    ReconstruyeVisibles(s);
  }
}

void Ventana::SetPadre(Ventana* pPadre) {
  TRect opaco;
  if (m_pPadre && GetRectOpaco(opaco)) m_pPadre->ReconstruyeHasta(m_nCapa);
  m_pPadre = pPadre;
  // The whole subtree follows its tree's manager, so that none keeps one it has left.
  SetGestor(pPadre ? pPadre->m_pGestor : nullptr);
  if (pPadre) pPadre->ReconstruyeVisibles(this);
}

void Ventana::SetRect(const TRect& r) {
  m_rRect = r;
  TRect recorte;
  if (GetRectRecorte(recorte)) {
    // An invalid clip rectangle leaves nothing visible (not the list of the old rectangle).
    m_lVisibles.Vacia();
    if (RectValido(recorte)) m_lVisibles.MeteRect(recorte);
    if (m_pPadre) m_pPadre->RecalculaVisibleHermanos(this);
  }
  TRect opaco;
  if (m_pPadre && GetRectOpaco(opaco)) m_pPadre->ReconstruyeHasta(m_nCapa);
}
