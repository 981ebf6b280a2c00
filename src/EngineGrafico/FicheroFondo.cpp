// The stage-file reader: header and camera records, views and scenery volumes, each view's water
// mask and masks; and the camera view object.
#include <algorithm>
#include "Base/BytesLE.h"
#include <cstring>
#include <new>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Stream.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/MascaraGrafica.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineGrafico/VistaFondo.h"

namespace {

// The fixed table of known stage versions.
struct TVersionFondo {
  uint32_t uVersion;
  bool bAgua;         // camera records carry a water-mask offset
  bool bDelta;        // masks in the delta format (else old masks, converted)
  bool bEspecialLeido;  // the special-last-view byte is stored and records are in view order
};
// m_iVersion holds an index into this table, not the number read from the file, and −1 stands for
// an unknown version.
constexpr TVersionFondo VERSIONES[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, true}};

// A stream opened through the file system, closed on scope exit.
struct Fichero {
  // Stays null when there is no file system or the file does not open, so each user tests it
  // before reading. Copying is deleted because two owners would close the same stream twice.
  CStream* s = nullptr;
  explicit Fichero(const char* nombre) : s(g_pGestorFicheros ? g_pGestorFicheros->Open(nombre, CStream::MODO_LECTURA, true) : nullptr) {}
  ~Fichero() { CGestorFicheros::Close(s); }
  Fichero(const Fichero&) = delete;
  Fichero& operator=(const Fichero&) = delete;
};

// A short read counts as a failure. Zero bytes succeed without touching the stream or the pointer,
// so an empty buffer may be passed.
bool Lee(CStream& s, void* p, uint32_t n) { return n == 0 || s.Lee(p, int32_t(n)) == int32_t(n); }
// The value is built byte by byte as little-endian, whatever the host's order, and v keeps its old
// value when the read fails.
bool LeeU32(CStream& s, uint32_t& v) {
  uint8_t b[4];
  if (!Lee(s, b, 4)) return false;
  v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}
