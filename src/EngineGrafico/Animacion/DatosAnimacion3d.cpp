// Loading and release of 3D animation data (".ABI" files).
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "Base/BytesLE.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Animacion/ClavesAnimacion.h"
#include "EngineGrafico/Animacion/ReduccionClaves.h"
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/LectorEsqueleto.h"
#include "EngineGrafico/Modelo3D.h"

// Named, not file-local: the loader's member struct (of a class with external linkage) holds one.
namespace datos_animacion3d {
// The versions and how each stores its tracks; any other listed code would read keys.
struct VersionAbi {
  uint32_t uClave;
  bool bFramesCrudos;  // raw frames, reduced while loading; otherwise keys
  bool bFramesMenosUno;  // sequences store their frame count minus 1
};
}  // namespace datos_animacion3d

namespace {

using datos_animacion3d::VersionAbi;
constexpr VersionAbi kVersiones[] = {{ClaveVersionEsqueleto("1010"), true, true},
                                     {ClaveVersionEsqueleto("1020"), true, true},
                                     {ClaveVersionEsqueleto("1030"), true, true},
                                     {ClaveVersionEsqueleto("1040"), true, true},
                                     {ClaveVersionEsqueleto("1050"), false, false}};

constexpr float kToleranciaPosicion = 0.0625f;
constexpr float kUmbralRotacion = 0.99999f;
// Time, flags, three position floats and four rotation floats: 36 bytes.
constexpr uint32_t kTamFrameCrudo = 4 + 4 + 12 + 16;
constexpr uint32_t kTamSecuencia = 60;
constexpr uint32_t kSinPista = 0xFFFFFFFFu;

// Low byte first, with the sign restored by the cast: bytes FE FF give -2.
int16_t I16(const uint8_t* b) { return int16_t(uint16_t(b[0] | (b[1] << 8))); }

}  // namespace

// Working state of one load, alive only inside CargaDeStream. Its steps read one stream strictly
// in sequence, so each must leave the position where the next begins. Zero means success; apart
// from the model reader's own codes, 1 is a bad header or failed set-up, 5 a bad count or sequence
// block, 6 no memory, 7 track data cut short and 8 a failed reduction.
struct GEDatosAnimacion3d::Carga_ {
  GEDatosAnimacion3d& d;
  CStream* s;
  const VersionAbi* version = nullptr;

  uint64_t Restantes() const {
    const int64_t r = int64_t(s->DameTamano()) - s->DamePosicion();
    // A position past the end counts as nothing left; cast to unsigned, the negative difference
    // would pass every size check.
    return r > 0 ? uint64_t(r) : 0;
  }
  // The stream takes a signed 32-bit length, so longer requests are refused, and a short read
  // counts as failure.
  bool Lee(void* p, uint64_t n) { return n == 0 || (n <= INT32_MAX && s->Lee(p, int32_t(n)) == int32_t(n)); }
  bool LeeU32(uint32_t& v) {
    uint8_t b[4];
    if (!Lee(b, 4)) return false;
    v = LeeU32LE(b);
    return true;
  }

  // T receives the track count and S the sequence count. The version entry found here decides how
  // Pistas and Secuencia read the rest, so this has to run first.
  int32_t Cabecera(uint32_t& T, uint32_t& S, uint32_t& clave) {
    uint32_t magia = 0;
    if (!LeeU32(magia) || !LeeU32(clave) || !LeeU32(T) || !LeeU32(S) || magia != kMagia) return 1;
    for (const VersionAbi& v : kVersiones)
      if (v.uClave == clave) version = &v;
    return version ? 0 : 1;
  }

  // The model sits in the same stream between the header and the tracks, and is read under the
  // file's own version key.
  int32_t Modelo(uint32_t clave) {
    const GEFiltroColor *f1, *f2, *f3;
    FiltrosModelo(f1, f2, f3);
    GELectorModelo3D lector;
    lector.Init(s, d.m_pModelo.get(), 1.0f, f1, f2, f3);
    return lector.Lee(clave);
  }

