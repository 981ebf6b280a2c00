/*
 * Links animation file names, character identities and weapon items. A file name leads to an
 * identity (character, weapon, side, uniform, snow), and an identity leads back to a file name.
 * The weapon kind, together with a key computed from the unit, selects the item type and the macro
 * that creates it. Creating a weapon writes a small MSB text from that macro, parses it, and puts
 * the new item into the world and then into the unit's container. Return conventions differ:
 * several bool functions return true on failure.
 */
#include "Juego/Armas/AniIdentif.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/NombreMsb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// The identity values are, in order, character, weapon, side, uniform and snow. Each table of
// these rows ends with an empty file name, which the search loops need in order to stop.
struct TFilaAni {
  const char* szFichero;
  TAniIdentif id;
};

// Read only when going from an identity without weapon to a name; searches by file name do not use
// it. Several files can share a character, as with 30, and the first row wins.
constexpr TFilaAni kSinArma[] = {
    {"alecabo.ani", {7, 0, ALEMAN, 3, 0}},
    {"AlePistDelgado.ani", {11, 0, ALEMAN, 0, 0}},
    {"AlePistGordo2.ani", {13, 0, ALEMAN, 1, 0}},
    {"AlePistGordo3.ani", {14, 0, ALEMAN, 0, 0}},
    {"AlePistGordo1.ani", {12, 0, ALEMAN, 1, 0}},
    {"AleFus.ani", {9, 0, ALEMAN, 1, 0}},
    {"AleIceP.ani", {10, 0, ALEMAN, 10, 1}},
    {"aleofi.ani", {8, 0, ALEMAN, 4, 0}},
    {"japomoch.ani", {16, 0, ALEMAN, 6, 0}},
    {"japo.ani", {15, 0, ALEMAN, 6, 0}},
    {"OfiJapo.ani", {17, 0, ALEMAN, 9, 0}},
    {"ali3.ani", {2, 0, ALIADO, 17, 0}},
    {"ali1.ani", {1, 0, ALIADO, 17, 0}},
    {"ali2.ani", {3, 0, ALIADO, 17, 0}},
    {"Duve.ani", {4, 0, ALIADO, 17, 0}},
    {"Misionero.ani", {6, 0, ALIADO, 17, 0}},
    {"Torturador.ani", {18, 0, ALIADO, 17, 0}},
    {"AleMecanico.ani", {19, 0, ALEMAN, 15, 0}},
    {"AleMarinero.ani", {20, 0, ALEMAN, 0, 0}},
    {"AleAlmirante.ani", {21, 0, ALEMAN, 4, 0}},
    {"JapoPiloto.ani", {22, 0, ALEMAN, 0, 0}},
    {"JapoMarinero.ani", {23, 0, ALEMAN, 0, 0}},
    {"JapoInfMar.ani", {24, 0, ALEMAN, 0, 0}},
    {"AleCaboNoche.ani", {25, 0, ALEMAN, 3, 0}},
    {"JapoAlmirante.ani", {26, 0, ALEMAN, 4, 0}},
    {"AlePistLinternero.ani", {27, 0, ALEMAN, 0, 0}},
    {"AlePistFranco.ani", {28, 0, ALEMAN, 0, 0}},
    {"AleMetSanitario.ani", {30, 0, ALEMAN, 16, 0}},
    {"AlePisSanitario.ani", {30, 0, ALEMAN, 16, 0}},
    {"AleFusSanitario.ani", {30, 0, ALEMAN, 16, 0}},
    {"", {0, 0, NEUTRAL, 0, 0}},
};
// Row order matters in both directions. By name, "AlePistDelgado.ani" gives character 11 with
// weapon 2, its first row. By identity, character 15 with weapon 2 gives "japo.ani", so the later
// files with the same pair are found by name only.
constexpr TFilaAni kAlemanes[] = {
    {"alecabo.ani", {7, 2, ALEMAN, 3, 0}},
    {"AleFusDelgado.ani", {11, 7, ALEMAN, 0, 0}},
    {"AlePistDelgado.ani", {11, 2, ALEMAN, 0, 0}},
    {"AleFusGordo2.ani", {13, 7, ALEMAN, 1, 0}},
    {"AlePistGordo2.ani", {13, 2, ALEMAN, 1, 0}},
    {"AleFusGordo3.ani", {14, 7, ALEMAN, 0, 0}},
    {"AlePistGordo3.ani", {14, 2, ALEMAN, 0, 0}},
    {"AleFusGordo1.ani", {12, 7, ALEMAN, 1, 0}},
    {"AlePistGordo1.ani", {12, 2, ALEMAN, 1, 0}},
    {"alemet.ani", {9, 1, ALEMAN, 0, 0}},
    {"AleFus.ani", {9, 7, ALEMAN, 1, 0}},
    {"AlePistDelgado.ani", {9, 7, ALEMAN, 1, 0}},
    {"AleFrancot.ani", {28, 8, ALEMAN, 2, 0}},
    {"AlePistFranco.ani", {28, 2, ALEMAN, 2, 0}},
    {"AleIceF.ani", {10, 7, ALEMAN, 11, 1}},
    {"AleIceP.ani", {10, 2, ALEMAN, 10, 1}},
    {"AleIceZ.ani", {10, 1, ALEMAN, 10, 1}},
    {"aleofi.ani", {8, 2, ALEMAN, 4, 0}},
    {"JapoMochfus.ani", {16, 7, ALEMAN, 6, 0}},
    {"japomoch.ani", {16, 2, ALEMAN, 5, 0}},
    {"japofus.ani", {15, 7, ALEMAN, 6, 0}},
    {"japo.ani", {15, 2, ALEMAN, 5, 0}},
    {"OfiJapo.ani", {17, 2, ALEMAN, 9, 0}},
    {"Torturador.ani", {18, 2, ALEMAN, 17, 0}},
    {"AleMecanico.ani", {19, 2, ALEMAN, 15, 0}},
    {"AleMarinero.ani", {20, 2, ALEMAN, 0, 0}},
    {"AleAlmirante.ani", {21, 2, ALEMAN, 4, 0}},
    {"JapoPiloto.ani", {22, 2, ALEMAN, 5, 0}},
    {"JapoMarinero.ani", {23, 2, ALEMAN, 5, 0}},
    {"JapoInfMar.ani", {24, 2, ALEMAN, 5, 0}},
    {"AleCaboNoche.ani", {25, 2, ALEMAN, 3, 0}},
    {"JapoAlmirante.ani", {26, 2, ALEMAN, 9, 0}},
    {"AlePistLinternero.ani", {27, 2, ALEMAN, 0, 0}},
    {"JapoBuzo.ani", {29, 11, ALEMAN, 17, 0}},
    {"JapoCanionero.ani", {15, 2, ALEMAN, 5, 0}},
    {"JapoVigia.ani", {15, 2, ALEMAN, 5, 0}},
    {"CarceleroKwai.ani", {15, 2, ALEMAN, 5, 0}},
    {"JapoIgnifugo.ani", {15, 2, ALEMAN, 5, 0}},
    {"JapoCasco.ani", {15, 2, ALEMAN, 5, 0}},
    {"AleGra.ani", {9, 2, ALEMAN, 0, 0}},
    {"AleMetSanitario.ani", {30, 1, ALEMAN, 16, 0}},
    {"AlePisSanitario.ani", {30, 2, ALEMAN, 16, 0}},
    {"AleFusSanitario.ani", {30, 7, ALEMAN, 16, 0}},
    {"", {0, 0, NEUTRAL, 0, 0}},
};
// Rows with weapon 0 do not return to their own name: "AmSub1.ani" gives character 1 unarmed, and
// that identity is looked up in kSinArma, which answers "ali1.ani".
constexpr TFilaAni kAliados[] = {
    {"AliFus3.ani", {2, 9, ALIADO, 1, 0}},
    {"ali3.ani", {2, 6, ALIADO, 0, 0}},
    {"AliFus1.ani", {1, 9, ALIADO, 1, 0}},
    {"AliBazokero.ani", {1, 10, ALIADO, 0, 0}},
    {"ali1.ani", {1, 6, ALIADO, 0, 0}},
    {"AliFus2.ani", {3, 9, ALIADO, 1, 0}},
    {"ali2.ani", {3, 6, ALIADO, 0, 0}},
    {"Duve.ani", {4, 6, ALIADO, 17, 0}},
    {"Tamsira_Chungo.ani", {5, 8, ALIADO, 17, 0}},
    {"Misionero.ani", {6, 6, ALIADO, 17, 0}},
    {"AmSub1.ani", {1, 0, ALIADO, 17, 0}},
    {"AmSub2.ani", {1, 0, ALIADO, 17, 0}},
    {"AmSub3.ani", {1, 0, ALIADO, 17, 0}},
    {"AmSubOfi.ani", {1, 0, ALIADO, 17, 0}},
    {"AmSubCap.ani", {1, 0, ALIADO, 17, 0}},
    {"PresoBrevaz.ani", {1, 0, ALIADO, 17, 0}},
    {"PresoRaso.ani", {1, 0, ALIADO, 17, 0}},
    {"PresoHerido1.ani", {1, 0, ALIADO, 17, 0}},
    {"PresoHerido2.ani", {1, 0, ALIADO, 17, 0}},
    {"PresoDescamisado.ani", {1, 0, ALIADO, 17, 0}},
    {"AliGra.ani", {1, 14, ALIADO, 0, 0}},
    {"", {0, 0, NEUTRAL, 0, 0}},
};

