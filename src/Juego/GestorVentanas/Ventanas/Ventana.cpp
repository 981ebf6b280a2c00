#include "Juego/GestorVentanas/Ventanas/Ventana.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <typeinfo>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

namespace {
char* CopiaNombre(const char* sz) {
  if (!sz) return nullptr;
  const size_t n = std::strlen(sz) + 1;
  char* p = new (std::nothrow) char[n];
  if (p) std::memcpy(p, sz, n);
  return p;
}
}  // namespace

Ventana::~Ventana() {
  Ventana::Cierra();
  // A window named by Init and then marked closed (a loaded record says so) still owns its name.
  delete[] m_szNombre;
  m_szNombre = nullptr;
  GestorVentanas* pGestor = BuscaGestor();
  if (m_pPadre) m_pPadre->QuitaDeHijos(this, true);
  m_pPadre = nullptr;
  if (pGestor) pGestor->VentanaDestruida(this);
  m_lVisibles.Vacia();
  m_lHijos.Vacia();
}

void Ventana::Cierra() {
  if (!m_bIniciada) return;
  delete[] m_szNombre;
  m_szNombre = nullptr;
  // The children go one by one from the first; they need not tell this window as they go.
  m_bCerrando = true;
  while (CLista<Ventana*>::Nodo* n = m_lHijos.Primero()) {
    Ventana* h = n->m_Elemento;
    m_lHijos.Borra(n);
    delete h;
  }
  m_bCerrando = false;
  m_bHuecos = false;
  CambiaTrabajo();
  m_pHijoRaton = nullptr;
  m_pHijoActivo = nullptr;
  m_bIniciada = 0;
}

// Children whose subtree draws nothing are not called.
void Ventana::Draw(GEContextoGrafico& ctx) {
  if (m_lHijos.Num() == 0 || !(Resumen() & (kTrabajoDibujo << kDesplazaHijos))) return;
  RecorreHijos([&](Ventana* h) {
    if (h->TrabajoSubarbol() & kTrabajoDibujo) h->Draw(ctx);
    return false;
  });
}

void Ventana::DrawResaltado(GEContextoGrafico&, int32_t, int32_t, int32_t, int32_t) {}

// Children whose subtree runs nothing are not called.
void Ventana::Run() {
  if (m_lHijos.Num() == 0 || !(Resumen() & (kTrabajoRun << kDesplazaHijos))) return;
  RecorreHijos([](Ventana* h) {
    if (h->TrabajoSubarbol() & kTrabajoRun) h->Run();
    return false;
  });
}

uint32_t Ventana::TrabajoPropio() { return typeid(*this) == typeid(Ventana) ? 0 : kTrabajoRun | kTrabajoDibujo; }

uint32_t Ventana::Resumen() {
  if (m_uEpocaResumen == s_uEpocaTrabajo) return m_uResumen;
  // Taken first: a change while the children answer leaves this summary stale, not wrong.
  const uint64_t uEpoca = s_uEpocaTrabajo;
  uint32_t hijos = 0;
  for (auto* n = m_lHijos.Primero(); n; n = m_lHijos.Siguiente(n))
    if (n->m_Elemento) hijos |= n->m_Elemento->TrabajoSubarbol();
  m_uResumen = hijos | TrabajoPropio() | (hijos << kDesplazaHijos);
  m_uEpocaResumen = uEpoca;
  return m_uResumen;
}

void Ventana::RatonEntra() {}

void Ventana::RatonSale() {
  if (!m_pHijoRaton) return;
  Ventana* h = m_pHijoRaton;
  m_pHijoRaton = nullptr;
  h->RatonSale();
}

bool Ventana::EventoTeclado(int32_t, const TEventoInput&) { return false; }

void Ventana::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (!m_pGestor) return;
  const bool bMovido = m_pGestor->RatonMovido();
  bool bRuta = true;
  if (m_pHijoActivo) {
    if (bMovido)
      SetHijoActivo(nullptr);
    else
      bRuta = false;  // the keyboard selection holds until the mouse moves
  }
  if (bRuta) {
    Ventana* w = GetHijoEnPunto(e.a, e.b);
    if (w != m_pHijoRaton) {
      if (m_pHijoRaton) m_pHijoRaton->RatonSale();
      m_pHijoRaton = w;
      if (w) w->RatonEntra();
    }
    if (m_pHijoRaton) m_pHijoRaton->EventoRaton(iOrigen, e);
  }
  if (!bMovido && e.iTipo == EVI_MOUSEMOVE && m_pGestor) m_pGestor->SetRatonMovido();
}

void Ventana::Notifica(int32_t iOrigen, const TEventoInput& e) {
  if (m_lHijos.Num() == 0) return;
  RecorreHijos([&](Ventana* h) {
    h->Notifica(iOrigen, e);
    return false;
  });
}

