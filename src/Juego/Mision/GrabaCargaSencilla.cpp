/*
 * Saves a running mission as a short compressed record and loads it by starting that mission
 * afresh and laying the saved states over it. Graba copies the mission's names into members,
 * Serializa joins them with the view and the units' states, and EscribeComprimido packs the bytes
 * into a file. Carga goes back through Descomprime, ArrancaMision and AplicaEstados, in that
 * order, because the states belong to the started mission. Serializa, RecorreEstados and the
 * offsets in Carga share one byte layout and have to change together.
 */
#include "Juego/Mision/GrabaCargaSencilla.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "Base/BytesLE.h"
#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/Compresor.h"
#include "Utils/Deflate.h"

namespace {

constexpr int32_t kModoGrabacion = 2;
// The viewer's short state: scenario, camera, inclination, rotation, zoom, origin x and y.
constexpr size_t kTamVistaCorta = 28;
// The work buffer a unit writes its state into.
constexpr int32_t kPalabrasTrabajo = 1024 / 4;

void PonPalabra(std::vector<uint8_t>& v, uint32_t u) {
  uint8_t b[4];
  PonU32LE(b, u);
  v.insert(v.end(), b, b + 4);
}
// Copies the bit pattern; a cast would turn 1.0f into 1 instead of 0x3F800000.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
// Fills exactly n bytes, cutting the text to n - 1 so that a zero always ends it: ABC in a field
// of 8 is 3 letters and 5 zeros. n must be at least 1, or n - 1 wraps round.
void PonNombre(std::vector<uint8_t>& v, const char* sz, size_t n) {
  const size_t l = strnlen(sz, n - 1);
  v.insert(v.end(), sz, sz + l);
  v.insert(v.end(), n - l, uint8_t{0});
}

std::vector<uint8_t> VistaCorta(const GVentanasVisor* g) {
  std::vector<uint8_t> v;
  if (!g || !g->EstaIniciado() || !g->GetVisorActivo()) return v;
  TVistaCorta c;
  g->GetVistaCorta(c);
  // Seven words of 4 bytes make the 28 of kTamVistaCorta, and their order is the one
  // AplicaVistaCorta reads back by offset.
  for (uint32_t u : {uint32_t(c.iEscenario), uint32_t(c.iCamara), c.uInclinacion, c.uRotacion, Bits(c.fZoom),
                     Bits(c.fOrigenX), Bits(c.fOrigenY)})
    PonPalabra(v, u);
  return v;
}

void AplicaVistaCorta(GVentanasVisor* g, std::span<const uint8_t> d) {
  // A record saved without a viewer has length 0 and stops here, so the mission keeps the view it
  // started with.
  if (!g || !g->EstaIniciado() || d.size() != kTamVistaCorta) return;
  TVistaCorta c;
  c.iEscenario = LeeI32LE(&d[0]);
  c.iCamara = LeeI32LE(&d[4]);
  c.uInclinacion = LeeU32LE(&d[8]);
  c.uRotacion = LeeU32LE(&d[12]);
  c.fZoom = LeeF32LE(&d[16]);
  c.fOrigenX = LeeF32LE(&d[20]);
  c.fOrigenY = LeeF32LE(&d[24]);
  g->SetVistaCorta(c);
}

// The file replaces the old one in one step (a temporary file renamed over it).
int32_t EscribeComprimido(const char* szFichero, const std::vector<uint8_t>& datos) {
  if (!g_pGestorFicheros) return 1;
  const std::string temporal = std::string(szFichero) + ".TMP";
  CStream* pStream = g_pGestorFicheros->Open(temporal.c_str(), CStream::MODO_ESCRITURA, true);
  if (!pStream) return 1;
  CCompresor compresor;
  int32_t r = compresor.Abre(pStream);
  if (r == 0) {
    compresor.Escribe(datos.data(), static_cast<int32_t>(datos.size()));
    r = compresor.Cierra();
  }
  CGestorFicheros::Close(pStream);
  if (r != 0) return 1;
  // The read-only mark is taken off an existing save because it can make replacing the file fail.
  const uint32_t uAtributos = g_pGestorFicheros->GetAttributes(szFichero);
  if (uAtributos != INVALID_FILE_ATTRIBUTES && (uAtributos & FILE_ATTRIBUTE_READONLY))
    g_pGestorFicheros->SetNormalAttributes(szFichero);
  return g_pGestorFicheros->Renombra(temporal.c_str(), szFichero);
}

}  // namespace

