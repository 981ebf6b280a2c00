/*
 * Draws a roller door by rebuilding its sprites as the door moves. Init reads the record and calls
 * PreparaGraficos, which finds the library's bitmaps, makes a working copy of each and puts an
 * entity in the scene. Messages only set the state; Run shifts the row offset by one and
 * Reconstruye encodes the copies again from the untouched sources. The visual reads m_apMostrados
 * through m_Conjunto, so changing a pointer there changes what is drawn. After a load, PostCarga
 * builds the graphics again from the names in the record.
 */
#include "Juego/Comportamientos/ComporPuertaGaraje.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int64_t UNO = 65536;

// One row's runs: alternating transparent and opaque, each at most 255 pixels, from transparent.
uint8_t* CodificaFila(const uint8_t* pIndices, uint32_t w, const uint16_t* pPaleta, uint8_t* p) {
  // Indices 0 0 5 7 0 become count 2, count 2 with two colours of two bytes, then count 1. A row
  // that starts opaque gets a leading 0, and 300 transparent pixels become 255, an opaque run of
  // 0, then 45, which keeps the alternation. Nothing marks the end: the counts add up to the
  // width.
  uint32_t x = 0;
  bool bOpaco = false;
  while (x < w) {
    uint32_t n = 0;
    while (x + n < w && n < 255 && (pIndices[x + n] != 0) == bOpaco) ++n;
    *p++ = uint8_t(n);
    if (bOpaco) {
      for (uint32_t k = 0; k < n; ++k) {
        const uint16_t c = pPaleta ? pPaleta[pIndices[x + k]] : 0;
        *p++ = uint8_t(c), *p++ = uint8_t(c >> 8);
      }
    }
    x += n;
    bOpaco = !bOpaco;
  }
  return p;
}

}  // namespace

uint32_t TamMaximoSpriteGaraje(uint32_t ancho, uint32_t alto) {
  // Alternating single pixels: a count each, two bytes a colour; a long run splits every 255.
  const uint64_t fila = 3ull * ancho + 2ull * (ancho / 255 + 2);
  // A width of 100 gives 300 + 4 = 304 bytes a row, and 50 rows give 15200. Results beyond 32 bits
  // are capped.
  const uint64_t t = fila * alto;
  return t > UINT32_MAX ? UINT32_MAX : uint32_t(t);
}

int32_t ReconstruyeSpriteGaraje(const GEGrafico& fuente, const uint16_t* pPaleta, int32_t iDesp, int32_t xIni,
                                int32_t pendiente, GEBitmapRLE16& copia) {
  const uint32_t w = copia.m_uAncho, h = copia.m_uAlto, c = fuente.m_uAlto;
  if (w == 0 || w != fuente.m_uAncho || !copia.m_pFilas) return 1;
  std::vector<uint8_t> indices(w);
  uint8_t* const pInicio = copia.m_pPixeles;
  uint8_t* p = pInicio;
  const uint8_t* const pFin = copia.FinDatos();
  int64_t x = xIni;
  bool bValido = x >= 0 && x < int64_t(w) * UNO;
  for (uint32_t i = 0; i < h; ++i) {
    // Row i of the copy shows source row iDesp + i: at offset 10 the top row is source row 10, and
    // the last 10 rows of a copy of equal height are transparent.
    const int64_t fila = int64_t(iDesp) + i;
    if (fila >= 0 && fila < int64_t(c))
      fuente.DecodificaFila(indices.data(), uint32_t(fila), 0, w);
    else
      std::memset(indices.data(), 0, w);
    if (bValido) {
      // The edge belongs to the copy's rows, so it stays put while the picture scrolls. Starting
      // at column 10 with a slope of -0.5 (-32768), it cuts at 10, 9, 9, 8, hiding the pixels to
      // the left. Once x leaves the width bValido stays false and the remaining rows are not cut.
      const uint32_t hCorte = uint32_t(x / UNO);
      if (pendiente < 0)
        std::memset(indices.data(), 0, hCorte);
      else
        std::memset(indices.data() + hCorte, 0, w - hCorte);
      x += pendiente;
      bValido = x >= 0 && x < int64_t(w) * UNO;
    }
    // Asks for a row's worst case before writing, since CodificaFila checks no limit. A buffer of
    // TamMaximoSpriteGaraje bytes passes for every row.
    if (size_t(pFin - p) < 3ull * w + 2 * (w / 255 + 2)) return 1;
    copia.m_pFilas[i] = uint32_t(p - pInicio);
    p = CodificaFila(indices.data(), w, pPaleta, p);
  }
  return 0;
}

