/*
 * Holds its own copies of the current mission's folder and name, and forwards start and replay
 * requests through the slots of g_ServiciosAplicacion.
 */
#include "Juego/GestorPartidas.h"

#include "Base/Log.h"

GestorPartidas* g_pGestorPartidas = nullptr;
TServiciosAplicacion g_ServiciosAplicacion;

int32_t GestorPartidas::Init() {
  m_iPerfil = -1;
  m_szCarpeta.clear();
  m_szNombre.clear();
  return 0;
}

void GestorPartidas::SetMision(const char* szCarpeta, const char* szNombre) {
  // A null becomes an empty text, since a std::string cannot be assigned from a null pointer.
  m_szCarpeta = szCarpeta ? szCarpeta : "";
  m_szNombre = szNombre ? szNombre : "";
}

void GestorPartidas::ArrancaMision() {
  // The slot receives pointers into the member strings, which hold only until SetMision or Init
  // changes them.
  if (g_ServiciosAplicacion.fnArrancarMision)
    g_ServiciosAplicacion.fnArrancarMision(m_szCarpeta.c_str(), m_szNombre.c_str());
}

void GestorPartidas::ReiniciaMision() { ArrancaMision(); }

// Profiles do not keep mission results yet.
void GestorPartidas::RegistraResultado(int32_t iResultado) {
  // Init leaves the profile at -1, so results are ignored until one is set.
  if (m_iPerfil < 0) return;
  GLOG("WAR: Resultado %d de la mision %s no registrado en el perfil %d\n", iResultado, m_szNombre.c_str(), m_iPerfil);
}

void GestorPartidas::ArrancaRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal,
                                    bool bCursor, bool bTraza, bool bRutaTalCual) {
  if (g_ServiciosAplicacion.fnReproducirRolling)
    g_ServiciosAplicacion.fnReproducirRolling(szFichero, szPrefijoCapturas, bNoTerminal, bCursor, bTraza,
                                              bRutaTalCual);
}