std::vector<uint8_t> GrabaCargaSencilla::Serializa() const {
  std::vector<uint8_t> v;
  v.push_back(0);
  PonNombre(v, m_szNombreMision, TAM_NOMBRE);
  PonNombre(v, m_szDirMision, TAM_NOMBRE);
  const std::vector<uint8_t> vista = VistaCorta(m_Juego.GetGVentanasVisor());
  v.push_back(static_cast<uint8_t>(vista.size()));
  v.insert(v.end(), vista.begin(), vista.end());
  if (g_pMundo) {
    const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      const IBicho* b = n->m_Elemento;
      int32_t aiTrabajo[kPalabrasTrabajo] = {};
      const int32_t m = b->GetPosicionCompleta(aiTrabajo);
      // The length is stored in one byte and 0 ends the list, so a length of 256 would be read as
      // the end. Units with such lengths are left out of the save.
      if (m <= 0 || m > 255 || m % 4 != 0) continue;
      v.push_back(static_cast<uint8_t>(m));
      PonNombre(v, b->m_szToken, TAM_TOKEN);
      for (int32_t i = 0; i < m / 4; ++i) PonPalabra(v, static_cast<uint32_t>(aiTrabajo[i]));
    }
  }
  v.push_back(0);
  return v;
}

int32_t GrabaCargaSencilla::Graba(const char* szFichero) {
  GLOG("Grabando partida %s \n", szFichero);
  if (!m_Juego.EnMarcha()) {
    GLOG("ERR: No hay mision que grabar en %s\n", szFichero);
    return 1;
  }
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(false);
  if (g_ServiciosMision.fnIniciaProgreso) g_ServiciosMision.fnIniciaProgreso(kModoGrabacion);
  std::snprintf(m_szNombreMision, sizeof m_szNombreMision, "%s", m_Juego.GetNombreMision());
  std::snprintf(m_szDirMision, sizeof m_szDirMision, "%s", m_Juego.GetDirMision());
  const int32_t r = EscribeComprimido(szFichero, Serializa());
  if (r != 0) GLOG("ERR: No se puede grabar la partida %s\n", szFichero);
  if (g_ServiciosMision.fnFinProgreso) g_ServiciosMision.fnFinProgreso();
  if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(true);
  return r;
}

std::vector<uint8_t> GrabaCargaSencilla::Descomprime(std::span<const uint8_t> fichero) {
  std::vector<uint8_t> datos;
  if (fichero.size() < 4) {
    GLOG("ERR: Partida comprimida de %zu bytes\n", fichero.size());
    return datos;
  }
  // The first 4 bytes are the checksum handed to the decoder; the compressed data starts at byte
  // 4.
  const uint32_t uCrc = LeeU32LE(fichero.data());
  size_t uCursor = 4;
  velta::InflateDecoder decoder(
      [&](uint8_t* p, size_t n) {
        const size_t k = std::min(n, fichero.size() - uCursor);
        std::memcpy(p, fichero.data() + uCursor, k);
        uCursor += k;
        return k;
      },
      uCrc);
  uint8_t trozo[16384];
  for (;;) {
    const size_t n = decoder.read(trozo, sizeof trozo);
    datos.insert(datos.end(), trozo, trozo + n);
    // Tested after every piece, so a small file that unpacks to a huge size is given up at most
    // one piece past the limit.
    if (datos.size() > TAM_MAXIMO) {
      GLOG("ERR: Partida comprimida de mas de %zu bytes\n", TAM_MAXIMO);
      return {};
    }
    // A short piece means the end or an error, and the status tells which. 40000 bytes come as
    // 16384, 16384 and 7232.
    if (n < sizeof trozo) break;
  }
  if (decoder.status() != velta::InflateDecoder::Progress::Done) {
    GLOG("ERR: Partida comprimida danada: %s\n", decoder.error());
    return {};
  }
  return datos;
}