// Indexed by the uniform number of the identity, so the order must follow the numbers in the
// tables above: 3 is UNIFORME_CABO.
constexpr const char* kUniformes[] = {
    "UNIFORME_METRALLERO",          "UNIFORME_FUSILERO",          "UNIFORME_FRANCOTIRADOR",
    "UNIFORME_CABO",                "UNIFORME_OFICIAL",           "UNIFORME_METRALLERO_JAPO",
    "UNIFORME_FUSILERO_JAPO",       "UNIFORME_FRANCOTIRADOR_JAPO", "UNIFORME_CABO_JAPO",
    "UNIFORME_OFICIAL_JAPO",        "UNIFORME_METRALLERO_NIEVE",  "UNIFORME_FUSILERO_NIEVE",
    "UNIFORME_FRANCOTIRADOR_NIEVE", "UNIFORME_CABO_NIEVE",        "UNIFORME_OFICIAL_NIEVE",
    "UNIFORME_MECANICO",            "UNIFORME_SANITARIO",
};
// Must match the length of kUniformes. Rows that carry 17 fall just outside it and so have no
// uniform name.
constexpr int32_t NUM_UNIFORMES = 17;

// By unit key (allied 4, German 8; 1, or 2 for InfoEspecial type 29), item type and weapon kind.
constexpr TFilaArmaAni kArmas[] = {
    {5, 12, 4, "PISTOLA"},          {9, 12, 2, "PISTOLAALEMANA"},     {6, 12, 6, "PISTOLA"},
    {10, 12, 6, "PISTOLAALEMANA"},  {5, 13, 5, "RIFLE"},              {9, 13, 7, "RIFLEALEMAN"},
    {6, 13, 9, "RIFLE"},            {10, 13, 9, "RIFLEALEMAN"},       {5, 57, 1, "METRALLETAALEMANA"},
    {9, 57, 1, "METRALLETAALEMANA"}, {6, 57, 1, "METRALLETAALEMANA"}, {10, 57, 1, "METRALLETAALEMANA"},
    {5, 14, 8, "RIFLEFRANCOAL"},    {9, 14, 8, "RIFLEFRANCOAL"},      {6, 14, 8, "RIFLEFRANCOAL"},
    {10, 14, 8, "RIFLEFRANCOAL"},   {5, 61, 12, "ARPON"},             {9, 61, 11, "ARPONALEMAN"},
    {6, 61, 12, "ARPON"},           {10, 61, 11, "ARPONALEMAN"},      {5, 37, 10, "BAZOOKA"},
    {9, 37, 10, "BAZOOKA"},         {6, 37, 10, "BAZOOKA"},           {10, 37, 10, "BAZOOKA"},
    {5, 93, 14, "GRANADAGRANADERO"}, {9, 93, 13, "GRANADAGRANADERO"}, {6, 93, 14, "GRANADAGRANADERO"},
    {10, 93, 13, "GRANADAGRANADERO"},
};
// Handed out in place of a null pointer when no weapon row matches.
constexpr const char* kSinMacro = "ERROR_ARMAINVENTARIO_MACRO";

