/*
 * Writes a rolling demo as text: a header, then lines for the held keys and buttons mixed with
 * tagged event lines. Frame is called once per frame before that frame's events; it counts
 * unchanged frames as one pending run, and the event writers flush that run first so that the
 * lines stay in order. Para writes the last run and closes the files. GuardaEstado copies the
 * recording so far and writes a state file beside it, from which Reanuda restores the copy and
 * goes on appending.
 */
#include "GestionAplicacion/GrabadorRolling.h"

#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "GestionAplicacion/EstadoTeclas.h"
#include "GestionAplicacion/TagsRolling_local.h"

GrabadorRolling* g_pGrabadorRolling = nullptr;

namespace {
constexpr const char* kTrazaRec = "OUTPUT\\DebugInfo.Rec";
constexpr const char* kTrazaSav = "OUTPUT\\DebugInfo.Sav";

std::FILE* AbreFichero(const std::string& ruta, const char* szModo) {
  std::error_code ec;
  const std::filesystem::path p(ruta);
  // Creates missing parent folders first. A failure there is not reported separately; it shows up
  // as a null result from fopen.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return std::fopen(ruta.c_str(), szModo);
}

bool CopiaFichero(const std::string& desde, const std::string& hasta) {
  std::error_code ec;
  std::filesystem::copy_file(desde, hasta, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) GLOG("ERR: No se ha podido copiar %s en %s\n", desde.c_str(), hasta.c_str());
  return !ec;
}

std::string EnOutput(const char* szNombre) { return RutaInstalacionRolling(std::string("OUTPUT\\") + szNombre); }
}  // namespace

