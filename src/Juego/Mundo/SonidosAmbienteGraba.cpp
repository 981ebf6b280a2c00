// The ambient sounds' record in the services block of the saved game: a 12-byte header, then per
// scenario its sounds, each 36 bytes of settings with its delays and points.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Mundo/SonidosAmbiente.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {
// One call serves both directions, so saving and loading share the same field order. Callers take
// a nonzero result as failure.
int32_t Campo(bool bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) { return GrabaCargaCampo(p, bGraba, pCampo, n); }

// Checks a count read from the stream before a list is sized by it. Dividing what remains, instead
// of multiplying the count, cannot overflow: with 48 bytes left and 12 a point, 4 fit and 5 are
// refused. A refusal also marks the stream, which callers use to avoid logging twice.
bool Cabe(uint64_t n, uint64_t uTam, CStreamGrabacarga* p, const char* szQue) {
  if (n <= p->DameRestantes() / uTam) return true;
  GLOG("ERR: SonidosAmbiente: %s: %llu registros no caben en lo que queda\n", szQue, static_cast<unsigned long long>(n));
  p->MarcaError();
  return false;
}

// The 36 bytes of a sound's settings.
int32_t Ajustes(bool bGraba, CStreamGrabacarga* p, TSonidoAmbiente& s) {
  // Four single bytes and eight 4-byte fields. Adding or widening a field changes the record and
  // the minimum size that the caller passes to Cabe.
  return Campo(bGraba, p, &s.m_bValido, 1) | Campo(bGraba, p, &s.m_bOmnipresente, 1) |
         Campo(bGraba, p, &s.m_bContinuo, 1) | Campo(bGraba, p, &s.m_bArrancado, 1) | Campo(bGraba, p, &s.m_fVolumen, 4) |
         Campo(bGraba, p, &s.m_iCuenta, 4) | Campo(bGraba, p, &s.m_uFli, 4) | Campo(bGraba, p, &s.m_iEscenario, 4) |
         Campo(bGraba, p, &s.m_nRetardos, 4) | Campo(bGraba, p, &s.m_iRetardo, 4) | Campo(bGraba, p, &s.m_hContinuo, 4) |
         Campo(bGraba, p, &s.m_nPuntos, 4);
}

// Settings go first because a load needs their counts to size both lists. Each list then follows
// its own presence word, written even when the list is empty.
int32_t Sonido(bool bGraba, CStreamGrabacarga* p, TSonidoAmbiente& s, int32_t iEscenario) {
  if (Ajustes(bGraba, p, s)) return 1;
  if (!bGraba) {
    // The delay index walks the delays; the counts size the lists read next.
    if (s.m_nRetardos < 0 || s.m_nPuntos < 0 || s.m_iRetardo < 0 ||
        (s.m_nRetardos > 0 && s.m_iRetardo >= s.m_nRetardos) || s.m_iEscenario != iEscenario) {
      GLOG("ERR: SonidosAmbiente: sonido con cuentas invalidas (%d retardos, %d puntos, retardo %d, escenario %d)\n",
           s.m_nRetardos, s.m_nPuntos, s.m_iRetardo, s.m_iEscenario);
      return 1;
    }
    // A delay takes 4 bytes and a point 12.
    if (!Cabe(uint64_t(s.m_nRetardos), 4, p, "retardos") || !Cabe(uint64_t(s.m_nPuntos), 12, p, "puntos")) return 1;
    s.m_Retardos.assign(size_t(s.m_nRetardos), 0);
    s.m_Puntos.assign(size_t(s.m_nPuntos), TVector3{0, 0, 0});
  }
  // On a save this value is written; on a load it is overwritten by the stream and must then agree
  // with the list just sized.
  int32_t pres = s.m_Retardos.empty() ? 0 : 1;
  if (Campo(bGraba, p, &pres, 4)) return 1;
  if (pres != (s.m_Retardos.empty() ? 0 : 1)) {
    GLOG("ERR: SonidosAmbiente: presencia %d de la lista retardos de %zu\n", pres, s.m_Retardos.size());
    return 1;
  }
  for (int32_t& r : s.m_Retardos)
    if (Campo(bGraba, p, &r, 4)) return 1;
  pres = s.m_Puntos.empty() ? 0 : 1;
  if (Campo(bGraba, p, &pres, 4)) return 1;
  if (pres != (s.m_Puntos.empty() ? 0 : 1)) {
    GLOG("ERR: SonidosAmbiente: presencia %d de la lista puntos de %zu\n", pres, s.m_Puntos.size());
    return 1;
  }
  for (TVector3& v : s.m_Puntos)
    if (Campo(bGraba, p, &v.x, 4) | Campo(bGraba, p, &v.y, 4) | Campo(bGraba, p, &v.z, 4)) return 1;
  return 0;
}
}  // namespace

int32_t GrabaCargaSonidosAmbiente(bool bGraba, CStreamGrabacarga* p, CSonidosAmbiente& a) {
  if (!bGraba) a.Libera();
  uint8_t relleno[2] = {0, 0};
  // The count is taken from the table itself, so a save cannot write a number that differs from
  // the lists that follow.
  a.m_nEscenarios = uint32_t(a.m_aPorEscenario.size());
  if (Campo(bGraba, p, &a.m_bCargado, 1) | Campo(bGraba, p, &a.m_bArrancado, 1) | Campo(bGraba, p, relleno, 2) |
      Campo(bGraba, p, &a.m_iEscenarioActual, 4) | Campo(bGraba, p, &a.m_nEscenarios, 4))
    return 1;
  int32_t pres = a.m_aPorEscenario.empty() ? 0 : 1;
  if (Campo(bGraba, p, &pres, 4)) return 1;
  if (!bGraba) {
    // Every scenario needs at least 8 bytes, its sound count and its presence word, even when it
    // has no sounds.
    if ((pres != 0) != (a.m_nEscenarios != 0) || !Cabe(a.m_nEscenarios, 8, p, "escenarios")) {
      // Cabe has already logged when the stream carries an error, so only a presence mismatch is
      // reported here.
      if (!p->HayError()) GLOG("ERR: SonidosAmbiente: %u escenarios con presencia %d\n", a.m_nEscenarios, pres);
      return 1;
    }
    a.m_aPorEscenario.assign(a.m_nEscenarios, {});
  }
  for (size_t e = 0; e < a.m_aPorEscenario.size(); ++e) {
    auto& grupo = a.m_aPorEscenario[e];
    uint32_t k = uint32_t(grupo.size());
    int32_t presGrupo = grupo.empty() ? 0 : 1;
    if (Campo(bGraba, p, &k, 4) | Campo(bGraba, p, &presGrupo, 4)) return 1;
    if (!bGraba) {
      // The smallest sound is 44 bytes: 36 of settings plus the two presence words of empty lists.
      if ((presGrupo != 0) != (k != 0) || !Cabe(k, 44, p, "sonidos")) {
        if (!p->HayError()) GLOG("ERR: SonidosAmbiente: %u sonidos con presencia %d\n", k, presGrupo);
        return 1;
      }
      grupo.assign(k, {});
    }
    // The sound's stored scenario must equal its place in the table, or the load fails.
    for (TSonidoAmbiente& s : grupo)
      if (Sonido(bGraba, p, s, int32_t(e))) return 1;
  }
  // The next tick takes the shown scenario afresh; the started byte stays as read, so that a
  // save made before that tick writes what was loaded.
  if (!bGraba) a.m_bRecienCargado = true;
  return p->HayError() ? 1 : 0;
}