// Ignores case and returns the first match, or null for a null or unknown name.
const TFilaAni* Busca(const TFilaAni* t, const char* sz) {
  if (!sz) return nullptr;
  for (; t->szFichero[0]; ++t)
    if (IgualesSinCaso(t->szFichero, sz)) return t;
  return nullptr;
}

// The item made from the macro text: initialised, in the world and its lists, in the container.
int32_t CreaDeTexto(CBicho* pBicho, const char* szTexto, CBicho** ppNuevo) {
  // Returns 0 on success and 1 on failure. Once a document has been loaded, both ways out close
  // it.
  CFicheroMsb* pDoc = g_pGestorMsb ? g_pGestorMsb->LoadText(szTexto) : nullptr;
  if (!pDoc || !pDoc->EsValido() || !pDoc->GetRaiz()) {
    if (pDoc) g_pGestorMsb->Close(pDoc);
    return 1;
  }
  CBicho* pNuevo = new (std::nothrow) CBicho;
  int32_t iResultado = 1;
  // Init reports failure with a non-zero value. The item is not in the world yet at this point, so
  // it can simply be deleted.
  if (pNuevo && pNuevo->Init(pDoc->GetRaiz(), nullptr) != 0) {
    GLOG("ERR: AniIdentif_CreaArma: %s no ha podido crear su arma\n", pBicho->m_szToken);
    delete pNuevo;
  } else if (pNuevo && g_pMundo && g_pMundo->MeteBicho(pNuevo) == 0) {
    // The item joins the lists and the container only after the world has accepted it. From then
    // on this function no longer deletes it.
    g_pMundo->MeteBichoEnListas(pNuevo, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_EJEC);
    pBicho->MeteEnContenedor(pNuevo);
    // Written only on success; after a failure the caller's pointer keeps its previous value.
    if (ppNuevo) *ppNuevo = pNuevo;
    iResultado = 0;
  } else {
    // Reached when the allocation failed, there is no world or the world refused the item;
    // deleting null does nothing.
    delete pNuevo;
  }
  g_pGestorMsb->Close(pDoc);
  return iResultado;
}

}  // namespace

