// A window tied to the facade it belongs to: the two points on the facade below the sister
// window's frame centre, where a climbing unit reaches and leaves the window.
#include <cmath>

#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/Ventana.h"

void TInfoVentana::SetFachada(Fachada* pFachada) {
  if (!pFachada) return;
  m_iFachada = pFachada->GetId();
  const TInfoVentana* h = Hermana();
  FachadaMap* pMapa = pFachada->GetMapa();
  if (!h || !pMapa) return;
  const TVector3 c{(h->m_vMarcoP1.x + h->m_vMarcoP2.x) * 0.5f, (h->m_vMarcoP1.y + h->m_vMarcoP2.y) * 0.5f,
                   (h->m_vMarcoP1.z + h->m_vMarcoP2.z) * 0.5f};
  TVector2 l{}, r{};  // zero for a facade without a base: no window points then
  pFachada->GetPuntosBase2D(&l, &r);
  const float dx = r.x - l.x, dy = r.y - l.y, l2 = dx * dx + dy * dy;
  if (l2 <= 0.0f) return;
  // Not clamped: a frame beyond the base's ends projects beyond them.
  const float t = ((c.x - l.x) * dx + (c.y - l.y) * dy) / l2;
  const float u = t * std::sqrt(l2);
  TVector3 izq{};
  pFachada->GetPuntosBase(&izq, nullptr);
  pMapa->AMundoEnFachada(u, c.z - 29.9f - izq.z, m_vPuntoFachada1);
  pMapa->AMundoEnFachada(u, c.z - 44.29f - izq.z, m_vPuntoFachada2);
}