  int32_t FramesCrudos(GEPistaAnimacion& p) {
    uint32_t F = 0;
    if (!LeeU32(F)) return 5;
    // Tested before allocating, so a corrupt count cannot ask for a huge block: 1000 frames need
    // 36000 bytes still unread.
    if (uint64_t(F) * kTamFrameCrudo > Restantes()) return 7;
    std::unique_ptr<TFrameCrudo[]> frames(new (std::nothrow) TFrameCrudo[F ? F : 1]);
    if (!frames) return 6;
    for (uint32_t i = 0; i < F; ++i) {
      uint8_t b[kTamFrameCrudo];
      // The check above covers only the fixed part of the frames. The extra lists lie between them
      // and use up bytes too, so a later frame can still run short.
      if (!Lee(b, kTamFrameCrudo)) return 7;
      TFrameCrudo& f = frames[i];
      f.fTiempo = LeeF32LE(b);
      f.uFlags = LeeU32LE(b + 4) ? LeeU32LE(b + 4) : 2;
      for (int c = 0; c < 3; ++c) f.p[c] = LeeF32LE(b + 8 + 4 * c);
      for (int c = 0; c < 4; ++c) f.q[c] = LeeF32LE(b + 20 + 4 * c);
      if (f.uFlags & 4) {  // an extra list, read over
        uint32_t E = 0;
        // The product is made in 64 bits: 357913942 entries of 12 bytes would wrap to 8 in 32 bits
        // and pass the test.
        if (!LeeU32(E) || uint64_t(E) * 12u > Restantes()) return 7;
        s->Posiciona(int32_t(E * 12u), CStream::POS_ACTUAL);
      }
    }
    p.Limpia();
    const bool reduce = CompresionAnimaciones();
    // Both calls are needed even with reduction switched off, as they turn the raw frames into the
    // track's keys in the shared store.
    if (!ReducePosiciones(frames.get(), F, kToleranciaPosicion, reduce, p, *d.m_pClaves) ||
        !ReduceRotaciones(frames.get(), F, kUmbralRotacion, reduce, p, *d.m_pClaves))
      return 8;
    return 0;
  }

  // Reads keys stored ready for use: a time byte plus three 16-bit values (7 bytes) for a
  // position, and a time byte plus four (9 bytes) for a rotation. Positions come first, each kind
  // behind its own count.
  int32_t Claves(GEPistaAnimacion& p) {
    GEClavesAnimacion& c = *d.m_pClaves;
    uint32_t P = 0, R = 0;
    if (!LeeU32(P)) return 5;
    if (uint64_t(P) * 7u > Restantes()) return 7;
    const int32_t offP = c.ReservaPosiciones(P);
    if (offP < 0) return 6;
    // Only the offset is recorded for now, because later tracks grow the same arrays; Pistas turns
    // offsets into pointers once all are read.
    p.m_uNumPosiciones = P, p.m_uOffPosiciones = uint32_t(offP);
    for (uint32_t k = 0; k < P; ++k) {
      uint8_t b[7];
      if (!Lee(b, 7)) return 7;
      c.m_TiemposPosicion[offP + int32_t(k)] = b[0];
      c.m_Posiciones[offP + int32_t(k)] = TClavePosicion{I16(b + 1), I16(b + 3), I16(b + 5)};
    }
    if (!LeeU32(R)) return 5;
    if (uint64_t(R) * 9u > Restantes()) return 7;
    const int32_t offR = c.ReservaRotaciones(R);
    if (offR < 0) return 6;
    p.m_uNumRotaciones = R, p.m_uOffRotaciones = uint32_t(offR);
    for (uint32_t k = 0; k < R; ++k) {
      uint8_t b[9];
      if (!Lee(b, 9)) return 7;
      c.m_TiemposRotacion[offR + int32_t(k)] = b[0];
      c.m_Rotaciones[offR + int32_t(k)] = TClaveRotacion{I16(b + 1), I16(b + 3), I16(b + 5), I16(b + 7)};
    }
    return 0;
  }

