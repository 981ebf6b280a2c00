// The physical sounds' block of the world's saved section. Every field is read and written on
// its own; counts from the stream are checked against the bytes left before anything is made.
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoStream.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Utils/GrabaCarga.h"

namespace {

// Answers 0 when the field moved and non-zero when it failed, so callers can join several results
// with | and test the total once. The direction comes first here, while GrabaCargaCampo takes the
// stream first.
int32_t CampoSonidos(int32_t bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) {
  return GrabaCargaCampo(p, bGraba, pCampo, n);
}

// Padding bytes: zeros written, whatever is read dropped.
int32_t Relleno(int32_t bGraba, CStreamGrabacarga* p, int32_t n) {
  // The buffer bounds n: at most 4 bytes of padding per call.
  uint8_t ceros[4] = {};
  return CampoSonidos(bGraba, p, ceros, n);
}

int32_t Marca(int32_t bGraba, CStreamGrabacarga* p) {
  char m[4] = {'G', 'E', 'S', 'T'};
  return CampoSonidos(bGraba, p, m, 4);
}

int32_t Camara(int32_t bGraba, CStreamGrabacarga* p, GECamara& c) {
  // The order of this array is the stored order of the camera, 12 floats or 48 bytes; reordering
  // it changes the format.
  float* f[12] = {&c.m0, &c.m1, &c.m2, &c.m3, &c.m4, &c.m5, &c.m6, &c.m7, &c.m8, &c.tx, &c.ty, &c.tz};
  int32_t r = 0;
  for (float* x : f) r |= CampoSonidos(bGraba, p, x, 4);
  return r;
}

// A channel or stream handle of the running sound engine: it means nothing in a file (a load
// restarts the sound under a new one), so it is written 0 and whatever is read is dropped.
int32_t Manejador(int32_t bGraba, CStreamGrabacarga* p) { return Relleno(bGraba, p, 4); }

// The 48 stored bytes of a continuous sound.
int32_t Continuo(int32_t bGraba, CStreamGrabacarga* p, TSonidoContinuo& s) {
  return CampoSonidos(bGraba, p, &s.m_uFli, 4) | Manejador(bGraba, p) | CampoSonidos(bGraba, p, &s.m_uId, 4) |
         CampoSonidos(bGraba, p, &s.m_fVolumen, 4) | CampoSonidos(bGraba, p, &s.m_bPosicional, 1) | Relleno(bGraba, p, 3) |
         CampoSonidos(bGraba, p, &s.m_iEscenario, 4) | CampoSonidos(bGraba, p, &s.m_nPuntos, 4) |
         CampoSonidos(bGraba, p, &s.m_uPosicion, 4) | CampoSonidos(bGraba, p, &s.m_iCategoria, 4) |
         CampoSonidos(bGraba, p, &s.m_bConstante, 1) | Relleno(bGraba, p, 3) | CampoSonidos(bGraba, p, &s.m_fEscuchaX, 4) |
         CampoSonidos(bGraba, p, &s.m_fEscuchaY, 4);
}

// One row takes 20 bytes with its two 3-byte paddings, the size GrabaCarga uses to check the
// table's count.
int32_t Repeticion(int32_t bGraba, CStreamGrabacarga* p, TRepeticionFLI& r) {
  return CampoSonidos(bGraba, p, &r.m_uFli, 4) | CampoSonidos(bGraba, p, &r.m_bUsaIntervalo, 1) | Relleno(bGraba, p, 3) |
         CampoSonidos(bGraba, p, &r.m_uIntervalo, 4) | CampoSonidos(bGraba, p, &r.m_bSonando, 1) | Relleno(bGraba, p, 3) |
         CampoSonidos(bGraba, p, &r.m_uUltimo, 4);
}

int32_t Wav(int32_t bGraba, CStreamGrabacarga* p, TStreamWav& w) {
  return Manejador(bGraba, p) | CampoSonidos(bGraba, p, &w.m_uId, 4) | CampoSonidos(bGraba, p, &w.m_fVolumen, 4) |
         CampoSonidos(bGraba, p, &w.m_uPosicion, 4);
}

// A stored count that cannot fit in the bytes left at `uTamMin` bytes each is refused.
bool CuentaValida(CStreamGrabacarga* p, uint32_t n, size_t uTamMin) {
  // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 100 bytes
  // left and 12 per record, 100 / 12 gives 8, so a count of 9 is refused.
  return uTamMin == 0 || n <= p->DameRestantes() / uTamMin;
}

}  // namespace

// Common exit of a rejected load: logs the reason, stops the sounds and marks the manager as not
// started. It returns 1 so that a caller can pass the failure on in the same statement.
int32_t GestorSonidosFisicos::FallaCarga(const char* szQue) {
  GLOG("ERR: GestorSonidosFisicos: bloque de sonidos rechazado (%s)\n", szQue);
  ParaTodo();
  m_bIniciado = 0;
  return 1;
}