int32_t GrabadorRolling::Inicia(const char* szCarpeta, const char* szNombre, const char* szFichero,
                                uint8_t uDificultad, uint8_t uControlInterfaz, bool bTraza) {
  // An earlier recording is finished first, because its pending run still needs the counters and
  // key bits reset below.
  Para();
  m_iFrames = m_iPendientes = 0;
  m_uTeclas = m_uBotones = 0;
  m_bPrimerEvento = false;
  m_bPeticionMarca = false;
  m_bTraza = bTraza;
  m_szFichero = szFichero ? szFichero : "";
  const std::string ruta = RutaInstalacionRolling(m_szFichero);
  std::error_code ec;
  // Adds write permission so that an existing read-only recording can be replaced. Errors land in
  // ec and are ignored, since the file may simply not exist yet.
  std::filesystem::permissions(ruta, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  m_pFichero = m_szFichero.empty() ? nullptr : AbreFichero(ruta, "wb");
  if (!m_pFichero) {
    // Nothing would be written: the recording does not start.
    GLOG("ERR: Imposible abrir fichero: %s\n", m_szFichero.c_str());
    return 1;
  }
  // The trace is optional: if it cannot be opened the pointer stays null, and the recording goes
  // on without it.
  if (m_bTraza) m_pTraza = AbreFichero(RutaInstalacionRolling(kTrazaRec), "wb");
  m_Cabecera = TCabeceraRolling{};
  std::snprintf(m_Cabecera.szCarpetaMision, sizeof(m_Cabecera.szCarpetaMision), "%s", szCarpeta ? szCarpeta : "");
  std::snprintf(m_Cabecera.szNombreMision, sizeof(m_Cabecera.szNombreMision), "%s", szNombre ? szNombre : "");
  if (g_ServiciosRolling.fnGetAjustes) g_ServiciosRolling.fnGetAjustes(m_Cabecera);
  // Set after fnGetAjustes so that the caller's difficulty and interface values win over whatever
  // the service put in the header.
  m_Cabecera.uDificultad = uDificultad;
  m_Cabecera.uControlInterfaz = uControlInterfaz;
  const std::string cabecera = TextoCabeceraRolling(m_Cabecera);
  std::fwrite(cabecera.data(), 1, cabecera.size(), m_pFichero);
  return 0;
}

void GrabadorRolling::Escribe(const char* szFormato, ...) {
  if (!m_pFichero) return;
  va_list args;
  va_start(args, szFormato);
  std::vfprintf(m_pFichero, szFormato, args);
  va_end(args);
}

// Writes the run of identical frames and empties it. Three frames with key bits 5 become \"WAIT 3
// 5\", a single one becomes \"STKB 5\", and an empty run writes nothing.
void GrabadorRolling::EscribePendientes(bool bInicioFrame) {
  if (m_iPendientes > 1)
    Escribe(bInicioFrame ? "WAIT %ld %ld \r\n" : "WAIT %ld %ld\r\n", static_cast<long>(m_iPendientes),
            static_cast<long>(m_uTeclas));
  else if (m_iPendientes == 1)
    Escribe(bInicioFrame ? "STKB %ld \r\n" : "STKB %ld\r\n", static_cast<long>(m_uTeclas));
  m_iPendientes = 0;
}

void GrabadorRolling::Frame(const EstadoTeclas& teclas, const TEstadoBotones& botones) {
  if (!m_pFichero) return;
  ++m_iFrames;
  if (m_pTraza) std::fprintf(m_pTraza, "------------------------ %ld\r\n", static_cast<long>(m_iFrames));
  // The marker goes out at once while the pending run stays in memory, so it can stand before a
  // WAIT line that covers earlier frames.
  if (m_iFrames % 10 == 0) Escribe("#### %ld\r\n", static_cast<long>(m_iFrames));
  m_bPrimerEvento = true;
  // A button change also closes the run of pending frames: the player applies a button line to
  // the frames after the held-key line that follows it, so that line must start at this frame.
  const bool bCambioBotones = botones.uBits != m_uBotones;
  if (teclas.GetBits() == m_uTeclas && !bCambioBotones) {
    ++m_iPendientes;
  } else {
    EscribePendientes(true);
    // The current frame opens the new run, so after Frame the pending count is at least 1.
    // AntesDeLinea counts on this to have a held-key line for the frame's first event.
    m_iPendientes = 1;
    m_uTeclas = teclas.GetBits();
  }
  if (m_bPeticionMarca) {
    Escribe("MAUS MARCA_PARA_EL_USUARIO---------------\r\n");
    m_bPeticionMarca = false;
  }
  if (bCambioBotones) {
    Escribe("SMOB %ld\r\n", static_cast<long>(botones.uBits));
    m_uBotones = botones.uBits;
  }
}

// Called before each event line to close the run up to the current frame. With four pending frames
// and key bits 5, the first event is preceded by \"WAIT 4 5\"; with one pending frame, by \"STKB
// 5\". Further events in the same frame find nothing pending and the flag cleared, so they add no
// held-key line and the frame is not counted twice.
void GrabadorRolling::AntesDeLinea() {
  if (m_iPendientes > 1) {
    Escribe("WAIT %ld %ld\r\n", static_cast<long>(m_iPendientes), static_cast<long>(m_uTeclas));
    m_iPendientes = 0;
  } else if (m_bPrimerEvento) {
    Escribe("STKB %ld\r\n", static_cast<long>(m_uTeclas));
    m_iPendientes = 0;
  }
  m_bPrimerEvento = false;
}

void GrabadorRolling::Evento(const TEventoInput& e) {
  const char* szTag = TagDeTipoRolling(e.iTipo);
  // Event types without a tag are left out before AntesDeLinea runs, so they do not split the
  // pending run.
  if (!m_pFichero || !szTag) return;
  AntesDeLinea();
  // Mouse records keep the whole second value, which is a coordinate and may be negative; for
  // other types only the low byte is written.
  const int32_t b = (e.iTipo & EVI_BIT_RATON) ? e.b : (e.b & 0xFF);
  Escribe("%s %ld %ld %ld\r\n", szTag, static_cast<long>(e.a), static_cast<long>(b),
          static_cast<long>(e.uModificadores));
}

void GrabadorRolling::CaptureChanged() {
  if (!m_pFichero) return;
  AntesDeLinea();
  Escribe("CHAN\r\n");
}

void GrabadorRolling::MouseOut() {
  if (!m_pFichero) return;
  AntesDeLinea();
  Escribe("MOUT\r\n");
}

void GrabadorRolling::Movimiento(int32_t dx, int32_t dy, int32_t dz) {
  if (!m_pFichero) return;
  AntesDeLinea();
  Escribe("GEMO %ld %ld %ld\r\n", static_cast<long>(dx), static_cast<long>(dy), static_cast<long>(dz));
}

void GrabadorRolling::Traza(const char* szTexto) {
  if (m_pTraza && szTexto) std::fputs(szTexto, m_pTraza);
}

void GrabadorRolling::Cierra() {
  if (m_pFichero) std::fclose(m_pFichero);
  if (m_pTraza) std::fclose(m_pTraza);
  // Clearing both pointers makes a second call do nothing and turns the writing methods into
  // no-ops.
  m_pFichero = m_pTraza = nullptr;
}

void GrabadorRolling::Para() {
  if (!m_pFichero) {
    Cierra();
    return;
  }
  // Without this the frames since the last written line would be missing from the end of the file.
  EscribePendientes(true);
  Cierra();
}

int32_t GrabadorRolling::GuardaEstado(const char* szRolling, const char* szEstado, uint8_t uControlInterfaz,
                                      uint8_t uDificultad) {
  if (!m_pFichero || !szRolling || !szEstado) return 1;
  // Every frame so far must be in the copy, or a replay after the quick load would run short.
  EscribePendientes(true);
  const std::string ruta = RutaInstalacionRolling(m_szFichero);
  // Closing flushes the buffered text to disk, so the copy is complete; the file is then reopened
  // in append mode to continue after the same contents.
  std::fclose(m_pFichero);
  CopiaFichero(ruta, EnOutput(szRolling));
  m_pFichero = AbreFichero(ruta, "ab");
  if (m_pTraza) {
    std::fclose(m_pTraza);
    CopiaFichero(RutaInstalacionRolling(kTrazaRec), RutaInstalacionRolling(kTrazaSav));
    m_pTraza = AbreFichero(RutaInstalacionRolling(kTrazaRec), "ab");
  }
  std::FILE* f = AbreFichero(EnOutput(szEstado), "wb");
  if (!f) {
    GLOG("ERR: Imposible abrir fichero: %s\n", szEstado);
    return 1;
  }
  int32_t x = 0, y = 0;
  if (g_ServiciosRolling.fnGetPosicionPuntero) g_ServiciosRolling.fnGetPosicionPuntero(x, y);
  // Works on a copy, so the current settings go into the state file while m_Cabecera keeps the
  // values from the start of the recording.
  TCabeceraRolling c = m_Cabecera;
  if (g_ServiciosRolling.fnGetAjustes) g_ServiciosRolling.fnGetAjustes(c);
  c.uDificultad = uDificultad;
  c.uControlInterfaz = uControlInterfaz;
  // Four lines come before the header: recording path, pointer position, frame count and trace
  // flag, for example \"120 300\", \"4500\" and \"1\" after the path. Reanuda reads them in this
  // order, so both have to change together.
  std::fprintf(f, "%s\r\n%ld %ld\r\n%ld\r\n%d\r\n", m_szFichero.c_str(), static_cast<long>(x), static_cast<long>(y),
               static_cast<long>(m_iFrames), m_bTraza ? 1 : 0);
  const std::string cabecera = TextoCabeceraRolling(c);
  std::fwrite(cabecera.data(), 1, cabecera.size(), f);
  std::fclose(f);
  return 0;
}

// Any running recording is closed first. The recording fields and the pointer are changed only
// after the state file has been read and checked, so a bad file leaves them alone.
int32_t GrabadorRolling::Reanuda(const char* szRolling, const char* szEstado) {
  Para();
  if (!szRolling || !szEstado) return 1;
  const std::string rutaEstado = EnOutput(szEstado);
  std::FILE* f = std::fopen(rutaEstado.c_str(), "rb");
  if (!f) {
    GLOG("ERR: Imposible abrir fichero: %s\n", szEstado);
    return 1;
  }
  std::string texto;
  char buf[4096];
  // Stops reading once about 64 KB are held, which bounds memory for an oversized state file.
  for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0 && texto.size() < 65536;) texto.append(buf, n);
  std::fclose(f);
  LectorLineasRolling lector(texto);
  std::string rol, pos, frames, traza;
  int64_t aPos[2] = {}, iFrames = 0, iTraza = 0;
  TCabeceraRolling c;
  const bool bLeido = lector.Lee(rol) && lector.Lee(pos) && lector.Lee(frames) && lector.Lee(traza) &&
                      LeeNumerosRolling(pos, false, aPos, 2) == 2 && LeeNumerosRolling(frames, false, &iFrames, 1) == 1 &&
                      LeeNumerosRolling(traza, false, &iTraza, 1) == 1 && LeeCabeceraRolling(lector, c, szEstado);
  // The range is checked on the 64-bit value, before it is narrowed to the 32-bit frame counter.
  if (!bLeido || iFrames < 0 || iFrames > INT32_MAX) {
    GLOG("ERR: Fichero de estado del rolling no valido: %s\n", szEstado);
    return 1;
  }
  // The state file is outside input: the recording it names must stay inside OUTPUT.
  if (!EnOutputRolling(rol) || rol.size() >= 260) {
    GLOG("ERR: El rolling del fichero de estado no esta en OUTPUT: %s\n", rol.c_str());
    return 1;
  }
  if (g_ServiciosRolling.fnSetPosicionPuntero)
    g_ServiciosRolling.fnSetPosicionPuntero(static_cast<int32_t>(aPos[0]), static_cast<int32_t>(aPos[1]));
  m_szFichero = rol;
  m_iFrames = static_cast<int32_t>(iFrames);
  m_bTraza = iTraza != 0;
  m_Cabecera = c;
  if (g_ServiciosRolling.fnSetAjustes) g_ServiciosRolling.fnSetAjustes(c);
  const std::string ruta = RutaInstalacionRolling(m_szFichero);
  // Puts the saved copy back over the working file, which discards whatever was recorded after the
  // save.
  CopiaFichero(EnOutput(szRolling), ruta);
  // With no pending run, the key bits left from before cannot be written. The forced button change
  // below makes the next Frame take fresh key bits as well.
  m_iPendientes = 0;
  m_bPrimerEvento = false;
  // The buttons held at the save are not known here: the next frame writes its set afresh.
  m_uBotones = 0xFFFFFFFFu;
  // Append mode keeps the restored header and frames; no new header is written on resuming.
  m_pFichero = AbreFichero(ruta, "ab");
  if (!m_pFichero) {
    GLOG("ERR: Imposible abrir fichero: %s\n", m_szFichero.c_str());
    return 1;
  }
  if (m_bTraza) {
    // The trace goes back to its saved copy too, so that it matches the restored recording.
    CopiaFichero(RutaInstalacionRolling(kTrazaSav), RutaInstalacionRolling(kTrazaRec));
    m_pTraza = AbreFichero(RutaInstalacionRolling(kTrazaRec), "ab");
  }
  return 0;
}