  int32_t Pistas(uint32_t T, const char* szNombre) {
    d.m_pClaves.reset(new (std::nothrow) GEClavesAnimacion);
    if (!d.m_pClaves || !d.m_pClaves->Init()) return 1;
    // Every track takes at least its counts, so a count past the file is cut inside the track after
    // the last one that fits: no more records than that are made, and reading on in order stops
    // there with that track's own code.
    const uint64_t minimo = version->bFramesCrudos ? 4u : 8u;
    // With 400 bytes left and raw frames, a stated count of 1000000 makes 400 / 4 + 1 = 101
    // records.
    const uint32_t n = uint32_t(std::min<uint64_t>(T, Restantes() / minimo + 1));
    d.m_pPistas.reset(new (std::nothrow) GEPistaAnimacion[n ? n : 1]);
    if (!d.m_pPistas) return 1;
    d.m_uNumPistas = n;
    int32_t r = 0;
    for (uint32_t i = 0; i < d.m_uNumPistas && r == 0; ++i) {
      GEPistaAnimacion& p = d.m_pPistas[i];
      r = version->bFramesCrudos ? FramesCrudos(p) : Claves(p);
      p.m_bValida = r == 0;
    }
    GEClavesAnimacion& c = *d.m_pClaves;
    if (r == 0) {
      // Compacting has to come before resolving, because shrinking an array can move it and the
      // tracks keep raw pointers into it.
      c.Compacta();
      for (uint32_t i = 0; i < d.m_uNumPistas; ++i) c.Resuelve(d.m_pPistas[i]);
    }
    const int32_t nP = c.m_Posiciones.Num(), nR = c.m_Rotaciones.Num();
    // Each key is counted with its time byte: 100 positions and 50 rotations log 700 + 450 = 1150
    // bytes. The line is written for a failed track as well.
    GLOG("INF: Animaciones %s NumEntradas: %d BytesUsados: %d \n", szNombre ? szNombre : "", nP, 7 * nP + 9 * nR);
    return r;
  }

  // Fills sequence j from a fixed record followed by K pairs of bone and track. B is the model's
  // bone count and sizes the track table.
  int32_t Secuencia(uint32_t j, uint32_t B) {
    uint8_t b[kTamSecuencia];
    if (!Lee(b, kTamSecuencia)) return 5;
    GESecuenciaAnimacion& sec = *d.m_TablaSecuencias.GetSecuencia(j);
    std::memcpy(sec.m_szNombre, b, sizeof sec.m_szNombre);
    // The stored name may fill the whole field with no terminator.
    sec.m_szNombre[sizeof sec.m_szNombre - 1] = '\0';
    // A stored 9 means 10 frames in versions 1010 to 1040, but 9 in 1050.
    sec.m_uNumFrames = LeeU32LE(b + 32) + (version->bFramesMenosUno ? 1u : 0u);
    // The file's loop flag is dropped and the links are cleared below, so a freshly loaded
    // sequence stops at its end, or bounces when that flag is stored.
    sec.m_uFlags = LeeU32LE(b + 44) & ~GESecuenciaAnimacion::FLAG_LOOP;
    for (int k = 0; k < 3; ++k) sec.m_aValores[k] = LeeU32LE(b + 48 + 4 * k);
    sec.m_iSiguiente = sec.m_iAnterior = -1;
    uint32_t K = 0;
    if (!LeeU32(K) || uint64_t(K) * 8u > Restantes()) return 5;
    GETablaPistas& tabla = d.m_pTablasPistas[j];
    if (tabla.SetNumHuesos(B) != 0) return 6;
    for (uint32_t k = 0; k < K; ++k) {
      uint32_t hueso = 0, pista = 0;
      if (!LeeU32(hueso) || !LeeU32(pista)) return 5;
      // Both indices are checked before use, as they address the bone table and the track array
      // directly. The no-track marker is let through and becomes a null track.
      if (hueso >= B || (pista != kSinPista && pista >= d.m_uNumPistas)) return 5;
      // The table keeps a pointer into m_pPistas, so that array must stay in place as long as the
      // tables are used.
      tabla.SetPista(hueso, pista == kSinPista ? nullptr : &d.m_pPistas[pista]);
    }
    return 0;
  }

