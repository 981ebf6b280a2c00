#include "EngineGrafico/CacheAnim.h"

namespace {

// Truncated toward 0, then an arithmetic shift (which rounds toward minus infinity).
int32_t Cuantiza(float v, int32_t desp) {
  // Out of range (or NaN) cannot be converted: such a value keys as 0.
  const int32_t entero = (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int32_t>(v) : 0;
  return entero >> (desp & 31);
}

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

int32_t CuantizaAngulo(int32_t angulo, int32_t desp) {
  const float grados = static_cast<float>(static_cast<double>(angulo) * 180.0 / 2147483648.0);
  return Cuantiza(grados, desp);
}

// ---- base ----

void GEEntradaCacheAnim::Invalida() {
  if (m_iIdentificador == -1) return;
  m_iIdentificador = -1;
  m_uHash = 0;
  m_uUsos = 0;
}

bool GEEntradaCacheAnim::Reinicia() {
  Invalida();
  m_byFlag = 0;
  m_iIdentificador = 0;
  m_uHash = 0;
  m_uUsos = 0;
  return true;
}

bool GEEntradaCacheAnim::Empieza(int32_t iIdentificador) {
  Invalida();
  m_byFlag = 0;
  m_uHash = 0;
  m_uUsos = 0;
  m_iIdentificador = iIdentificador;
  return iIdentificador != -1;
}

void GEEntradaCacheAnim::CopiaBase(const GEEntradaCacheAnim& o) {
  if (m_iIdentificador == -1) Reinicia();
  else m_byFlag = 0;
  m_iIdentificador = o.m_iIdentificador;
  m_uHash = o.m_uHash;
  m_byFlag1 = o.m_byFlag1;
  m_byFlag2 = o.m_byFlag2;
}

// ---- by state ----

bool GEEntradaCacheAnimEstado::Prepara(bool f1, const int32_t* a1, const int32_t* a23, const TEstadoAnimacion* e,
                                       int32_t extra, int32_t i6, int32_t i7, int32_t id, int32_t desp, bool f2,
                                       int32_t) {
  if (!Empieza(id)) return false;
  CalculaClave(f1, a1, a23, e, extra, i6, i7, id, desp, f2);
  if (m_iIdentificador != -1) ++m_uUsos;
  return m_iIdentificador != -1;
}

void GEEntradaCacheAnimEstado::CalculaClave(bool f1, const int32_t* a1, const int32_t* a23,
                                            const TEstadoAnimacion* e, int32_t extra, int32_t, int32_t, int32_t,
                                            int32_t desp, bool f2) {
  m_byFlag1 = f1, m_byFlag2 = f2;
  m_iE11 = e->Entero(11), m_iE16 = e->Entero(16), m_iExtra = extra, m_iE0 = e->Entero(0);
  m_iAngulo1 = CuantizaAngulo(a1[0], desp);
  m_iAngulo2 = CuantizaAngulo(a23[0], desp);
  m_iAngulo3 = CuantizaAngulo(a23[1], desp);
  m_iF2 = Cuantiza(e->Real(2), desp);
  if (e->Entero(1) || e->Entero(13) || e->Entero(20) || e->Entero(33)) {
    m_uHash = 0;  // this frame is not cached
    return;
  }
  const uint32_t a = (((U(m_iAngulo3) << 8) + U(m_iF2)) << 8) + (f2 ? 0x2000000u : 0) + (f1 ? 0x1000000u : 0) +
                     U(m_iE0) + U(m_iAngulo2);
  const uint32_t b = (U(m_iE16) << 16) + U(m_iExtra) + U(m_iAngulo1) + U(m_iE11);
  m_uHash = (a ^ b) ? (a ^ b) : 1;
}

bool GEEntradaCacheAnimEstado::CopiaClave(const GEEntradaCacheAnim& otra) {
  const auto& o = static_cast<const GEEntradaCacheAnimEstado&>(otra);
  CopiaBase(o);
  m_iAngulo3 = o.m_iAngulo3, m_iAngulo2 = o.m_iAngulo2, m_iAngulo1 = o.m_iAngulo1;
  m_iExtra = o.m_iExtra, m_iE11 = o.m_iE11, m_iE16 = o.m_iE16, m_iE0 = o.m_iE0, m_iF2 = o.m_iF2;
  return m_iIdentificador != -1;
}

bool GEEntradaCacheAnimEstado::MismaClave(const GEEntradaCacheAnim& otra) const {
  const auto& o = static_cast<const GEEntradaCacheAnimEstado&>(otra);
  return m_iAngulo2 == o.m_iAngulo2 && m_iAngulo3 == o.m_iAngulo3 && m_iAngulo1 == o.m_iAngulo1 &&
         m_iExtra == o.m_iExtra && m_iE0 == o.m_iE0 && m_iF2 == o.m_iF2 && m_iE11 == o.m_iE11 &&
         m_iE16 == o.m_iE16 && m_byFlag1 == o.m_byFlag1 && m_byFlag2 == o.m_byFlag2;
}

// ---- by angles ----

bool GEEntradaCacheAnimAngulos::Prepara(bool f1, const int32_t* a1, const int32_t* a23, const TEstadoAnimacion* e,
                                        int32_t extra, int32_t i6, int32_t i7, int32_t id, int32_t desp, bool f2,
                                        int32_t) {
  if (!Empieza(id)) return false;
  CalculaClave(f1, a1, a23, e, extra, i6, i7, id, desp, f2);
  return m_iIdentificador != -1;
}

void GEEntradaCacheAnimAngulos::CalculaClave(bool f1, const int32_t* a1, const int32_t* a23,
                                             const TEstadoAnimacion*, int32_t, int32_t, int32_t, int32_t id,
                                             int32_t desp, bool f2) {
  m_byFlag1 = f1, m_byFlag2 = f2;
  m_iIdentificador = id;
  m_iAngulo1 = CuantizaAngulo(a1[0], desp);
  m_iAngulo2 = CuantizaAngulo(a23[0], desp);
  m_iAngulo3 = CuantizaAngulo(a23[1], desp);
  const uint32_t h = ((f2 ? 0x2000000u : 0) + (f1 ? 0x1000000u : 0) + U(m_iAngulo1)) ^
                     ((U(m_iAngulo3) << 16) + U(m_iAngulo2));
  m_uHash = h ? h : 1;
}

bool GEEntradaCacheAnimAngulos::CopiaClave(const GEEntradaCacheAnim& otra) {
  const auto& o = static_cast<const GEEntradaCacheAnimAngulos&>(otra);
  CopiaBase(o);
  m_iAngulo3 = o.m_iAngulo3, m_iAngulo2 = o.m_iAngulo2, m_iAngulo1 = o.m_iAngulo1;
  return m_iIdentificador != -1;
}

bool GEEntradaCacheAnimAngulos::MismaClave(const GEEntradaCacheAnim& otra) const {
  const auto& o = static_cast<const GEEntradaCacheAnimAngulos&>(otra);
  return m_iAngulo1 == o.m_iAngulo1 && m_iAngulo3 == o.m_iAngulo3 && m_iAngulo2 == o.m_iAngulo2 &&
         m_byFlag1 == o.m_byFlag1 && m_byFlag2 == o.m_byFlag2;
}