void Ventana::PierdeCaptura() {}
void Ventana::Libre() {}

bool Ventana::Contiene(int32_t x, int32_t y) { return PuntoEnRect(m_rRect, x, y); }

const char* Ventana::GetTooltip(int32_t, int32_t) { return nullptr; }

TObjetoEnPunto Ventana::GetObjetoEnPunto(int32_t, int32_t) { return {}; }

void Ventana::GetTextoAyuda(char* szBuffer, size_t uTam) {
  if (szBuffer && uTam > 0) szBuffer[0] = 0;
}

int32_t Ventana::GetCursor() { return m_pHijoRaton ? m_pHijoRaton->GetCursor() : 0; }

void Ventana::SetNombre(const char* szNombre) {
  delete[] m_szNombre;
  m_szNombre = CopiaNombre(szNombre);
}

bool Ventana::MeteHijo(Ventana* w) {
  if (!w || w == this || m_lHijos.Bloqueo() != 0) return false;
  CLista<Ventana*>::Nodo* pAntes = nullptr;
  for (auto* n = m_lHijos.Primero(); n; n = m_lHijos.Siguiente(n)) {
    if (n->m_Elemento && n->m_Elemento->m_nCapa > w->m_nCapa) {
      pAntes = n;
      break;
    }
  }
  if (!m_lHijos.AnadeAntes(pAntes, w)) return false;
  CambiaTrabajo();
  TRect opaco;
  if (w->GetRectOpaco(opaco)) {
    for (auto* n = m_lHijos.Primero(); n && n->m_Elemento != w; n = m_lHijos.Siguiente(n)) {
      Ventana* c = n->m_Elemento;
      TRect recorte;
      if (c && c->GetRectRecorte(recorte) && RectsSolapan(recorte, opaco)) c->m_lVisibles.RestaRect(opaco);
    }
  }
  w->SetPadre(this);
  return true;
}

void Ventana::SacaHijo(Ventana* w) {
  if (!w) return;
  QuitaDeHijos(w, false);
  w->SetPadre(nullptr);
  if (GestorVentanas* g = BuscaGestor()) g->VentanaSale(w);
}

void Ventana::QuitaDeHijos(Ventana* w, bool bDestruida) {
  if (m_bCerrando) return;
  if (w == m_pHijoRaton) {
    m_pHijoRaton = nullptr;
    w->RatonSale();
  }
  if (w == m_pHijoActivo) SetHijoActivo(nullptr);
  CLista<Ventana*>::Nodo* n = m_lHijos.Busca(w);
  if (!n) return;
  CambiaTrabajo();
  if (m_lHijos.Bloqueo() != 0) {
    n->m_Elemento = nullptr;  // the walk in progress skips it; freed when the walk ends
    m_bHuecos = true;
  } else {
    m_lHijos.Borra(n);
  }
  // A deleted window can no longer say whether it was opaque: the siblings it may have covered
  // get their area back (a removed one does this in SetPadre).
  if (bDestruida) ReconstruyeHasta(w->m_nCapa);
}

void Ventana::PurgaHuecos() {
  while (CLista<Ventana*>::Nodo* n = m_lHijos.Busca(nullptr)) m_lHijos.Borra(n);
  m_bHuecos = false;
}

void Ventana::PonAlFondo(Ventana* w) {
  if (!w || m_lHijos.Bloqueo() != 0) return;
  if (CLista<Ventana*>::Nodo* n = m_lHijos.Busca(w)) m_lHijos.Borra(n);
  m_lHijos.AnadeAlPrincipio(w);
}

void Ventana::EventoHijo(Ventana*, int32_t, int32_t) {}

Ventana* Ventana::GetHijoEnPunto(int32_t x, int32_t y) {
  Ventana* r = nullptr;
  RecorreHijos(
      [&](Ventana* h) {
        if (!h->Contiene(x, y)) return false;
        r = h;
        return true;
      },
      false);
  return r;
}

bool Ventana::TieneHijo(Ventana* w) { return w && m_lHijos.Busca(w) != nullptr; }

void Ventana::TeclaRapida(int32_t) {}
void Ventana::Pulsa() {}
void Ventana::RatonSigueDentro() {}
bool Ventana::GetRectOpaco(TRect&) { return false; }
bool Ventana::GetRectRecorte(TRect&) { return false; }

void Ventana::Activa() { m_bActiva = 1; }
void Ventana::Desactiva() { m_bActiva = 0; }