// Resets character, weapon and side only. Uniform and snow keep what the caller had, which is why
// the functions below start from a zeroed identity.
TAniIdentif& AniIdentif_Limpia(TAniIdentif& id) {
  id.iTipoPersonaje = 0;
  id.iTipoArma = 0;
  id.iBando = NEUTRAL;
  return id;
}
// A character without weapon is valid, and so is a weapon without character. Side, uniform and
// snow do not count.
bool AniIdentif_EsValida(const TAniIdentif& id) { return id.iTipoArma != 0 || id.iTipoPersonaje != 0; }
void AniIdentif_SetArma(TAniIdentif& id, int32_t iTipoArma) { id.iTipoArma = iTipoArma; }
bool AniIdentif_Iguales(const TAniIdentif& a, const TAniIdentif& b) {
  return a.iTipoPersonaje == b.iTipoPersonaje && a.iTipoArma == b.iTipoArma && a.iBando == b.iBando &&
         a.iTipoUniforme == b.iTipoUniforme && a.iNieve == b.iNieve;
}

// Clears the identity first, so an unknown name leaves it invalid and gives false. The German
// table goes before the allied one and decides if a name is in both.
bool AniIdentif_Busca(TAniIdentif& id, const char* szFichero) {
  AniIdentif_Limpia(id);
  const TFilaAni* f = Busca(kAlemanes, szFichero);
  if (!f) f = Busca(kAliados, szFichero);
  if (f) id = f->id;
  return AniIdentif_EsValida(id);
}