int32_t GestorSonidosFisicos::GrabaCargaContinuos(int32_t bGraba, CStreamGrabacarga* p) {
  uint32_t n = uint32_t(m_lContinuos.size());
  if (CampoSonidos(bGraba, p, &n, 4)) return FallaCarga("continuos truncados");
  if (bGraba) {
    for (auto& s : m_lContinuos) {
      // The presence word says whether points follow, but their number travels inside the record
      // as m_nPuntos. When there are points, m_nPuntos must equal m_Puntos.size(), or the reader
      // loses its place in the stream.
      uint32_t hay = s->m_Puntos.empty() ? 0 : 1;
      if (Continuo(1, p, *s) || CampoSonidos(1, p, &hay, 4)) return 1;
      for (TVector3& v : s->m_Puntos)
        if (CampoSonidos(1, p, &v.x, 4) | CampoSonidos(1, p, &v.y, 4) | CampoSonidos(1, p, &v.z, 4)) return 1;
    }
    return 0;
  }
  // 52 is the smallest stored sound: the 48 bytes of Continuo and the presence word, with no
  // points.
  if (!CuentaValida(p, n, 52)) return FallaCarga("cuenta de continuos");
  for (uint32_t i = 0; i < n; ++i) {
    auto s = std::make_unique<TSonidoContinuo>();
    uint32_t hay = 0;
    if (Continuo(0, p, *s) || CampoSonidos(0, p, &hay, 4)) return FallaCarga("continuo truncado");
    if (hay) {
      // The sign is tested before the cast, since a negative count would turn into a huge unsigned
      // one. Each point takes 12 bytes, three floats.
      if (s->m_nPuntos < 0 || !CuentaValida(p, uint32_t(s->m_nPuntos), 12)) return FallaCarga("cuenta de puntos");
      s->m_Puntos.resize(size_t(s->m_nPuntos));
      for (TVector3& v : s->m_Puntos)
        if (CampoSonidos(0, p, &v.x, 4) | CampoSonidos(0, p, &v.y, 4) | CampoSonidos(0, p, &v.z, 4)) return FallaCarga("puntos truncados");
    } else {
      // No points were stored, so the count is brought into line with the empty list.
      s->m_nPuntos = 0;
    }
    SEGestorStatic* st = g_pGestorStatic;
    // The sound starts again under a new handle, and only then can its saved position be applied
    // to it. Without a static sound manager the entry is still listed, with handle 0.
    s->m_iHandle = st ? st->Play(s->m_uFli, s->m_iCategoria, 1, 0.0f, 0.0f, nullptr, 1.0f, 0) : 0;
    if (st) st->SetPosicion(s->m_iHandle, s->m_uPosicion);
    m_lContinuos.push_back(std::move(s));
  }
  return 0;
}

int32_t GestorSonidosFisicos::GrabaCargaWavs(int32_t bGraba, CStreamGrabacarga* p) {
  uint32_t n = uint32_t(m_lWavs.size());
  if (CampoSonidos(bGraba, p, &n, 4)) return FallaCarga("streams truncados");
  if (bGraba) {
    for (auto& w : m_lWavs) {
      // The length counts the closing zero, so a name of 2 characters is stored as length 3 and 3
      // bytes.
      uint32_t hay = 1, len = uint32_t(w->m_szNombre.size() + 1);
      if (Wav(1, p, *w) || CampoSonidos(1, p, &hay, 4) || CampoSonidos(1, p, &len, 4) ||
          CampoSonidos(1, p, w->m_szNombre.data(), int32_t(len)))
        return 1;
    }
    return 0;
  }
  // 20 is the 16 bytes of Wav plus the presence word; the name comes on top.
  if (!CuentaValida(p, n, 20)) return FallaCarga("cuenta de streams");
  for (uint32_t i = 0; i < n; ++i) {
    auto w = std::make_unique<TStreamWav>();
    uint32_t hay = 0;
    if (Wav(0, p, *w) || CampoSonidos(0, p, &hay, 4)) return FallaCarga("stream truncado");
    if (hay) {
      uint32_t len = 0;
      // Refusing length 0 also keeps nombre.back() below valid, and the count check limits the
      // allocation to the bytes left.
      if (CampoSonidos(0, p, &len, 4) || len == 0 || !CuentaValida(p, len, 1)) return FallaCarga("nombre de stream");
      std::string nombre(len, '\0');
      if (CampoSonidos(0, p, nombre.data(), int32_t(len)) || nombre.back() != '\0') return FallaCarga("nombre de stream");
      // Cuts the string at its first zero, so the terminator does not stay as part of the name: 3
      // bytes read for a 2-character name leave size 2.
      nombre.resize(std::char_traits<char>::length(nombre.c_str()));
      w->m_szNombre = nombre;
    }
    w->m_iStream = g_pSonidoStream && !w->m_szNombre.empty()
                       ? g_pSonidoStream->PlayLoop(w->m_szNombre.c_str(), w->m_fVolumen, w->m_uPosicion)
                       : 0;
    // Stricter than the continuous sounds: a stream with no name, no stream engine or a failed
    // start rejects the whole block.
    if (w->m_iStream == 0) return FallaCarga("stream no rearrancado");
    m_lWavs.push_back(std::move(w));
  }
  return 0;
}