// ---- The door ----

ComporPuertaGaraje::ComporPuertaGaraje() = default;
ComporPuertaGaraje::~ComporPuertaGaraje() { ComporPuertaGaraje::Desactiva(); }

void ComporPuertaGaraje::Desactiva() {
  LiberaGraficos();
  CComportamiento::Desactiva();
}

void ComporPuertaGaraje::LiberaGraficos() {
  // The entity goes first, while the scene pointer is valid and before the copies its visual shows
  // are freed. The visual belongs to the entity, so its pointer is just dropped.
  if (m_pEscena && m_pEntidad) {
    DestruyeEntidadVisual(&m_pEscena->m_lObjetosFondo, m_pEntidad);
  }
  m_pEntidad = nullptr;
  m_pVisual = nullptr;
  m_pEscena = nullptr;
  m_pLibreria = nullptr;
  for (TRanuraGaraje& r : m_Info.ranuras) {
    r.pBitmap = nullptr;
    r.pCopia.reset();
  }
  for (const GEGrafico*& g : m_apMostrados) g = nullptr;
}

int32_t ComporPuertaGaraje::Init(const CMsb* pMsb) {
  // Must come before the record is replaced: that frees the working copies, which the entity may
  // still be showing.
  Desactiva();
  m_Info = TInfoPuertaGaraje{};
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return 1;
  TInfoPuertaGaraje& i = m_Info;
  pMsb->GetStringDef("GRL", i.szLibreria, sizeof i.szLibreria, "");
  for (int32_t k = 0; k < NUM_RANURAS; ++k) {
    TRanuraGaraje& r = i.ranuras[k];
    char szClave[16];
    std::snprintf(szClave, sizeof szClave, "BITMAP%d", k);
    pMsb->GetStringDef(szClave, r.szBitmap, sizeof r.szBitmap, "");
    r.szBitmap[sizeof r.szBitmap - 1] = '\0';
    if (!r.szBitmap[0]) continue;
    r.bPresente = 1;
    int32_t v[4];
    static const char* const kClaves[4] = {"XINI", "XEND", "YINI", "YEND"};
    for (int32_t j = 0; j < 4; ++j) {
      std::snprintf(szClave, sizeof szClave, "%s%d", kClaves[j], k);
      v[j] = pMsb->GetIntDef(szClave, 0);
    }
    r.xIni = int32_t(int64_t(v[0]) * UNO);
    // XINI 10, XEND 50, YINI 0 and YEND 80 give 40 * 65536 / 80 = 32768, half a pixel a row. Equal
    // YINI and YEND would divide by zero, so the slope is then 0.
    r.pendiente = v[3] == v[2] ? 0 : int32_t((int64_t(v[1] - v[0]) * UNO) / (int64_t(v[3]) - v[2]));
  }
  i.iDespMin = pMsb->GetIntDef("DESP_MIN_Y", 0);
  i.iDespMax = pMsb->GetIntDef("DESP_MAX_Y", 0);
  i.angulo = det::angle_from_degrees(pMsb->GetFloatDef("ANGULO", 0.0f));
  char szEsc[256] = {};
  if (const CMsb* pPos = pMsb->GetTagged("POS")) {
    pPos->GetVector3Def("XYZ", i.pos, 0, 0, 0);
    pPos->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  } else {
    GLOG("ERR: No Encontrado Tag: POS\n");
  }
  i.iEscenario = g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  TVector3 fin{0, 0, 0};
  pMsb->GetVector3Def("VOL_POSEND", fin, 0, 0, 0);
  i.fLongitudVol = std::sqrt((fin.x - i.pos.x) * (fin.x - i.pos.x) + (fin.y - i.pos.y) * (fin.y - i.pos.y));
  i.fAlturaVol = pMsb->GetFloatDef("VOL_ALTURA", 0.0f);
  i.fGrosorVol = pMsb->GetFloatDef("VOL_GROSOR", 5.0f);
  // Needs the names, position, angle and volume read above, as it builds the entity from them.
  if (PreparaGraficos() != 0) return 1;
  const bool bBajada = pMsb->GetBoolDef("EMPIEZA_BAJADA", false);
  i.iEstado = bBajada ? TInfoPuertaGaraje::ABAJO : TInfoPuertaGaraje::ARRIBA;
  i.iDesp = bBajada ? i.iDespMin : i.iDespMax;
  Reconstruye();
  return 0;
}