const char* AniIdentif_GetNombre(const TAniIdentif& id) {
  // Without weapon the side is ignored and the character alone decides.
  if (id.iTipoArma == 0) {
    for (const TFilaAni* t = kSinArma; t->szFichero[0]; ++t)
      if (t->id.iTipoPersonaje == id.iTipoPersonaje && t->id.iTipoArma == 0) return t->szFichero;
    return nullptr;
  }
  // A side other than these two has no table, so the result is null.
  const TFilaAni* t = id.iBando == ALIADO ? kAliados : id.iBando == ALEMAN ? kAlemanes : nullptr;
  // Weapon kind 10 matches whatever the character is: an allied character 3 with weapon 10 still
  // gets "AliBazokero.ani". The returned name belongs to the constant table and must not be freed.
  for (; t && t->szFichero[0]; ++t)
    if (t->id.iTipoArma == id.iTipoArma && (id.iTipoArma == 10 || t->id.iTipoPersonaje == id.iTipoPersonaje))
      return t->szFichero;
  return nullptr;
}

bool AniIdentif_GetStringUniforme(char* pBuffer, int32_t iLong, const char* szFichero) {
  TAniIdentif id{};
  if (!pBuffer || iLong <= 0 || !AniIdentif_Busca(id, szFichero)) return false;
  // A file can be known and still have no uniform name; the buffer is then left untouched.
  if (id.iTipoUniforme < 0 || id.iTipoUniforme >= NUM_UNIFORMES) return false;
  // A name that does not fit is cut, and the buffer still ends in a null character.
  std::snprintf(pBuffer, size_t(iLong), "%s", kUniformes[id.iTipoUniforme]);
  return true;
}

int32_t AniIdentif_GetTipoArma(const char* szFichero) {
  TAniIdentif id{};
  // The result can be ignored because a failed search leaves weapon 0.
  AniIdentif_Busca(id, szFichero);
  return id.iTipoArma;
}

// Combines a side bit with 1 or 2: a German unit gives 9, or 10 with type 29, and an allied one 5
// or 6. Other sides get a bit that no row of kArmas uses, so they find no weapon.
uint32_t AniIdentif_ClaveBicho(const CBicho* p) {
  if (!p) return 0;
  const uint32_t uBando = p->m_eBando == ALEMAN ? 8u : p->m_eBando == ALIADO ? 4u : 0x20000000u;
  return (p->m_eTipoInfoEspecial == 29 ? 2u : 1u) | uBando;
}

// Key and weapon kind are needed together: kind 2 is a pistol for key 9 but has no row for key 5.
// Returns null when nothing matches.
const TFilaArmaAni* AniIdentif_BuscaArma(uint32_t uClave, int32_t iTipoArma) {
  for (const TFilaArmaAni& f : kArmas)
    if (f.uClave == uClave && f.iTipoArma == iTipoArma) return &f;
  return nullptr;
}

