#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"

#include <new>

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"

GestorGeneralSecuencias3D::GestorGeneralSecuencias3D() = default;
GestorGeneralSecuencias3D::~GestorGeneralSecuencias3D() = default;

void GestorGeneralSecuencias3D::Libera() { m_Secuencias.clear(); }

int32_t GestorGeneralSecuencias3D::AnadeSecuencia(const char* szAbi, const char* szCarpeta) {
  std::unique_ptr<Secuencia3D> s(new (std::nothrow) Secuencia3D());
  if (!s) return -1;
  s->Init(szAbi, szCarpeta);
  m_Secuencias.push_back(std::move(s));
  return int32_t(m_Secuencias.size()) - 1;
}

Secuencia3D* GestorGeneralSecuencias3D::GetSecuencia(int32_t i) const {
  return i >= 0 && i < NumSecuencias() ? m_Secuencias[size_t(i)].get() : nullptr;
}

GEGrafico* GestorGeneralSecuencias3D::DameFotograma(TPeticionSecuencia3D& p) {
  Secuencia3D* s = GetSecuencia(p.iSecuencia);
  if (!s || !s->m_pReproductor) return nullptr;
  s->Render();
  const GEReproductorAnimacion& r = *s->m_pReproductor;
  const int32_t n = int32_t(r.GetCursor().GetNumFrames());
  p.uContador = n > 0 ? (p.uContador + 1) % uint32_t(n) : 0;
  return s->m_pGrafico;
}

GEGrafico* GestorGeneralSecuencias3D::UltimoFotograma(const TPeticionSecuencia3D& p) const {
  Secuencia3D* s = GetSecuencia(p.iSecuencia);
  return s ? s->m_pGrafico : nullptr;
}