int32_t ComporPuertaGaraje::PreparaGraficos() {
  LiberaGraficos();
  TInfoPuertaGaraje& i = m_Info;
  m_pLibreria = g_pGestorLibreriasAnim && i.szLibreria[0] ? g_pGestorLibreriasAnim->GetLibreria(i.szLibreria) : nullptr;
  m_pEscena = g_pMundo && m_pLibreria && g_pMundo->GetEscenario(i.iEscenario) ? g_pMundo->GetFondo(i.iEscenario) : nullptr;
  if (!m_pLibreria || !m_pEscena) {
    GLOG("No se ha podido inicializar correctamente una puerta con la libreria %s\n", i.szLibreria);
    m_pLibreria = nullptr;
    m_pEscena = nullptr;
    return 1;
  }
  for (TRanuraGaraje& r : i.ranuras) {
    if (!r.bPresente) continue;
    r.pBitmap = m_pLibreria->GetGrafico(r.szBitmap);
    if (!r.pBitmap || r.pBitmap->m_uAncho == 0) continue;
    r.pCopia = std::make_unique<GEBitmapRLE16>();
    if (r.pCopia->Crea(r.pBitmap->m_uAncho, r.pBitmap->m_uAlto,
                       TamMaximoSpriteGaraje(r.pBitmap->m_uAncho, r.pBitmap->m_uAlto)) != 0)
      r.pCopia.reset();
    else
      r.pCopia->m_pPaleta = r.pBitmap->m_pPaleta;
  }
  m_pEntidad = m_pEscena->CreaEntidad(&m_pEscena->m_lObjetosFondo);
  // Without an entity the door is not drawn, but its state and record keep working, so this is no
  // failure.
  if (!m_pEntidad) return 0;
  auto* v = new GEVisualFrames();
  // Until SetVisual succeeds the visual has no owner, so a failure has to delete it here.
  if (v->Init() != 0 || m_pEntidad->SetNumVisuales(1) || !m_pEntidad->SetVisual(v, 0)) {
    delete v;
    DestruyeEntidadVisual(&m_pEscena->m_lObjetosFondo, m_pEntidad);
    m_pEntidad = nullptr;
    return 0;
  }
  m_pVisual = v;
  m_pVisual->m_pConjunto = &m_Conjunto;
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = i.pos;
  m_pEntidad->m_iAngulo = i.angulo;
  const float g = i.fGrosorVol, l = i.fLongitudVol;
  if (m_pEntidad->m_Volumen.SetPoligono(4, nullptr) == 0) {
    const TVector2 contorno[4] = {{0, 0}, {g, 0}, {g, l}, {0, l}};
    for (uint32_t k = 0; k < 4; ++k) m_pEntidad->m_Volumen.m_pPuntos[k] = contorno[k];
  }
  m_pEntidad->m_Volumen.SetAltura(i.fAlturaVol);
  m_pEntidad->SetOculta(false);
  return 0;
}