  int32_t Secuencias(uint32_t S) {
    // Every sequence takes at least its 60-byte record and the 4-byte pair count, so 10 of them
    // need 640 bytes.
    if (uint64_t(S) * (kTamSecuencia + 4u) > Restantes()) return 5;
    d.m_TablaSecuencias.Asigna(S);
    d.m_pTablasPistas.reset(new (std::nothrow) GETablaPistas[S ? S : 1]);
    // Asigna's outcome is judged by the count the table now reports; a smaller one is treated as
    // lack of memory.
    if ((S && d.m_TablaSecuencias.GetNum() != S) || !d.m_pTablasPistas) return 6;
    d.m_uNumSecuencias = S;
    const GEEsqueleto* e = d.m_pModelo->GetEsqueleto();
    // Without a skeleton B is 0, and any bone pair in a sequence then fails the load.
    const uint32_t B = e ? e->GetNumHuesos() : 0;
    for (uint32_t j = 0; j < S; ++j)
      if (const int32_t r = Secuencia(j, B)) return r;
    return 0;
  }

  // The order is that of the file, and later steps lean on earlier ones: sequences refer to tracks
  // by index and take their bone count from the model.
  int32_t Ejecuta(const char* szNombre) {
    uint32_t T = 0, S = 0, clave = 0;
    d.m_pModelo.reset(new (std::nothrow) GEModelo3D);
    if (!d.m_pModelo) return 1;
    d.m_TablaSecuencias.SetModelo(d.m_pModelo.get());
    if (const int32_t r = Cabecera(T, S, clave)) return r;
    if (const int32_t r = Modelo(clave)) return r;
    if (const int32_t r = Pistas(T, szNombre)) return r;
    return Secuencias(S);
  }
};

GEDatosAnimacion3d::GEDatosAnimacion3d() = default;

GEDatosAnimacion3d::~GEDatosAnimacion3d() { Libera(); }

int32_t GEDatosAnimacion3d::Carga(const char* szFichero) {
  Libera();
  CStream* s = g_pGestorFicheros && szFichero ? g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true) : nullptr;
  if (!s) return 1;
  // The result is held so that the stream is closed on success and failure alike.
  const int32_t r = CargaDeStream(s, szFichero);
  CGestorFicheros::Close(s);
  return r;
}

int32_t GEDatosAnimacion3d::CargaDeStream(CStream* pStream, const char* szNombre) {
  // Releasing first lets the same object be loaded again, but it invalidates anything still
  // pointing at the old data, even when the new load fails.
  Libera();
  if (!pStream) return 1;
  Carga_ c{*this, pStream};
  const int32_t r = c.Ejecuta(szNombre);
  if (r != 0) Libera();  // a failed file leaves nothing half-built
  m_bValido = r == 0;
  return r;
}

int32_t GEDatosAnimacion3d::Libera() {
  m_TablaSecuencias.Libera();
  // The sequence table holds a plain pointer to the model, so it is cleared before the model is
  // destroyed.
  m_TablaSecuencias.SetModelo(nullptr);
  m_pModelo.reset();
  m_pClaves.reset();
  m_pPistas.reset();
  m_uNumPistas = 0;
  m_pTablasPistas.reset();
  m_uNumSecuencias = 0;
  m_bValido = false;
  return 0;
}