// Saves or loads the block in one fixed order: started flag, header and camera, preloaded sounds,
// continuous sounds, repetition table, streams and closing mark. Both directions share the calls,
// so a field added here changes saving and loading together. Returns 0 on success and 1 on
// failure.
int32_t GestorSonidosFisicos::GrabaCarga(int32_t bGraba, CStreamGrabacarga* p) {
  if (!p) return 1;
  if (!bGraba) {
    // Loading begins from a stopped manager with default values, which remain if the block says
    // that it was not started.
    if (m_bIniciado) ParaTodo();
    m_fVolumen = m_fFactorZoom = m_fZoom = 1.0f;
    m_bPausado = 0;
    m_uSigIdContinuo = m_uSigIdWav = 1;
    m_pCamara.reset();
  }
  if (CampoSonidos(bGraba, p, &m_bIniciado, 1)) return bGraba ? 1 : FallaCarga("bloque truncado");
  // A manager that was not started stores just this one byte.
  if (!m_bIniciado) return 0;
  if (!bGraba) m_pCamara = std::make_unique<GECamara>();
  // Saving without a camera writes a default one, so the header keeps the same length.
  GECamara vacia;
  GECamara& cam = m_pCamara ? *m_pCamara : vacia;
  int32_t r = CampoSonidos(bGraba, p, &m_fVolumen, 4) | CampoSonidos(bGraba, p, &m_fFactorZoom, 4) |
              CampoSonidos(bGraba, p, &m_fZoom, 4) | CampoSonidos(bGraba, p, &m_rVisor.x, 4) | CampoSonidos(bGraba, p, &m_rVisor.y, 4) |
              CampoSonidos(bGraba, p, &m_rVisor.ancho, 4) | CampoSonidos(bGraba, p, &m_rVisor.alto, 4) |
              CampoSonidos(bGraba, p, &m_uSigIdContinuo, 4) | CampoSonidos(bGraba, p, &m_uSigIdWav, 4) | Marca(bGraba, p) |
              Camara(bGraba, p, cam);
  if (r) return bGraba ? 1 : FallaCarga("cabecera truncada");
  uint32_t n = uint32_t(m_lPrecargados.size());
  if (CampoSonidos(bGraba, p, &n, 4)) return bGraba ? 1 : FallaCarga("precargados truncados");
  if (bGraba) {
    for (uint32_t& f : m_lPrecargados)
      if (CampoSonidos(1, p, &f, 4)) return 1;
  } else {
    if (!CuentaValida(p, n, 4)) return FallaCarga("cuenta de precargados");
    // The saved list as it stood, duplicates included; what objects read earlier in the load
    // preloaded again is in it already.
    m_lPrecargados.clear();
    // This list is not stored, so a load leaves it empty.
    m_lAvisados.clear();
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t f = 0;
      if (CampoSonidos(0, p, &f, 4)) return FallaCarga("precargados truncados");
      // Zero entries are read but not kept, so the list can end up shorter than n.
      if (!f) continue;
      m_lPrecargados.push_back(f);
      if (g_pGestorDatosSonido) g_pGestorDatosSonido->Precarga(f);
    }
  }
  // On a failed load the helper has already gone through FallaCarga, so the result is just passed
  // on.
  if (GrabaCargaContinuos(bGraba, p)) return 1;
  uint32_t nRep = NUM_REPETICIONES_FLI;
  if (CampoSonidos(bGraba, p, &nRep, 4)) return bGraba ? 1 : FallaCarga("tabla de repeticion truncada");
  // The upper limit keeps the loop below inside g_aRepeticionFLI. A smaller count is accepted and
  // leaves the remaining rows as they were.
  if (!bGraba && (nRep > uint32_t(NUM_REPETICIONES_FLI) || !CuentaValida(p, nRep, 20)))
    return FallaCarga("cuenta de la tabla de repeticion");
  for (uint32_t i = 0; i < nRep; ++i)
    if (Repeticion(bGraba, p, g_aRepeticionFLI[i])) return bGraba ? 1 : FallaCarga("tabla de repeticion truncada");
  if (GrabaCargaWavs(bGraba, p)) return 1;
  if (Marca(bGraba, p)) return bGraba ? 1 : FallaCarga("marca final");
  return 0;
}