void ComporPuertaGaraje::Reconstruye() {
  TInfoPuertaGaraje& i = m_Info;
  for (int32_t k = 0; k < NUM_RANURAS; ++k) {
    TRanuraGaraje& r = i.ranuras[k];
    // A door that is down shows the source bitmap whole, with no scroll or cut. The same goes for
    // a slot whose copy could not be created.
    if (i.iEstado == TInfoPuertaGaraje::ABAJO || !r.bPresente || !r.pCopia || !r.pBitmap) {
      m_apMostrados[k] = r.pBitmap;
      continue;
    }
    const uint16_t* pPaleta = r.pBitmap->m_pPaleta ? r.pBitmap->m_pPaleta->GetFilaDibujo(0) : nullptr;
    ReconstruyeSpriteGaraje(*r.pBitmap, pPaleta, i.iDesp, r.xIni, r.pendiente, *r.pCopia);
    m_apMostrados[k] = r.pCopia.get();
  }
  if (m_pVisual) {
    m_pVisual->m_pConjunto = &m_Conjunto;
    m_pVisual->m_uFila = 0;
  }
}

void ComporPuertaGaraje::PostInit() { PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info); }

void ComporPuertaGaraje::PostCarga() {
  if (!m_bActivo) return;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  // Pointers are not saved, so entity and copies are made anew, and the loaded offset puts the
  // door back where it was in its travel.
  if (PreparaGraficos() == 0) Reconstruye();
}

void ComporPuertaGaraje::Run() {
  TInfoPuertaGaraje& i = m_Info;
  // The offset moves before the test: from 0 with a maximum of 50, the 50th tick reaches ARRIBA.
  // This line never leaves the state at BAJANDO unless it already was, so a tick moves the door
  // one row at most.
  if (i.iEstado == TInfoPuertaGaraje::SUBIENDO && ++i.iDesp >= i.iDespMax) i.iEstado = TInfoPuertaGaraje::ARRIBA;
  if (i.iEstado == TInfoPuertaGaraje::BAJANDO && --i.iDesp <= 0) i.iEstado = TInfoPuertaGaraje::ABAJO;
  Reconstruye();
}

void ComporPuertaGaraje::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  // The offset is kept, so a door reversed halfway goes back from where it is.
  if (iMensaje == MSG_ENCIENDETE) m_Info.iEstado = TInfoPuertaGaraje::SUBIENDO;
  if (iMensaje == MSG_APAGATE) m_Info.iEstado = TInfoPuertaGaraje::BAJANDO;
}

void ComporPuertaGaraje::DebugInfo(DebugTraceList* pTraza) {
  fijos::DebugSubeBaja(pTraza, "CComporPuertaGaraje: ", m_Info.iEstado);
}

int32_t ComporPuertaGaraje::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPuertaGaraje", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        LiberaGraficos();
        m_Info = TInfoPuertaGaraje{};
      },
      [&](bool g) {
        TInfoPuertaGaraje& i = m_Info;
        CCampoGrabacarga c(g, p);
        c.I32(i.iEstado);
        for (TRanuraGaraje& r : i.ranuras) {
          // Three filler bytes round the flag and the 32-byte name up to 36, so each slot takes 44
          // bytes with its two integers.
          uint8_t relleno[3] = {};
          c.Byte(r.bPresente), c.Bytes(r.szBitmap, 32), c.Bytes(relleno, 3), c.I32(r.xIni), c.I32(r.pendiente);
          r.szBitmap[31] = '\0';
        }
        c.Bytes(i.szLibreria, 32);
        i.szLibreria[31] = '\0';
        c.Vector(i.pos), c.U32(i.angulo), c.I32(i.iEscenario), c.I32(i.iDesp), c.I32(i.iDespMin), c.I32(i.iDespMax);
        c.F32(i.fLongitudVol), c.F32(i.fGrosorVol), c.F32(i.fAlturaVol);
        return c.Bien() ? 0 : 1;
      });
}