void GrabaCargaSencilla::RecorreEstados(std::span<const uint8_t> d, size_t i, void* pCtx, FnVista fnVista,
                                        FnBicho fnBicho) {
  if (i >= d.size()) return;
  const size_t nVista = d[i++];
  if (nVista > d.size() - i) return;
  fnVista(pCtx, d.subspan(i, nVista));
  i += nVista;
  while (i < d.size()) {
    const size_t m = d[i++];
    // m counts the state alone, so the token is added to the space needed. A zero length, or an
    // entry cut off by the end of the data, stops the walk and keeps the states already applied.
    if (m == 0 || TAM_TOKEN + m > d.size() - i) return;
    char szToken[TAM_TOKEN] = {};
    std::memcpy(szToken, &d[i], TAM_TOKEN);
    szToken[TAM_TOKEN - 1] = '\0';
    const uint8_t* pEstado = &d[i + TAM_TOKEN];
    // Moved on before the size test, so an entry of another size can be skipped and the next one
    // still read.
    i += TAM_TOKEN + m;
    if (m != TAM_ESTADO_BICHO) {
      GLOG("WAR: Estado de %zu bytes de %s ignorado\n", m, szToken);
      continue;
    }
    int32_t aiRegistro[TAM_ESTADO_BICHO / 4];
    for (int32_t k = 0; k < TAM_ESTADO_BICHO / 4; ++k) aiRegistro[k] = LeeI32LE(pEstado + 4 * k);
    fnBicho(pCtx, szToken, aiRegistro);
  }
}

void GrabaCargaSencilla::AplicaEstados(std::span<const uint8_t> d, size_t i) {
  RecorreEstados(
      d, i, this,
      [](void* p, std::span<const uint8_t> v) {
        AplicaVistaCorta(static_cast<GrabaCargaSencilla*>(p)->m_Juego.GetGVentanasVisor(), v);
      },
      [](void*, const char* szToken, const int32_t* pRegistro) {
        IBicho* b = g_pMundo ? g_pMundo->GetBicho(szToken, false) : nullptr;
        if (!b) {
          GLOG("WAR: No encuentro el bicho %s de la partida\n", szToken);
          return;
        }
        b->SetPosicionCompleta(pRegistro);
      });
}

int32_t GrabaCargaSencilla::Carga(const char* szFichero) {
  GLOG("Cargando partida %s \n", szFichero);
  int32_t iTamano = 0;
  const std::unique_ptr<char[]> pFichero = LeeFicheroEntero(szFichero, &iTamano);
  if (!pFichero) return 1;
  const std::vector<uint8_t> d =
      Descomprime(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(pFichero.get()), size_t(iTamano)));
  constexpr size_t kCabecera = 1 + 2 * TAM_NOMBRE;
  if (d.size() < kCabecera) {
    if (!d.empty()) GLOG("ERR: Partida comprimida sin mision\n");
    return 1;
  }
  std::memcpy(m_szNombreMision, &d[1], TAM_NOMBRE);
  std::memcpy(m_szDirMision, &d[1 + TAM_NOMBRE], TAM_NOMBRE);
  // The fields come from a file, so the last byte is forced to zero before they are used as
  // strings.
  m_szNombreMision[TAM_NOMBRE - 1] = m_szDirMision[TAM_NOMBRE - 1] = '\0';
  GLOG("ArrancarMision %s %s\n", m_szNombreMision, m_szDirMision);
  const int32_t r = m_Juego.ArrancaMision(m_szDirMision, m_szNombreMision);
  // The result is that of the mission start: states that are cut off or name unknown units do not
  // turn it into a failure.
  if (r == 0) AplicaEstados(d, kCabecera);
  return r;
}