bool LeeF32(CStream& s, float& f) {
  uint32_t v;
  if (!LeeU32(s, v)) return false;
  std::memcpy(&f, &v, 4);
  return true;
}
bool LeeS32(CStream& s, int32_t& v) {
  uint32_t u;
  if (!LeeU32(s, u)) return false;
  v = int32_t(u);
  return true;
}
// Seeks to an absolute offset inside the file.
bool Posiciona(CStream& s, uint64_t tam, uint64_t off) {
  // The stream takes a signed 32-bit position, hence the second limit. Offsets come in as 64-bit
  // sums of a base and a relative offset, so that they cannot wrap before this test.
  return off <= tam && off <= uint64_t(INT32_MAX) && s.Posiciona(int32_t(off), CStream::POS_INICIO) == 0;
}
// Whether [off, off + n) lies inside the file.
bool Cabe(uint64_t tam, uint64_t off, uint64_t n) { return off <= tam && n <= tam - off; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// GEVistaFondo

void GEVistaFondo::Init(GEFondo3D* pEscena, int32_t iIndice) {
  LiberaMascaras();
  m_uFlags = 0;
  m_uRotacion = 0, m_uInclinacion = 0x40000000u;
  m_fOffsetX = m_fOffsetY = 0;
  m_pEscena = pEscena;
  m_iIndice = iIndice;
  // The scene's flag and the camera count must already be set, which Carga does. With four cameras
  // only index 3 can be the special view.
  m_bEspecial = pEscena && pEscena->m_bUltimaVistaEspecial && uint32_t(iIndice) + 1 == pEscena->m_Fichero.GetNumCamaras();
}

void GEVistaFondo::SetCamara(uint32_t uRotacion, uint32_t uInclinacion, float fOffsetX, float fOffsetY) {
  m_uRotacion = uRotacion, m_uInclinacion = uInclinacion;
  m_fOffsetX = fOffsetX, m_fOffsetY = fOffsetY;
}

// Drops the old masks first, even when no groups are asked for, which is a success with nothing
// allocated. On failure both allocations are released and 1 is returned, so the view never keeps
// groups without their data buffer.
int32_t GEVistaFondo::ReservaMascaras(uint32_t uNumGrupos, uint32_t uTamDatos) {
  LiberaMascaras();
  if (uNumGrupos == 0) return 0;
  // Rounded up to whole 32-bit words in 64 bits so that the sum cannot wrap: 10 bytes reserve 12.
  // The buffer is zeroed and holds at least 4 bytes, while m_uTamDatos keeps the unrounded size.
  const uint64_t tam = (uint64_t(uTamDatos) + 3) & ~uint64_t(3);
  m_aGrupos.reset(new (std::nothrow) GEGrupoMascaras[uNumGrupos]);
  m_pDatos.reset(new (std::nothrow) uint8_t[std::max<uint64_t>(tam, 4)]());
  if (!m_aGrupos || !m_pDatos) {
    LiberaMascaras();
    return 1;
  }
  m_uNumGrupos = uNumGrupos;
  m_uTamDatos = uTamDatos;
  return 0;
}

void GEVistaFondo::LiberaMascaras() {
  m_aGrupos.reset();  // the masks go before the buffer they point into
  m_uNumGrupos = 0;
  LiberaDatosMascaras();
}

// ---------------------------------------------------------------------------------------------
// GEFicheroFondo

void GEFicheroFondo::LiberaCamaras() {
  m_aCamaras.reset();
  m_uNumCamaras = 0;
}

// Reads the header, then the camera records, then each camera's mask items, and last the optional
// water and .DES files. Views, volumes and mask data are left to CreaVistas, CargaVista and
// CargaMascaras.
int32_t GEFicheroFondo::Carga(GEFondo3D* pEscena, const char* szFichero, const char* szAgua, const char* szDES) {
  m_pEscena = pEscena;
  m_uFlags = 0;
  LiberaCamaras();
  m_iVersion = -1;
  // The path is kept because the later loading steps open the file again by this name; one longer
  // than the buffer is cut.
  std::snprintf(m_szFichero, sizeof(m_szFichero), "%s", szFichero ? szFichero : "");
  // Each failure up to the end of the item tables leaves through here. With m_pEscena null,
  // CreaVistas and the view functions refuse to work on a half-read file.
  auto falla = [&](const char* motivo) {
    GLOG("ERR: Fichero de escenario %s: %s\n", m_szFichero, motivo);
    LiberaCamaras();
    m_pEscena = nullptr;
    return 1;
  };
  Fichero f(m_szFichero);
  if (!f.s) return falla("no se puede abrir");
  CStream& s = *f.s;
  const uint64_t tam = uint64_t(std::max(s.DameTamano(), 0));
  uint32_t version;
  if (!LeeU32(s, version)) return falla("lectura corta");
  for (size_t i = 0; i < std::size(VERSIONES); ++i)
    if (VERSIONES[i].uVersion == version) m_iVersion = int32_t(i);
  if (m_iVersion < 0) return falla("version desconocida");
  const TVersionFondo& ver = VERSIONES[m_iVersion];
  if (!Lee(s, m_aCabecera, 24)) return falla("lectura corta");
  // Versions that do not store the byte count their last view as special.
  m_bUltimaEspecial = 1;
  if (ver.bEspecialLeido && !Lee(s, &m_bUltimaEspecial, 1)) return falla("lectura corta");
  uint32_t n;
  if (!LeeU32(s, n) || !LeeU32(s, m_uNumVolumenes)) return falla("lectura corta");
  for (uint32_t& r : m_auReservado)
    if (!LeeU32(s, r)) return falla("lectura corta");
  if (!LeeU32(s, m_uOffsetVolumenes) || !LeeU32(s, m_uBaseItems) || !LeeU32(s, m_uBaseMascaras) ||
      !LeeU32(s, m_uReservado) || !LeeU32(s, m_uOffsetFormas))
    return falla("lectura corta");
  // Checked before anything is allocated from the count, so a damaged header cannot ask for a huge
  // array.
  if (n > MAX_VISTAS) return falla("mas de 8 camaras");
  if (!Cabe(tam, m_uOffsetVolumenes, uint64_t(m_uNumVolumenes) * 28)) return falla("volumenes fuera del fichero");
  // Must reach the scene before CreaVistas runs, as GEVistaFondo::Init reads it to mark the
  // special view.
  if (pEscena) pEscena->m_bUltimaVistaEspecial = m_bUltimaEspecial;
  m_aCamaras.reset(new (std::nothrow) TCamaraFondo[std::max<uint32_t>(n, 1)]);
  if (!m_aCamaras) return falla("sin memoria");
  m_uNumCamaras = n;
  std::vector<uint32_t> orden(n);
  for (uint32_t i = 0; i < n; ++i) {
    // Files without the special byte store the last view's record first: with n = 4, records 0, 1,
    // 2, 3 belong to views 3, 0, 1, 2. orden keeps that mapping for the second pass.
    const uint32_t v = ver.bEspecialLeido ? i : (i == 0 ? n - 1 : i - 1);
    orden[i] = v;
    TCamaraFondo& c = m_aCamaras[v];
    uint32_t rot, inc;
    if (!LeeF32(s, c.fOffsetX) || !LeeF32(s, c.fOffsetY) || !LeeU32(s, rot) || !LeeU32(s, inc) ||
        !LeeU32(s, c.uNumMascaras) || !LeeU32(s, c.uOffsetItems) || !LeeU32(s, c.uReservado7))
      return falla("lectura corta");
    std::memcpy(&c.fRotacion, &rot, 4);
    std::memcpy(&c.fInclinacion, &inc, 4);
    // The field exists only in versions with water. Reading it in another version would shift the
    // rest of the record and all the following ones by four bytes.
    if (ver.bAgua && !LeeU32(s, c.uOffsetAgua)) return falla("lectura corta");
    if (!LeeU32(s, c.uOffsetMascaras) || !LeeU32(s, c.uTamMascaras) || !LeeU32(s, c.uReservado11) ||
        !LeeU32(s, c.uReservado12))
      return falla("lectura corta");
    c.bMascarasCargadas = c.bVistaCargada = c.bComparablesGestionados = 0;
    // An item takes 32 bytes, eight 32-bit fields. Testing the table against the file size before
    // allocating aItems also bounds uNumMascaras by what the file can hold.
    if (!Cabe(tam, uint64_t(m_uBaseItems) + c.uOffsetItems, uint64_t(c.uNumMascaras) * 32))
      return falla("tabla de mascaras fuera del fichero");
    if (!Cabe(tam, uint64_t(m_uBaseMascaras) + c.uOffsetMascaras, c.uTamMascaras))
      return falla("datos de mascaras fuera del fichero");
    if (c.uNumMascaras > 0) {
      c.aItems.reset(new (std::nothrow) TItemMascara[c.uNumMascaras]);
      if (!c.aItems) return falla("sin memoria");
    }
  }
  // The items are read in a second pass because their tables lie elsewhere in the file: seeking to
  // them during the first pass would lose the place in the consecutive camera records.
  for (uint32_t i = 0; i < n; ++i) {
    TCamaraFondo& c = m_aCamaras[orden[i]];
    if (!Posiciona(s, tam, uint64_t(m_uBaseItems) + c.uOffsetItems)) return falla("lectura corta");
    // 64 bits wide so that −1 differs from every 32-bit volume index and the first item always
    // opens a group.
    int64_t anterior = -1;
    c.uNumGrupos = 0;
    for (uint32_t k = 0; k < c.uNumMascaras; ++k) {
      TItemMascara& it = c.aItems[k];
      if (!LeeU32(s, it.uVolumen) || !LeeU32(s, it.uReservado) || !LeeS32(s, it.x) || !LeeS32(s, it.y) ||
          !LeeS32(s, it.w) || !LeeS32(s, it.h) || !LeeU32(s, it.uOffset) || !LeeU32(s, it.uTam))
        return falla("lectura corta");
      // CargaMascaras indexes the scene's volumes with this number without testing it again.
      if (it.uVolumen >= m_uNumVolumenes) return falla("mascara de un volumen que no existe");
      // A group is a run of neighbouring items with the same volume, so volumes 2, 2, 5, 2 make
      // three groups. CargaMascaras splits the items by the same rule, and the two must agree
      // because this count sizes its group array.
      if (int64_t(it.uVolumen) != anterior) ++c.uNumGrupos;
      anterior = it.uVolumen;
    }
  }
  int32_t r = 0;
  if (szAgua && *szAgua && pEscena) pEscena->m_Agua.Carga(szAgua);
  if (szDES && pEscena) {
    // Two readings of the file, each opening it again; the result is the second's when it opened.
    for (int lectura = 0; lectura < 2; ++lectura) {
      Fichero d(szDES);
      if (!d.s) {
        GLOG("ERR: Fichero .DES no Encontrado, revisar el .SUPERBITMAPS en el .mis\n");
        continue;
      }
      GELectorDES lector;
      if (lectura == 0) {
        lector.Init(d.s, &pEscena->m_Pegotes, n);
        r = lector.CargaPegotes();
      } else {
        lector.Init(d.s, &pEscena->m_Destrucciones, n);
        r = lector.CargaDestrucciones(pEscena);
      }
    }
  }
  // A non-zero result here comes from the .DES reading alone: the cameras stay loaded and
  // m_pEscena stays set, unlike after falla.
  return r;
}

// Builds the scene's view and volume arrays from what Carga read, with no masks or water yet. It
// returns 1 without touching the scene when there is none, when the views already exist or when
// the version is unknown.
int32_t GEFicheroFondo::CreaVistas() {
  if (!m_pEscena || VistasCreadas() || m_iVersion < 0) return 1;
  GEFondo3D& e = *m_pEscena;
  e.m_aVistas.reset();
  e.m_aVolumenes.reset();
  e.m_uNumVistas = e.m_uNumVolumenes = 0;
  Fichero f(m_szFichero);
  if (!f.s) return 1;
  CStream& s = *f.s;
  const uint64_t tam = uint64_t(std::max(s.DameTamano(), 0));
  auto falla = [&](const char* motivo) {
    GLOG("ERR: Fichero de escenario %s: %s\n", m_szFichero, motivo);
    e.m_aVistas.reset();
    e.m_aVolumenes.reset();
    e.m_uNumVistas = e.m_uNumVolumenes = 0;
    return 1;
  };
  e.m_aVistas.reset(new (std::nothrow) GEVistaFondo[std::max<uint32_t>(m_uNumCamaras, 1)]);
  if (!e.m_aVistas) return falla("sin memoria");
  e.m_uNumVistas = m_uNumCamaras;
  if (m_uNumVolumenes > 0) {
    e.m_aVolumenes.reset(new (std::nothrow) GEVolumenEscenario[m_uNumVolumenes]);
    // The offset is compared with the file size before the subtraction below, which would
    // otherwise wrap to an enormous length.
    if (!e.m_aVolumenes || m_uOffsetFormas > tam) return falla(e.m_aVolumenes ? "formas fuera del fichero" : "sin memoria");
    e.m_uNumVolumenes = m_uNumVolumenes;
    // The shapes run from their offset to the end of the file and are read in one go, as volume
    // records point into them at arbitrary places.
    std::vector<uint8_t> formas(size_t(tam - m_uOffsetFormas));
    if (!Posiciona(s, tam, m_uOffsetFormas) || !Lee(s, formas.data(), uint32_t(formas.size())))
      return falla("lectura corta");
    if (!Posiciona(s, tam, m_uOffsetVolumenes)) return falla("lectura corta");
    for (uint32_t k = 0; k < m_uNumVolumenes; ++k) {
      uint8_t reg[28];
      if (!Lee(s, reg, 28)) return falla("lectura corta");
      GEVolumenEscenario& v = e.m_aVolumenes[k];
      v.LimpiaComparables();
      // A record holds the point count at byte 4, the position at 8, 12 and 16, and at 20 the
      // shape's offset relative to the shape block.
      const uint32_t puntos = LeeU32LE(reg + 4), off = LeeU32LE(reg + 20);
      v.m_vPos = {LeeF32LE(reg + 8), LeeF32LE(reg + 12), LeeF32LE(reg + 16)};
      v.m_uColor = 0xFA1F;
      // No points means a cylinder, whose shape is just two floats.
      if (puntos == 0) {
        if (!Cabe(formas.size(), off, 8)) return falla("forma fuera del fichero");
        v.m_Volumen.SetCilindro(LeeF32LE(&formas[off]), LeeF32LE(&formas[off + 4]));
        continue;
      }
      // A polygon's shape has 20 bytes before its points, with the plane's four floats from byte
      // 4, then two floats a point: four points need 52 bytes.
      if (!Cabe(formas.size(), off, 20 + uint64_t(puntos) * 8)) return falla("forma fuera del fichero");
      const uint8_t* p = &formas[off];
      const float plano[4] = {LeeF32LE(p + 4), LeeF32LE(p + 8), LeeF32LE(p + 12), LeeF32LE(p + 16)};
      if (v.m_Volumen.SetPoligono(puntos, plano) != 0) return falla("volumen no valido");
      for (uint32_t j = 0; j < puntos; ++j) v.m_Volumen.m_pPuntos[j] = {LeeF32LE(p + 20 + 8 * j), LeeF32LE(p + 24 + 8 * j)};
    }
  }
  for (uint32_t i = 0; i < m_uNumCamaras; ++i) {
    TCamaraFondo& c = m_aCamaras[i];
    e.m_aVistas[i].Init(&e, int32_t(i));
    // Has to follow Init, which resets the angles and offsets. The file gives the angles in
    // degrees.
    e.m_aVistas[i].SetCamara(det::angle_from_degrees(c.fRotacion), det::angle_from_degrees(c.fInclinacion), c.fOffsetX,
                             c.fOffsetY);
    c.bMascarasCargadas = c.bVistaCargada = 0;
  }
  // Set only once all views and volumes are in place; LiberaVistas clears it.
  m_uFlags |= 1;
  return 0;
}

// The water mask is stored as width, height, one byte count per row and then the rows' data. The
// row table is checked against the file before tamFilas is sized from h, and the data before the
// mask is allocated.
int32_t GEFicheroFondo::LeeAgua(CStream& s, uint64_t tam, const TCamaraFondo& c, GEVistaFondo& vista) {
  uint32_t w, h;
  if (!Posiciona(s, tam, c.uOffsetAgua) || !LeeU32(s, w) || !LeeU32(s, h)) return 1;
  if (!Cabe(tam, uint64_t(c.uOffsetAgua) + 8, uint64_t(h) * 4)) return 1;
  std::vector<uint32_t> tamFilas(h);
  uint64_t total = 0;
  for (uint32_t& t : tamFilas) {
    if (!LeeU32(s, t)) return 1;
    total += t;
  }
  if (!Cabe(tam, uint64_t(c.uOffsetAgua) + 8 + uint64_t(h) * 4, total)) return 1;
  if (total > UINT32_MAX || vista.m_MascaraAgua.Init(w, h, uint32_t(total)) != 0) return 1;
  uint32_t suma = 0;
  // Each row's offset is the sum of the sizes before it: sizes 5, 0, 7 give offsets 0, 5, 5. The
  // sum fits 32 bits because total was checked above.
  for (uint32_t i = 0; i < h; ++i) vista.m_MascaraAgua.GetOffsetsFilas()[i] = suma, suma += tamFilas[i];
  return Lee(s, vista.m_MascaraAgua.GetFilas(), uint32_t(total)) ? 0 : 1;
}

// Loads what the view still lacks. A view loaded with bMascaras false can be completed by a later
// call with true, which adds the masks and leaves the rest as it is.
int32_t GEFicheroFondo::CargaVista(int32_t iVista, bool bMascaras) {
  if (!m_pEscena || !m_pEscena->m_aVistas || !VistasCreadas() || m_iVersion < 0) return 1;
  if (iVista < 0 || uint32_t(iVista) >= m_uNumCamaras) return 1;
  TCamaraFondo& c = m_aCamaras[iVista];
  GEVistaFondo& vista = m_pEscena->m_aVistas[iVista];
  if (c.bMascarasCargadas && c.bVistaCargada) return 0;
  Fichero f(m_szFichero);
  if (!f.s) return 1;
  const uint64_t tam = uint64_t(std::max(f.s->DameTamano(), 0));
  std::vector<uint32_t> tabla(c.uNumMascaras);
  int32_t r = 0;
  // A view already loaded keeps its water mask; one whose file or record has no water gets its
  // mask released.
  if (VERSIONES[m_iVersion].bAgua && c.uOffsetAgua != 0 && !c.bVistaCargada) r = LeeAgua(*f.s, tam, c, vista);
  else if (c.uOffsetAgua == 0 || !VERSIONES[m_iVersion].bAgua) vista.m_MascaraAgua.Libera();
  if (r == 0 && bMascaras && !c.bMascarasCargadas) r = CargaMascaras(iVista, tabla.data());
  if (r == 1) vista.LiberaMascaras();
  if (r != 0) return r;
  // Only the masks were missing, so the water, camera and comparables steps must not run a second
  // time.
  if (c.bVistaCargada) return 0;
  if (m_pEscena->m_Agua.EstaCargado() && vista.m_MascaraAgua.TieneDatos()) m_pEscena->m_Agua.CargaVista(iVista, &vista.m_MascaraAgua);
  vista.SetCamara(det::angle_from_degrees(c.fRotacion), det::angle_from_degrees(c.fInclinacion), c.fOffsetX, c.fOffsetY);
  // The service is optional; without it the comparables are not managed dynamically and are
  // created here along with the view.
  const bool dinamica = g_ServiciosEscena.fnGestionDinamicaVolsComp && g_ServiciosEscena.fnGestionDinamicaVolsComp();
  if (!dinamica && m_pEscena->m_uNumVolumenes > 0) {
    m_pEscena->CreaComparablesVista(iVista);
    c.bComparablesGestionados = 1;
  } else {
    c.bComparablesGestionados = 0;
  }
  c.bVistaCargada = 1;
  vista.m_uFlags |= GEVistaFondo::FLAG_CARGADA;
  return r;
}

// Runs at most once per view and not at all for the special one. The table gives the group and
// mask made from each item of the file.
void GEFicheroFondo::ConvierteDestrucciones(int32_t iVista, const uint32_t* pTabla) {
  GEDestrucciones& d = m_pEscena->m_Destrucciones;
  if (!d.EstaCargado() || m_pEscena->m_aVistas[iVista].m_bEspecial || d.VistaConvertida(iVista)) return;
  d.ConvierteMascarasVista(iVista, pTabla, m_aCamaras[iVista].uNumMascaras);
}

// Fills the view's mask groups from the file and gives each item's identifier in pTablaIds, which
// needs room for uNumMascaras entries. It may be null, and a local table then serves the
// conversion of the destructions at the end.
int32_t GEFicheroFondo::CargaMascaras(int32_t iVista, uint32_t* pTablaIds) {
  if (!m_pEscena || !m_pEscena->m_aVistas || m_iVersion < 0 || iVista < 0 || uint32_t(iVista) >= m_uNumCamaras) return 1;
  TCamaraFondo& c = m_aCamaras[iVista];
  GEVistaFondo& vista = m_pEscena->m_aVistas[iVista];
  if (c.uNumMascaras == 0) {
    c.bMascarasCargadas = 1;
    vista.m_uFlags |= GEVistaFondo::FLAG_MASCARAS;
    return 0;
  }
  std::vector<uint32_t> propia;
  if (!pTablaIds) {
    propia.resize(c.uNumMascaras);
    pTablaIds = propia.data();
  }
  if (const int32_t r = vista.ReservaMascaras(c.uNumGrupos, c.uTamMascaras); r != 0) return r;
  Fichero f(m_szFichero);
  if (!f.s) return 1;
  const uint64_t tam = uint64_t(std::max(f.s->DameTamano(), 0));
  if (!Posiciona(*f.s, tam, uint64_t(m_uBaseMascaras) + c.uOffsetMascaras) ||
      !Lee(*f.s, vista.GetDatosMascaras(), c.uTamMascaras)) {
    vista.LiberaMascaras();
    return 1;
  }
  const bool delta = VERSIONES[m_iVersion].bDelta;
  const uint8_t* datos = vista.GetDatosMascaras();
  const uint32_t tamDatos = c.uTamMascaras;
  uint32_t k = 0;
  for (uint32_t ini = 0, grupo = 0; ini < c.uNumMascaras; ++grupo) {
    uint32_t fin = ini;
    while (fin < c.uNumMascaras && c.aItems[fin].uVolumen == c.aItems[ini].uVolumen) ++fin;
    GEGrupoMascaras* g = vista.GetGrupo(grupo);
    if (!g || g->Init(&m_pEscena->m_aVolumenes[c.aItems[ini].uVolumen], fin - ini) != 0) {
      vista.LiberaMascaras();
      return 1;
    }
    for (uint32_t j = 0; j < fin - ini; ++j, ++k) {
      const TItemMascara& it = c.aItems[k];
      const TRectVista rect{it.x, it.y, it.w, it.h};
      // Group in the upper half, mask within the group in the lower: mask 5 of group 2 is 0x20005.
      pTablaIds[k] = grupo << 16 | j;
      // 16 bytes precede each mask's body. The offset is tested first so that the subtraction
      // cannot wrap. A bad mask is skipped but keeps its place and identifier, so the numbering of
      // the later ones does not shift.
      if (it.uOffset > tamDatos || tamDatos - it.uOffset < 16) {
        GLOG("ERR: Mascara %u de la vista %d fuera de sus datos\n", k, iVista);
        continue;
      }
      const uint8_t* cuerpo = datos + it.uOffset + 16;
      if (delta) {
        // Delta masks work straight from the view's buffer, which therefore stays allocated. Their
        // limit is the end of the buffer, not uTam.
        g->GetMascara(j)->Asigna(rect, cuerpo, tamDatos - it.uOffset - 16);
        continue;
      }
      if (it.uTam < 16 || it.uTam > tamDatos - it.uOffset) {
        GLOG("ERR: Mascara %u de la vista %d fuera de sus datos\n", k, iVista);
        continue;
      }
      GEMascaraGrafica vieja;
      if (vieja.Carga(rect, cuerpo, it.uTam - 16) == 0 && !ConvierteMascara(vieja, *g->GetMascara(j)))
        GLOG("ERR: Mascara %u de la vista %d no se puede convertir\n", k, iVista);
    }
    // Comes after the loop because the group's rectangle depends on the masks just assigned.
    g->ActualizaRect();
    ini = fin;
  }
  // Old-format masks were converted into the groups, so their source bytes are no longer needed.
  if (!delta) vista.LiberaDatosMascaras();
  c.bMascarasCargadas = 1;
  vista.m_uFlags |= GEVistaFondo::FLAG_MASCARAS;
  // Must come last, when every entry of the identifier table is filled and the masks exist.
  ConvierteDestrucciones(iVista, pTablaIds);
  return 0;
}

// Gives up the masks only: the camera, water mask and bVistaCargada stay, so CargaVista can bring
// the masks back without loading the rest again.
void GEFicheroFondo::DescargaMascaras(int32_t iVista) {
  if (!m_pEscena || !m_pEscena->m_aVistas || iVista < 0 || uint32_t(iVista) >= m_uNumCamaras) return;
  TCamaraFondo& c = m_aCamaras[iVista];
  GEVistaFondo& vista = m_pEscena->m_aVistas[iVista];
  if (c.bMascarasCargadas) vista.LiberaMascaras();
  c.bMascarasCargadas = 0;
  vista.m_uFlags &= ~GEVistaFondo::FLAG_MASCARAS;
}

int32_t GEFicheroFondo::DescargaVista(int32_t iVista) {
  if (!m_pEscena || !m_pEscena->m_aVistas || iVista < 0 || uint32_t(iVista) >= m_uNumCamaras) return 1;
  TCamaraFondo& c = m_aCamaras[iVista];
  if (!c.bMascarasCargadas || !c.bVistaCargada) return 1;
  GEVistaFondo& vista = m_pEscena->m_aVistas[iVista];
  vista.LiberaMascaras();
  // Init clears the view's flags and also its camera, which is then set again from the record so
  // that the unloaded view still has its angles and offsets.
  vista.Init(m_pEscena, iVista);
  vista.SetCamara(det::angle_from_degrees(c.fRotacion), det::angle_from_degrees(c.fInclinacion), c.fOffsetX, c.fOffsetY);
  c.bMascarasCargadas = c.bVistaCargada = 0;
  return 1;
}

int32_t GEFicheroFondo::LiberaVistas() {
  if (m_pEscena) {
    // The views are unloaded while their array still exists, and the volumes go after them because
    // the mask groups were initialised with pointers to them.
    for (uint32_t i = 0; i < m_uNumCamaras; ++i) DescargaVista(int32_t(i));
    m_pEscena->m_aVistas.reset();
    m_pEscena->m_aVolumenes.reset();
    m_pEscena->m_uNumVistas = m_pEscena->m_uNumVolumenes = 0;
  }
  m_uFlags &= ~1u;
  return 1;
}

void GEFicheroFondo::Libera() {
  // After a failed Carga the scene pointer is null and the cameras are already freed, so this
  // returns at once.
  if (!m_pEscena) return;
  LiberaCamaras();
  LiberaVistas();
}