int32_t Ventana::Init(int32_t iCapa, const char* szNombre, const TRect* pRect) {
  Cierra();
  m_pHijoRaton = nullptr;
  m_pGestor = nullptr;
  m_pPadre = nullptr;
  m_pHijoActivo = nullptr;
  m_bActiva = 0;
  m_nTeclaRapida = -1;
  m_nCapa = iCapa;
  delete[] m_szNombre;
  m_szNombre = CopiaNombre(szNombre);
  m_rRect = pRect ? *pRect : TRect{};
  m_bIniciada = 1;
  return 0;
}

void Ventana::Limpia() {
  m_pHijoRaton = nullptr;
  m_pGestor = nullptr;
  m_pPadre = nullptr;
  m_szNombre = nullptr;
  m_rRect = TRect{};
  m_pHijoActivo = nullptr;
  m_bActiva = 0;
  m_nTeclaRapida = -1;
}

void Ventana::SetGestor(GestorVentanas* pGestor) {
  m_pGestor = pGestor;
  RecorreHijos([&](Ventana* h) {
    h->SetGestor(pGestor);
    return false;
  });
}

bool Ventana::PreparaContexto(GEContextoGrafico& sub, const GEContextoGrafico& padre,
                              int32_t desplazamiento[2]) const {
  const bool bVisible = ventanas::SubContexto(sub, padre, m_rRect);
  // The sub-context's origin is in surface coordinates; the rectangle's corner in frame (the
  // parent's) coordinates.
  desplazamiento[0] = ventanas::SumaSatura(int64_t{padre.GetOrigenX()} + m_rRect.x, -int64_t{sub.GetOrigenX()});
  desplazamiento[1] = ventanas::SumaSatura(int64_t{padre.GetOrigenY()} + m_rRect.y, -int64_t{sub.GetOrigenY()});
  return bVisible;
}

void Ventana::ActualizaHover() {
  if (m_pHijoActivo) return;
  const TServiciosVentanas& s = g_ServiciosVentanas;
  if (!s.fnRatonDentro || !s.fnPosRaton || !s.fnRatonDentro()) return;
  int32_t x = 0, y = 0;
  s.fnPosRaton(x, y);
  Ventana* w = GetHijoEnPunto(x, y);
  if (w == m_pHijoRaton) {
    if (w) w->RatonSigueDentro();
    return;
  }
  if (m_pHijoRaton) m_pHijoRaton->RatonSale();
  m_pHijoRaton = w;
  if (w) w->RatonEntra();
}

bool Ventana::BuscaTeclaRapida(int32_t iOrigen, int32_t iTecla) {
  if (m_nTeclaRapida == iTecla) {
    TeclaRapida(iOrigen);
    return true;
  }
  bool bEncontrada = false;
  RecorreHijos([&](Ventana* h) { return bEncontrada = h->BuscaTeclaRapida(iOrigen, iTecla); });
  return bEncontrada;
}

void Ventana::SetHijoActivo(Ventana* w) {
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(w == nullptr);
  Ventana* pViejo = m_pHijoActivo;
  m_pHijoActivo = nullptr;
  if (pViejo) pViejo->Desactiva();
  if (m_pHijoRaton) {
    Ventana* h = m_pHijoRaton;
    m_pHijoRaton = nullptr;
    h->RatonSale();
  }
  if (w && TieneHijo(w)) {
    w->Activa();
    m_pHijoActivo = w;
  }
}

void Ventana::PulsaHijoActivo() {
  if (m_pHijoRaton)
    m_pHijoRaton->Pulsa();
  else if (m_pHijoActivo)
    m_pHijoActivo->Pulsa();
}

void Ventana::GetPos(int32_t out[2]) const {
  out[0] = m_rRect.x;
  out[1] = m_rRect.y;
}

void Ventana::AVentana(int32_t out[2], const int32_t punto[2]) const {
  out[0] = punto[0] - m_rRect.x;
  out[1] = punto[1] - m_rRect.y;
}

void Ventana::APadre(int32_t out[2], const int32_t punto[2]) const {
  out[0] = punto[0] + m_rRect.x;
  out[1] = punto[1] + m_rRect.y;
}

int32_t Ventana::NumHijos() const {
  int32_t n = 0;
  for (auto* p = m_lHijos.Primero(); p; p = m_lHijos.Siguiente(p)) n += p->m_Elemento != nullptr;
  return n;
}

Ventana* Ventana::GetHijo(int32_t i) const {
  for (auto* p = m_lHijos.Primero(); p; p = m_lHijos.Siguiente(p))
    if (p->m_Elemento && i-- == 0) return p->m_Elemento;
  return nullptr;
}

GestorVentanas* Ventana::BuscaGestor() const {
  for (const Ventana* v = this; v; v = v->m_pPadre)
    if (v->m_pGestor) return v->m_pGestor;
  return nullptr;
}