bool AniIdentif_GetMacroArma(const CBicho* p, int32_t iTipoArma, const char** pszMacro) {
  // True means failure here, and with a null argument nothing is written.
  if (!p || !pszMacro) return true;
  const TFilaArmaAni* f = AniIdentif_BuscaArma(AniIdentif_ClaveBicho(p), iTipoArma);
  *pszMacro = f ? f->szMacro : kSinMacro;
  return f == nullptr;
}

// Also returns true on failure, but unlike the macro getter it accepts a null output and writes 0
// when there is no match.
bool AniIdentif_GetTipoObjetoArma(const CBicho* p, int32_t iTipoArma, int32_t* piTipo) {
  const TFilaArmaAni* f = p ? AniIdentif_BuscaArma(AniIdentif_ClaveBicho(p), iTipoArma) : nullptr;
  if (piTipo) *piTipo = f ? f->iTipoObjeto : 0;
  return f == nullptr;
}

// Chains the two lookups: "AleFus.ani" has weapon 7, which for key 9 is item type 13. An unknown
// file, or a weapon the unit's key lacks, gives 0.
int32_t AniIdentif_GetTipoObjetoArmaDeAni(const CBicho* p, const char* szFichero) {
  int32_t iTipo = 0;
  AniIdentif_GetTipoObjetoArma(p, AniIdentif_GetTipoArma(szFichero), &iTipo);
  return iTipo;
}

// The reverse lookup also depends on the unit: item type 12 is weapon 2 for key 9 and weapon 6 for
// key 10.
int32_t AniIdentif_GetTipoArmaDeObjeto(const CBicho* p, int32_t iTipoObjeto) {
  if (!p) return 0;
  const uint32_t uClave = AniIdentif_ClaveBicho(p);
  for (const TFilaArmaAni& f : kArmas)
    if (f.uClave == uClave && f.iTipoObjeto == iTipoObjeto) return f.iTipoArma;
  return 0;
}

// The unit's token and scenario name are pasted into MSB text: both must pass the name check.
int32_t AniIdentif_CreaArma(CBicho* pBicho, int32_t iTipoArma, CBicho** ppNuevo) {
  if (!pBicho || !g_pMundo) return 1;
  // Looked up before the token is generated, so a weapon without a row uses up no token.
  const TFilaArmaAni* f = AniIdentif_BuscaArma(AniIdentif_ClaveBicho(pBicho), iTipoArma);
  if (!f) return 1;
  char szToken[32] = {};
  GeneraTokenUnico(g_pMundo->m_pGeneradorTokens, szToken, pBicho->m_szToken);
  const char* szEscenario = g_pMundo->GetNombreEscenario(pBicho->m_iEscenario);
  if (!CompruebaNombreMsb(szToken, "token de arma") || !CompruebaNombreMsb(szEscenario, "escenario de arma"))
    return 1;
  // The item is created at the unit's own position and scenario, then CreaDeTexto moves it into
  // the container.
  const TVector3& v = pBicho->m_Pos.vPos;
  char szTexto[512];
  std::snprintf(szTexto, sizeof szTexto, " MACRO %s  Token A_%s  PosMundo [ .XYZ ( %f %f %f ) .ESC %s ]  ENDMACRO ",
                f->szMacro, szToken, double(v.x), double(v.y), double(v.z), szEscenario);
  return CreaDeTexto(pBicho, szTexto, ppNuevo);
}

bool AniIdentif_CreaArmaDeAni(CBicho* pBicho, const char* szFichero, bool* pbTieneArma) {
  TAniIdentif id{};
  const bool bValida = AniIdentif_Busca(id, szFichero);
  // Written even when the function goes on to report failure. "PresoRaso.ani" is valid but has
  // weapon 0, for which kArmas has no row, so the result is true with this flag false. Callers
  // need the flag to tell an unarmed character from a weapon that could not be created.
  if (pbTieneArma) *pbTieneArma = id.iTipoArma != 0;
  if (!bValida) return true;
  return AniIdentif_CreaArma(pBicho, id.iTipoArma, nullptr) != 0;
}
